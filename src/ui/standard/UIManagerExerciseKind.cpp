// The standard layout controller's choice of the exercise kind and of the message source.

#include "exercise/GameManager.h"
#include "ui/layout/FirstStartHint.h"
#include "ui/layout/LayoutManager.h"
#include "ui/standard/UIManager.h"
#include "ui/standard/UIManagerShared.h"
#include "ui/widgets/FadingGroup.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QLabel>
#include <QPushButton>

using namespace standard;

namespace {

constexpr double kDetailsFadeInSeconds = 0.2;

} // namespace

// The two practice switches pick one row of settings, and the rest of the method applies that row.
// Conversation is the fallback when neither switch is present and on; if both are on, receive
// practice wins because it is tested first.
void UIManager::SetGameMode() {
    struct Row {
        GameModes mode;
        bool sourceUsable;
        bool transmitSettings;
        bool continuousButton;
        QString hint;
        bool conversationType;
        bool showXmitLight;
    };
    Row row{GameModes::CONVERSATION, false, true, false, QString(), true, true};
    if (practiceRecvMode && practiceRecvMode->isOn())
        row = {GameModes::PRACTICE_RECV, true, false, true, m_receiveHint, false, false};
    else if (practiceXmitMode && practiceXmitMode->isOn())
        row = {GameModes::PRACTICE_XMIT, true, true, false, QString(), false, true};
    // The controller gets the mode first, so whatever a change of the dropdown's index sets off
    // already sees the new kind.
    if (game())
        game()->gameMode = row.mode;
    if (trainingModeDropdown) {
        trainingModeDropdown->setEnabled(row.sourceUsable);
        // Conversation always starts from the auto trainer.
        if (row.mode == GameModes::CONVERSATION)
            trainingModeDropdown->setCurrentIndex(0);
    }
    setShown(XmitSettingsPanel, row.transmitSettings);
    setShown(transmitContinous, row.continuousButton);
    // Only receive practice has a hint; for the other kinds the empty text clears the one left
    // from before.
    if (checkLogInputPlaceholder)
        checkLogInputPlaceholder->setText(row.hint);
    setShown(conversationModeTypePanel, row.conversationType);
    setShown(showXmitLightPanel, row.showXmitLight);
    if (firstStartHint) {
        firstStartHint->setText(FirstStartHint::forKind(row.mode, QStringLiteral("the space bar")));
        // The wording follows the kind even after an exercise has begun, but from then on the hint
        // stays invisible.
        firstStartHint->setVisible(!m_exerciseBegun);
    }
    saveSettings();
}

void UIManager::SetTrainingMode() {
    if (!game())
        return;
    // A text that matches none of the three names leaves the controller's mode as it was.
    const QString text = selectedText(LayoutManager::instance->CurTrainingModeDropdown());
    if (text == QStringLiteral("Auto Trainer"))
        game()->trainingMode = TrainingModes::AUTO_TRAINER;
    else if (text == QStringLiteral("Instructional"))
        game()->trainingMode = TrainingModes::INSTRUCTIONAL;
    else if (text == QStringLiteral("Custom"))
        game()->trainingMode = TrainingModes::CUSTOM;
    if (MobileManager* mobile = touchLayout()) {
        // Read back from the controller rather than from the text, so the panels follow the mode
        // in force.
        const bool custom = game()->trainingMode == TrainingModes::CUSTOM;
        if (mobile->ModeText)
            mobile->ModeText->setText(text);
        setShown(mobile->customTextPanel, custom);
        setShown(mobile->lvlCharSplashPanel, !custom);
    }
    saveSettings();
}

// All three panels are made transparent and put back at their stored offsets before the chosen one
// is shown, so no earlier choice stays visible. The dropdown's index picks the entry, so the order
// of this list must match the options: 0 auto trainer, 1 instructional, 2 custom.
void UIManager::setDetailsPanel() {
    const QList<std::pair<SlidingPanel*, FadingGroup*>> details = {
        {autoTrainerSettingsPanel, autoTrainerSettingsCanvasGroup},
        {instructionalSettingsPanel, instructionalSettingsCanvasGroup},
        {customSettingsPanel, customSettingsCanvasGroup},
    };
    for (const auto& [panel, group] : details)
        fadeOutAtOnce(group);
    place(autoTrainerSettingsPanel, autoTrainerSettingsPanelOffsetMin, autoTrainerSettingsPanelOffsetMax);
    place(instructionalSettingsPanel, instructionalSettingsPanelOffsetMin,
          instructionalSettingsPanelOffsetMax);
    place(customSettingsPanel, customSettingsPanelOffsetMin, customSettingsPanelOffsetMax);
    const int index = selectedIndex(trainingModeDropdown);
    // A missing dropdown or one without a selection gives -1, and then all three panels stay away.
    if (index < 0 || index >= details.size())
        return;
    const auto& [panel, group] = details[index];
    show(panel);
    if (group)
        group->fade(1.0, kDetailsFadeInSeconds, QEasingCurve::InSine);
}
