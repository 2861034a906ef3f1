/*
 * Builds the step that holds a tour back until scene, layout controller, game and window size are
 * all ready.
 */
#include "Tours.h"
#include "exercise/GameManager.h"
#include "platform/SceneManager.h"
#include "platform/Stage.h"
#include "ui/mobile/MobileManager.h"
#include "ui/standard/UIManager.h"

namespace shots {

namespace {

const QString kInterfaceScene = QStringLiteral("UI");

// The layout's controller is there, and the desktop's menu is up.
bool layoutIsUp(Layout layout) {
    if (layout == Layout::Touch)
        return MobileManager::instance != nullptr;
    return UIManager::instance && UIManager::instance->isMenuOn;
}

} // namespace

// The condition keeps a reference to program, which must therefore outlive the step; layout and
// window are copied.
Step interfaceLoaded(Program& program, Layout layout, QSize window) {
    return waitFor(QStringLiteral("the interface to load"), kInterfaceAllowance, [&program, layout, window] {
        // Looked up inside the condition, so null here only means not ready yet.
        const GameManager* game = GameManager::instance;
        return program.scenes().isLoaded(kInterfaceScene) && layoutIsUp(layout) && game &&
               !game->isInitializing && game->currentLightSource && program.stage().size() == window;
    });
}

} // namespace shots
