// The standard layout controller's calibration and reset panels, the displays and the window.

#include "exercise/GameManager.h"
#include "keying/CalibrateScreen.h"
#include "platform/Platform.h"
#include "ui/layout/GradeByControl.h"
#include "ui/standard/UIManager.h"
#include "ui/standard/UIManagerShared.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWindow>

using namespace standard;

// The mode is set before the panel opens, so the panel does not appear in the previous mode. It
// opens even when there is no calibrateScreen to take the mode.
void UIManager::Calibrate(const QString& value) {
    if (calibrateScreen)
        calibrateScreen->setCalibrationMode(value);
    ShowCalibrationPanel();
}

void UIManager::ShowCalibrationPanel() {
    show(calibrationScreen);
}

void UIManager::HideCalibrationPanel() {
    place(calibrationScreen, calibratePanelOffsetMin, calibratePanelOffsetMax);
}

void UIManager::ShowPopupScreen() {
    show(popupPanel);
}

void UIManager::HidePopupPanel() {
    place(popupPanel, popupPanelOffsetMin, popupPanelOffsetMax);
}

void UIManager::ResetToDefaults() {
    // Both selections are emptied before the defaults are set, because writeShownSettingsInto
    // takes them from these lists and would otherwise write the old ones into the record.
    ClearDiffCharToggles();
    ResetPlayerPrefProsigns();
    // Kept in the settings store, apart from the record the defaults below are written to.
    GradeByControl::resetToDefault();
    if (GameManager* controller = game()) {
        controller->SetDefaults();
        if (!isMobileLayout())
            controller->SetUIControls();
    }
}

void UIManager::SwitchMonitor() {
    // Steps through the displays in a circle: with two of them, 0 leads to 1 and 1 back to 0.
    int next = currentMonitor + 1;
    if (next >= int(platform::Platform::current().displays().size()))
        next = 0;
    currentMonitor = next;
    SetMonitorIndex(next);
}

void UIManager::SetMonitorIndex(int newMonitorIndex) {
    const QList<QSize> displays = platform::Platform::current().displays();
    // An index that no longer fits, such as 2 with a single display connected, falls back to the
    // first display.
    if (newMonitorIndex < 0 || newMonitorIndex >= int(displays.size()))
        newMonitorIndex = 0;
    // Stored before the window is looked up, so the choice is kept even if there is no window or
    // display to act on yet.
    platform::Platform::current().settings().setValue(displayPreferenceKey(), newMonitorIndex);
    QWidget* window = menuPanel ? menuPanel->window() : nullptr;
    if (!window || displays.isEmpty())
        return;
    const QList<QScreen*> screens = QGuiApplication::screens();
    // A window has no handle until its native window exists. The index is tested against the
    // screens as well, since they come from another list than the displays.
    if (window->windowHandle() && newMonitorIndex < int(screens.size()))
        window->windowHandle()->setScreen(screens[newMonitorIndex]);
    // A full-screen window fills its new display by itself.
    if (!window->isFullScreen())
        window->resize(displays[newMonitorIndex]);
}

void UIManager::ExitApplication() {
    platform::Platform::current().quit();
}

void UIManager::MinimizeApplication() {
    // The icons serve only as a way to reach the top-level window.
    if (windowsIcons)
        windowsIcons->window()->showMinimized();
}
