// The exercise controller's part in the scenes, the keyboard shortcuts and the light.

#include "exercise/GameManager.h"
#include "exercise/GameManagerShared.h"
#include "morse/MorseCodeProcessor.h"
#include "platform/FrameLoop.h"
#include "platform/Platform.h"
#include "platform/SceneManager.h"

using namespace exercise;

namespace {

const QString kInterfaceScene = QStringLiteral("UI");

} // namespace

void GameManager::OnSceneLoaded(const QString& sceneName) {
    m_scenes.setActiveScene(sceneName);
    // Preferences are loaded once, on the first arrival in this scene. Other scenes leave the flag
    // unset, and later returns here skip the load, so values changed since then are not
    // overwritten.
    if (!playerPrefsLoaded && sceneName == kInterfaceScene) {
        LoadPlayerPrefs();
        playerPrefsLoaded = true;
    }
}

void GameManager::frameTick() {
    const platform::Keyboard& keys = platform::FrameLoop::current()->keyboard();
    if (!keys.held(Qt::Key_Alt) && !keys.held(Qt::Key_AltGr))
        return;
    if (keys.wentDown(Qt::Key_M)) {
        // The menu shows alone: the check log steps aside while it is open and comes back
        // when the same shortcut closes the menu again.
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
    if (keys.wentDown(Qt::Key_Escape))
        platform::Platform::current().quit();
    if (keys.wentDown(Qt::Key_B))
        layout().toggleBigEyes();
}

void GameManager::TurnLightOn() {
    // With no current light source the request is dropped, not remembered for a later one.
    if (currentLightSource)
        currentLightSource->setActive(true);
}

void GameManager::TurnLightOff() {
    if (currentLightSource)
        currentLightSource->setActive(false);
}
