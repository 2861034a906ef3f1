// The standard layout controller's typed settings and its switches.

#include "exercise/GameManager.h"
#include "platform/LogCategories.h"
#include "ui/standard/StandardLayoutDefinition.h"
#include "ui/standard/UIManager.h"
#include "ui/standard/UIManagerShared.h"
#include "ui/widgets/FadingGroup.h"
#include "ui/widgets/TimedHint.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QLineEdit>

using namespace standard;

namespace {

constexpr double kAdvancedFadeInSeconds = 0.3;
constexpr double kAdvancedFadeOutSeconds = 0.2;

// Both bounds belong to the range: for 5 to 10, the texts "5" and "10" are taken, while "4", "11"
// and "ten" give no value. The caller cannot tell a number out of range from a text that is none.
std::optional<int> wholeNumberIn(const QString& text, int lowest, int highest) {
    const std::optional<int> value = integerOf(text);
    if (!value || *value < lowest || *value > highest)
        return std::nullopt;
    return value;
}

} // namespace

void UIManager::SetWPM(const QString& value) {
    GameManager* controller = game();
    if (!controller)
        return;
    const std::optional<int> wpm = wholeNumberIn(value, kSlowestWpm, kFastestWpm);
    if (!wpm) {
        refuseTypedNumber(WPM, controller->WPM(), m_speedHint, {kSlowestWpm, kFastestWpm});
        return;
    }
    controller->setWPM(*wpm);
    WPM->setText(QString::number(*wpm));
    saveSettings();
}

void UIManager::SetTCDealy(const QString& value) {
    GameManager* controller = game();
    if (!controller)
        return;
    const std::optional<int> delay = wholeNumberIn(value, kShortestDelay, kLongestDelay);
    if (!delay) {
        refuseTypedNumber(tcDelay, controller->TCDelay(), m_delayHint, {kShortestDelay, kLongestDelay});
        return;
    }
    controller->setTCDelay(*delay);
    tcDelay->setText(QString::number(*delay));
    saveSettings();
}

// The field shows the value in force again, and the hint below it the range that is taken, so
// the student sees that the entry was not taken and why.
void UIManager::refuseTypedNumber(QLineEdit* field, int inForce, TimedHint* hint, std::pair<int, int> range) {
    if (!field)
        return;
    qCInfo(lcUi).noquote() << field->objectName() << "refused" << field->text() << "; it stays at" << inForce;
    field->setText(QString::number(inForce));
    if (hint)
        hint->show(StandardLayoutDefinition::refusedNumberHint(range.first, range.second, inForce));
}

// What is typed into a field counts once the field is left, and closing the window leaves it.
// Behind the touch layout these fields still hold what they first showed; taking them then
// would put back the speed and delay that the student changed by touch.
void UIManager::commitTypedNumbers() {
    GameManager* controller = game();
    if (!controller || !isStandardLayout())
        return;
    if (WPM && WPM->text() != QString::number(controller->WPM()))
        SetWPM(WPM->text());
    if (tcDelay && tcDelay->text() != QString::number(controller->TCDelay()))
        SetTCDealy(tcDelay->text());
}

// The custom text is kept in upper case in both the field and the controller. The field is
// rewritten only when it differs, so a repeated call for the same text leaves it alone, and the
// caret returns to where it was.
void UIManager::SetCustomText(const QString& text) {
    const QString upper = text.toUpper();
    if (customTextInput && customTextInput->text() != upper) {
        const int caret = customTextInput->cursorPosition();
        customTextInput->setText(upper);
        customTextInput->setCursorPosition(caret);
    }
    if (game()) {
        // Set before SaveCustomText is called. This text has its own way of being saved and does
        // not go through saveSettings.
        game()->customText = upper;
        game()->SaveCustomText();
    }
}

void UIManager::HideNewCharValueChanged(bool) {
    saveSettings();
}

void UIManager::ShowXmitLightValueChanged(bool) {
    saveSettings();
}

// Together with toggleAssessMode this keeps one rule: assessment is never left on without double
// flash. A missing switch counts as off. The controller's flags are set before the other switch is
// moved, so a handler set off by that switch finds them up to date.
void UIManager::toggleDoubleFlashMode() {
    GameManager* controller = game();
    if (UseDoubleFlash && UseDoubleFlash->isOn()) {
        if (controller)
            controller->setDoubleFlashActive(true);
    } else {
        if (controller) {
            controller->setDoubleFlashActive(false);
            controller->assessModeOn = false;
        }
        // Assessment needs the aid.
        if (UseAssessMode && UseAssessMode->isOn())
            UseAssessMode->setIsOn(false);
    }
    saveSettings();
}

// Switching assessment on brings double flash with it; switching it off leaves double flash as it
// is.
void UIManager::toggleAssessMode() {
    GameManager* controller = game();
    if (UseAssessMode && UseAssessMode->isOn()) {
        if (controller) {
            controller->assessModeOn = true;
            controller->setDoubleFlashActive(true);
        }
        // The test for a switch that is already on also stops the two methods from setting each
        // other off without end.
        if (UseDoubleFlash && !UseDoubleFlash->isOn())
            UseDoubleFlash->setIsOn(true);
    } else if (controller) {
        controller->assessModeOn = false;
    }
    saveSettings();
}

void UIManager::toggleAdvanceSettings() {
    if (!advanceSettingsCanvasGroup)
        return;
    // Any opacity other than exactly 0 counts as open, so a press while the group is partly
    // visible fades it out.
    if (advanceSettingsCanvasGroup->opacity() == 0.0)
        advanceSettingsCanvasGroup->fade(1.0, kAdvancedFadeInSeconds, QEasingCurve::InCirc);
    else
        advanceSettingsCanvasGroup->fade(0.0, kAdvancedFadeOutSeconds, QEasingCurve::OutCirc);
}
