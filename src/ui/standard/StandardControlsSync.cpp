// The exercise controller's push of its settings into the standard layout's controls. It lives
// with the standard layout because it knows that layout's controls and their order.
#include "exercise/GameManager.h"
#include "morse/MorseCharacter.h"
#include "ui/layout/LayoutManager.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace {

// A stored index beyond the options chooses the last option, as the dropdown would.
void selectOption(QComboBox* dropdown, int index) {
    if (!dropdown || dropdown->count() == 0)
        return;
    dropdown->setCurrentIndex(std::clamp(index, 0, dropdown->count() - 1));
}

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

    selectOption(ui->conversationModeType, ConversationModeTypeIndex);
    setFieldText(ui->customTextInput, customText);
    setFieldText(ui->tcDelay, QString::number(TCDelay()));
    selectOption(ui->charSpacingIncrease, CharSpaceIncreaseIndex);
    selectOption(ui->newCharFrequency, newCharFreqIndex);
    selectOption(ui->diffCharFrequency, difficultCharFreqIndex);
    selectOption(ui->numOfWords, numOfWordsIndex);
    selectOption(ui->numOfCharsWord, numOfCharsWordIndex);
    // The aid before assessment: an assessment that is on switches the aid on again.
    setSwitch(ui->UseDoubleFlash, DoubleFlashActive());
    setSwitch(ui->UseAssessMode, assessModeOn);
    selectOption(ui->autoTrainerLevel, autoTrainerLevelIndex);
    // Built again for the record's level; while initialising this switches on the stored
    // difficult characters, which the level handler above has just cleared.
    ui->BuildDiffCharPanel(data.autoTrainerLevel);
    selectOption(ui->backgroundSelection, BgdEnvIndex);
    setFieldText(ui->WPM, QString::number(WPM()));
    selectOption(ui->wordSpacingIncrease, WordSpaceIncreaseIndex);
    setFieldText(ui->UIDotTime, UIManager::calibrationTimeText(UserDotTime()));
    setFieldText(ui->UIDashTime, UIManager::calibrationTimeText(UserDashTime()));
    selectOption(ui->transmitLightDistance, TransmitLightDistanceIndex);
    setSwitch(ui->hideNewChar, hideNewChar);
    setSwitch(ui->ShowXmitLight, showXmitLight);
    // Last, so that the message source and its details follow every other setting.
    selectOption(ui->trainingModeDropdown, trainingModeIndex);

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
