// The exercise controller's push of its settings into the touch layout and its summary there.

#include "exercise/GameManager.h"
#include "exercise/GameManagerShared.h"
#include "exercise/LightDistance.h"
#include "exercise/MobileSettingsControls.h"

#include <QLabel>
#include <QWidget>

using namespace exercise;

namespace {

// Fills the touch layout from the controller's fields, and leaves it alone when touchControls
// finds no such controls in force. SetMobileControls makes the full push: the settings controls
// first, then the last assessment, then the summary, which reads some texts back from those
// controls, and finally the end of initialising. The two default variants show the reset state
// instead and do not end initialising themselves. Small helpers turn values into captions such as
// R or Def.
const QString kRandom = QStringLiteral("R");
const QString kDefaultMark = QStringLiteral("Def");

// Null both when no controls are supplied and when they are not in force, so callers need only one
// check.
MobileSettingsControls* touchControls() {
    MobileSettingsControls* controls = MobileSettingsControls::supplied();
    return controls && controls->inForce() ? controls : nullptr;
}

void setLabel(QLabel* label, const QString& text) {
    if (label)
        label->setText(text);
}

// Zero and below count as random: -1 gives R, while 5 gives 5.
QString countOrRandom(int count) {
    return count <= 0 ? kRandom : QString::number(count);
}

// With the prefix "N/F: ", 0 gives N/F: Def and 40 gives N/F: 40%.
QString percentOrDefault(const QString& prefix, int percent) {
    return prefix + (percent <= 0 ? kDefaultMark : QString::number(percent) + QStringLiteral("%"));
}

// The option's exact text decides, not the factor. The factor is shown only for other options,
// where 1.5 gives W: 1.5.
QString wordSpacingSummary(const QString& chosenOption, float factor) {
    if (chosenOption == QStringLiteral("Default"))
        return QStringLiteral("W: Def");
    if (chosenOption == QStringLiteral("Dbl Flash"))
        return QStringLiteral("W: Dbl");
    return QStringLiteral("W: ") + generalNumber(factor);
}

} // namespace

bool GameManager::mobileControlsInForce() {
    return touchControls() != nullptr;
}

void GameManager::SetMobileControls() {
    MobileSettingsControls* controls = touchControls();
    if (!controls) {
        // Initialising must end here too, or SavePlayerPrefs would go on returning without
        // storing.
        finishInitialising();
        return;
    }
    // Comes before the push so that the controls and the summary both read the level it leaves.
    keepLevelWithinLevelList();
    controls->showSettingsOf(*this);

    LayoutView& shown = layout();
    // A score at or above the default counts as no result, and the group stays hidden.
    if (QWidget* group = shown.lastAssessmentControl())
        group->setVisible(lastScoreResult < _defaultLastScore);
    // Written even when hidden: the group shows them as soon as an exercise is graded.
    setLabel(shown.lastWpmControl(), generalNumber(lastWpm) + QStringLiteral("wpm"));
    setLabel(shown.lastLevelControl(), QStringLiteral("Lvl ") + generalNumber(lastLvl));
    setLabel(shown.lastGroupsControl(),
             generalNumber(lastNumWords) + QStringLiteral("x") + generalNumber(lastCharsWord));
    setLabel(shown.lastScoreControl(), generalNumber(lastScoreResult) + QStringLiteral("%"));
    setLabel(shown.lastCharSpacingControl(), generalNumber(lastCharSpc) + QStringLiteral("cs"));

    SetPrefSplashText();
    finishInitialising();
}

void GameManager::SetPrefSplashText() {
    MobileSettingsControls* controls = touchControls();
    if (!controls)
        return;
    MobileSettingsControls::Summary summary;
    summary.speed = QString::number(m_WPM);
    summary.distance = QStringLiteral("Dist: ") + LightDistance::caption(_transmitLightDistance);
    summary.mode = controls->chosenTrainingModeText();
    summary.level = QStringLiteral("L: ") + QString::number(autoTrainerLevel);
    summary.groups = countOrRandom(numOfWords) + QStringLiteral("x") + countOrRandom(numOfCharsWord);
    summary.newCharFrequency = percentOrDefault(QStringLiteral("N/F: "), newCharFrequency);
    summary.diffCharFrequency = percentOrDefault(QStringLiteral("D/F: "), difficultCharFrequency);
    summary.wordSpacing = wordSpacingSummary(controls->chosenWordSpacingText(), _wordSpaceIncrease);
    // Only a factor of exactly 1 is shown as the default; 1.5 gives C: 1.5.
    summary.charSpacing = _charSpaceIncrease == 1.0f
                              ? QStringLiteral("C: Def")
                              : QStringLiteral("C: ") + generalNumber(_charSpaceIncrease);
    summary.delay = QStringLiteral("T: ") + QString::number(_tcDelay);
    controls->showSummary(summary);
    controls->showSummaryPanelFor(trainingMode);
}

// Frequencies and spacings are fixed captions here, whatever their fields hold. Speed, distance,
// level, groups and delay still come from the fields, so those must be reset before this runs.
void GameManager::SetDefaultSplashText() {
    MobileSettingsControls* controls = touchControls();
    if (!controls)
        return;
    MobileSettingsControls::Summary summary;
    summary.speed = QString::number(m_WPM);
    summary.distance = QStringLiteral("Dist: ") + LightDistance::caption(_transmitLightDistance);
    summary.mode = controls->chosenTrainingModeText();
    summary.level = QStringLiteral("L: ") + QString::number(autoTrainerLevel);
    summary.groups = QString::number(numOfWords) + QStringLiteral("x") + QString::number(numOfCharsWord);
    summary.newCharFrequency = QStringLiteral("N/F: Def");
    summary.diffCharFrequency = QStringLiteral("D/F: Def");
    summary.wordSpacing = QStringLiteral("W: Def");
    summary.charSpacing = QStringLiteral("C: Def");
    summary.delay = QStringLiteral("T: ") + QString::number(_tcDelay);
    controls->showSummary(summary);
    // The defaults leave the level dropdown alone: the characters offered are those of the
    // level it shows.
    bool isLevel = false;
    // Text that is no number leaves isLevel false, and the characters offered stay as they are.
    const int shownLevel = controls->chosenLevelText().trimmed().toInt(&isLevel);
    if (isLevel)
        controls->offerDifficultCharactersUpTo(shownLevel);
}

// Hides the assessment whatever the score; the summary's texts are left to SetDefaultSplashText.
void GameManager::SetDefaultMobileControls() {
    MobileSettingsControls* controls = touchControls();
    if (!controls)
        return;
    controls->showDefaultsOf(*this);
    if (QWidget* group = layout().lastAssessmentControl())
        group->hide();
    controls->showSummaryPanelFor(trainingMode);
}
