// The exercise controller's part in the scenes, the menu's shortcut and the light.

#include "exercise/GameManager.h"
#include "exercise/GameManagerShared.h"
#include "morse/MorseCodeProcessor.h"
#include "platform/SceneManager.h"

using namespace exercise;

namespace {

const QString kInterfaceScene = QStringLiteral("UI");

} // namespace

void GameManager::OnSceneLoaded(const QString& sceneName) {
    m_scenes.setActiveScene(sceneName);
    if (!playerPrefsLoaded && sceneName == kInterfaceScene) {
        LoadPlayerPrefs();
        playerPrefsLoaded = true;
    }
}

// The menu shows alone: the check log steps aside while it is open and comes back when the
// same shortcut closes the menu again.
void GameManager::MenuShortcutPressed() {
    const bool opening = !layout().menuIsOpen();
    if (opening) {
        m_checkLogUnderMenu = true;
        layout().hideCheckLogPanel();
    }
    layout().toggleMenu();
    if (!opening && !layout().menuIsOpen() && m_checkLogUnderMenu) {
        m_checkLogUnderMenu = false;
        layout().showCheckLogPanel();
    }
    if (MCP)
        MCP->stop();
}

void GameManager::TurnLightOn() {
    if (currentLightSource)
        currentLightSource->setActive(true);
}

void GameManager::TurnLightOff() {
    if (currentLightSource)
        currentLightSource->setActive(false);
}
