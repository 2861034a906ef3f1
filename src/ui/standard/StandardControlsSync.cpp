#include "ui/standard/StandardControlsSync.h"

#include "exercise/GameManager.h"
#include "ui/standard/SettingControls.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QLineEdit>

namespace {

void setSwitch(ToggleSwitch* toggle, bool on) {
    if (toggle)
        toggle->setIsOn(on);
}

void setFieldText(QLineEdit* field, const QString& text) {
    if (field)
        field->setText(text);
}

} // namespace

void StandardControlsSync::showSettingsOf(const GameManager& game) {
    // Off and on again, so that the kind's handler runs even when its switch is on already.
    ToggleSwitch* kind = m_ui.practiceRecvMode;
    if (game.gameMode == GameModes::CONVERSATION)
        kind = m_ui.conversationMode;
    else if (game.gameMode == GameModes::PRACTICE_XMIT)
        kind = m_ui.practiceXmitMode;
    setSwitch(kind, false);
    setSwitch(kind, true);

    // The settings controls in the order of their list; the typed fields and the difficult
    // characters between them.
    SettingControls::StandardPush push(game, m_ui);
    push.through(&UIManager::conversationModeType);
    setFieldText(m_ui.customTextInput, game.customText);
    setFieldText(m_ui.tcDelay, QString::number(game.TCDelay()));
    push.through(&UIManager::autoTrainerLevel);
    // Built again for the record's level; while initialising this switches on the stored
    // difficult characters, which the level handler above has just cleared.
    m_ui.BuildDiffCharPanel(game.data.autoTrainerLevel);
    push.through(&UIManager::backgroundSelection);
    setFieldText(m_ui.WPM, QString::number(game.WPM()));
    push.through(&UIManager::wordSpacingIncrease);
    setFieldText(m_ui.UIDotTime, UIManager::calibrationTimeText(game.UserDotTime()));
    setFieldText(m_ui.UIDashTime, UIManager::calibrationTimeText(game.UserDashTime()));
    push.rest();
}
