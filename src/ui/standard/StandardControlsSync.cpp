// The exercise controller's push of its settings into the standard layout's controls. It lives
// with the standard layout because it knows that layout's controls and their order.
#include "exercise/GameManager.h"
#include "morse/MorseCharacter.h"
#include "ui/layout/LayoutManager.h"
#include "ui/standard/SettingControls.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace {

void setSwitch(ToggleSwitch* toggle, bool on) {
    if (toggle)
        toggle->setIsOn(on);
}

void setFieldText(QLineEdit* field, const QString& text) {
    if (field)
        field->setText(text);
}

void setLabel(QLabel* label, const QString& text) {
    if (label)
        label->setText(text);
}

// Shortest form, without trailing zeros: 10, 12.5, 87.5.
QString generalNumber(float value) {
    return QString::number(double(value), 'g', 7);
}

int lastLevel() {
    return int(MorseCharacter::autoTrainerLevelList().size()) - 1;
}

} // namespace

void GameManager::SetUIControls() {
    UIManager* ui = UIManager::instance;
    if (!ui) {
        finishInitialising();
        return;
    }
    // A level beyond the level list (an old or edited data file) is taken as the last level, so
    // the level shown, the level trained and the difficult characters offered agree.
    if (data.autoTrainerLevel > lastLevel() || autoTrainerLevel > lastLevel()) {
        autoTrainerLevel = std::min(autoTrainerLevel, lastLevel());
        data.autoTrainerLevel = std::min(data.autoTrainerLevel, lastLevel());
        autoTrainerLevelIndex = std::min(autoTrainerLevelIndex, lastLevel() - 1);
    }

    // Off and on again, so that the kind's handler runs even when its switch is on already.
    ToggleSwitch* kind = ui->practiceRecvMode;
    if (gameMode == GameModes::CONVERSATION)
        kind = ui->conversationMode;
    else if (gameMode == GameModes::PRACTICE_XMIT)
        kind = ui->practiceXmitMode;
    setSwitch(kind, false);
    setSwitch(kind, true);

    // The settings controls in the order of their list; the typed fields and the difficult
    // characters between them.
    SettingControls::StandardPush push(*this, *ui);
    push.through(&UIManager::conversationModeType);
    setFieldText(ui->customTextInput, customText);
    setFieldText(ui->tcDelay, QString::number(TCDelay()));
    push.through(&UIManager::autoTrainerLevel);
    // Built again for the record's level; while initialising this switches on the stored
    // difficult characters, which the level handler above has just cleared.
    ui->BuildDiffCharPanel(data.autoTrainerLevel);
    push.through(&UIManager::backgroundSelection);
    setFieldText(ui->WPM, QString::number(WPM()));
    push.through(&UIManager::wordSpacingIncrease);
    setFieldText(ui->UIDotTime, UIManager::calibrationTimeText(UserDotTime()));
    setFieldText(ui->UIDashTime, UIManager::calibrationTimeText(UserDashTime()));
    push.rest();

    if (LayoutManager* layout = LayoutManager::instance) {
        if (lastScoreResult < _defaultLastScore) {
            setLabel(layout->CurLastWpm(), generalNumber(lastWpm) + QStringLiteral("wpm"));
            setLabel(layout->CurLastLvl(), QStringLiteral("Lvl ") + generalNumber(lastLvl));
            setLabel(layout->CurLastNumWords(),
                     generalNumber(lastNumWords) + QStringLiteral("x") + generalNumber(lastCharsWord));
            setLabel(layout->CurLastScore(), generalNumber(lastScoreResult) + QStringLiteral("%"));
            setLabel(layout->CurLastCs(), generalNumber(lastCharSpc) + QStringLiteral("cs"));
        } else if (QWidget* group = layout->CurLastAssessmentGO()) {
            group->hide();
        }
    }
    finishInitialising();
}
