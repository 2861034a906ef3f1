// The standard layout controller's dropdown settings.

#include "exercise/GameManager.h"
#include "exercise/PlayerData.h"
#include "ui/layout/BackgroundOptionNames.h"
#include "ui/layout/LayoutManager.h"
#include "ui/layout/OptionLists.h"
#include "ui/mobile/MobileManager.h"
#include "ui/standard/SettingControls.h"
#include "ui/standard/UIManager.h"
#include "ui/standard/UIManagerShared.h"
#include "ui/widgets/FadingGroup.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

using namespace standard;

namespace {

// The option chosen in one of the dropdowns of one shape, taken into the controller; false when
// there is no controller or the option's text is not a number.
bool takeChosenOption(const UIManager& ui, QPointer<QComboBox> UIManager::*dropdown) {
    return game() && SettingControls::takeChosenOption(SettingControls::dropdown(dropdown), ui, game());
}

} // namespace

void UIManager::SetBackgroundSelection() {
    GameManager* controller = game();
    if (!controller)
        return;
    const Background chosen = BackgroundOptionNames::backgroundNamed(
        selectedText(LayoutManager::instance->CurBackgroundDropdown()));
    if (controller->BackgroundEnvironment() != chosen) {
        controller->setBackgroundEnvironment(chosen);
        if (chosen == Background::SIGNAL_LAMP_ONLY)
            setShown(bigEyesPanel, false);
    }
    saveSettings();
}

void UIManager::SetAutoTrainerLevel() {
    const std::optional<int> level = OptionLists::chosenLevel(LayoutManager::instance->CurLvlDropdown());
    if (!level)
        return;
    if (game())
        game()->autoTrainerLevel = *level;
    // The mobile layout builds its own difficult-character panel.
    if (MobileManager* mobile = touchLayout()) {
        mobile->UpdateLvlCharText();
        mobile->BuildDiffCharPanel(*level);
    } else if (!isMobileLayout()) {
        BuildDiffCharPanel(*level);
    }
    ClearDiffCharToggles();
    saveSettings();
}

void UIManager::SetConversationModeType() {
    if (!game())
        return;
    game()->ConversationModeType = selectedText(conversationModeType);
    saveSettings();
}

void UIManager::SetNumOfWords() {
    if (takeChosenOption(*this, &UIManager::numOfWords))
        saveSettings();
}

void UIManager::SetNumOfCharWord() {
    if (takeChosenOption(*this, &UIManager::numOfCharsWord))
        saveSettings();
}

void UIManager::SetNewCharFrequency() {
    if (!takeChosenOption(*this, &UIManager::newCharFrequency))
        return;
    // The auto trainer mixes in difficult characters only while the new character's weighting is off.
    if (selectedIndex(newCharFrequency) == 0 && DiffCharCanvasGroup) {
        DiffCharCanvasGroup->setInteractive(true);
        DiffCharCanvasGroup->fade(1.0, 0.0);
    }
    saveSettings();
}

void UIManager::SetDifficultCharFrequency() {
    if (takeChosenOption(*this, &UIManager::diffCharFrequency))
        saveSettings();
}

void UIManager::SetCharSpacingIncrease() {
    if (!takeChosenOption(*this, &UIManager::charSpacingIncrease))
        return;
    if (MobileManager* mobile = touchLayout(); mobile && mobile->CharSpcText)
        mobile->CharSpcText->setText(QStringLiteral("C: ") + selectedText(mobile->charSpcIncDropdown));
    saveSettings();
}

void UIManager::SetWordSpacingIncrease() {
    if (!takeChosenOption(*this, &UIManager::wordSpacingIncrease))
        return;
    if (touchLayout() && game())
        game()->SetPrefSplashText();
    saveSettings();
}

void UIManager::SetTransmitLightDistance() {
    // The summary follows the choice even when its text is not a distance.
    if (MobileManager* mobile = touchLayout(); mobile && mobile->LightDistText)
        mobile->LightDistText->setText(QStringLiteral("Dist: ") +
                                       selectedText(mobile->transLightDistDropdown));
    if (!SettingControls::takeChosenOption(SettingControls::dropdown(&UIManager::transmitLightDistance),
                                           *this, game()))
        return;
    TransmitnLightDistanceChangedEvent.raise();
    saveSettings();
}

void UIManager::SetSelectedInstructionalText(int value) {
    if (game())
        game()->selectedInstructionalText = value;
    saveSettings();
}

void UIManager::PopulateInstructionalDropDown(QComboBox* dropdown) {
    if (!dropdown)
        return;
    {
        // Refilling is not a choice of the student's.
        const QSignalBlocker quiet(dropdown);
        dropdown->clear();
        dropdown->addItem(QStringLiteral("- Select One -"));
        for (qsizetype k = 1; k <= instructonalWordList.size(); ++k)
            dropdown->addItem(QStringLiteral("Preset ") + QString::number(k));
    }
    dropdown->setCurrentIndex(0);
}

void UIManager::writeShownSettingsInto(PlayerData& record) const {
    // Until the instructional texts have been read, and when they cannot be, the dropdown lists
    // none of them: it says nothing of the stored choice, which is kept.
    if (!instructonalWordList.isEmpty() && instructionalListDropDown)
        record.instructionalSectionIndex = instructionalListDropDown->currentIndex();
    SettingControls::writeShownInto(record, *this, isMobileLayout() ? MobileManager::instance : nullptr);
    record.ProSignsChecked = ProSignsToInitialize.join(QLatin1Char(','));
    record.DifficultCharList = DifficultCharList.join(QLatin1Char(','));
}
