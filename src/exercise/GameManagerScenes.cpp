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
        // From an exercise the shortcut leaves it as the menu button does, so that nothing of
        // the check log stays over the menu; from the menu it hides the menu again.
        if (!layout().menuIsOpen()) {
            MenuBtnClicked();
        } else {
            layout().toggleMenu();
            if (MCP)
                MCP->stop();
        }
    }
    if (keys.wentDown(Qt::Key_Escape))
        platform::Platform::current().quit();
    if (keys.wentDown(Qt::Key_B))
        layout().toggleBigEyes();
}

void GameManager::TurnLightOn() {
    if (currentLightSource)
        currentLightSource->setActive(true);
}

void GameManager::TurnLightOff() {
    if (currentLightSource)
        currentLightSource->setActive(false);
}
