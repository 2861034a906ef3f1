// The standard layout controller as the layout's view for the logic below it. Both layouts
// keep their controls whatever the layout, and the check log's results and the touch layout's
// check-log controls follow the exercise in either.

#include "ui/layout/GradingNote.h"
#include "ui/mobile/MobileManager.h"
#include "ui/progress/ProgressScreen.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/ExchangeLog.h"
#include "ui/widgets/NextLevelOffer.h"
#include "ui/widgets/TextEntryField.h"
#include "ui/widgets/TimingStrip.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

namespace {

// A null widget is skipped, so callers can pass a control without checking that it exists.
void setShown(QWidget* widget, bool shown) {
    if (widget)
        widget->setVisible(shown);
}

// Null while no touch layout instance exists, so each caller tests the result before using it.
MobileManager* touch() {
    return MobileManager::instance;
}

// The control is named by a pointer to member, not by its value, so it is looked up only once the
// touch instance is known to exist. Passing the widget itself would make each caller reach into an
// instance that may be null.
void showTouchControl(QPointer<QWidget> MobileManager::*control, bool shown) {
    if (touch())
        setShown(touch()->*control, shown);
}

// A missing dropdown counts as one without entries: both give 0.
int optionCount(const QComboBox* dropdown) {
    return dropdown ? dropdown->count() : 0;
}

} // namespace

CheckLog UIManager::checkLog() const {
    return {checkLogEntryInput, checkLogInputPlaceholder, morseCodeMessage, checkLogPercent,
            CheckLogBtn,        nextLevelOffer,           timingStrip,      exchangeLog,
            gradingNote};
}

QComboBox* UIManager::levelControl() const {
    return autoTrainerLevel;
}

QComboBox* UIManager::trainingModeControl() const {
    return trainingModeDropdown;
}

QComboBox* UIManager::lightDistanceControl() const {
    return transmitLightDistance;
}

QComboBox* UIManager::wordSpacingControl() const {
    return wordSpacingIncrease;
}

QComboBox* UIManager::charSpacingControl() const {
    return charSpacingIncrease;
}

QComboBox* UIManager::backgroundControl() const {
    return backgroundSelection;
}

QWidget* UIManager::checkLogPanelControl() const {
    return checkLogPanel;
}

QLineEdit* UIManager::copyEntryControl() const {
    return checkLogEntryInput;
}

QWidget* UIManager::doubleFlashControl() const {
    return DoubleFlashBtnHolder;
}

QPushButton* UIManager::checkButtonControl() const {
    return CheckLogBtn;
}

QLabel* UIManager::copyPlaceholderControl() const {
    return checkLogInputPlaceholder;
}

QWidget* UIManager::lastAssessmentControl() const {
    return lastAssessmentGO;
}

QLabel* UIManager::lastWpmControl() const {
    return lastWpmTxt;
}

QLabel* UIManager::lastLevelControl() const {
    return lastLvlTxt;
}

QLabel* UIManager::lastGroupsControl() const {
    return lastNumWordsTxt;
}

QLabel* UIManager::lastScoreControl() const {
    return lastScoreTxt;
}

QLabel* UIManager::lastCharSpacingControl() const {
    return lastCsTxt;
}

int UIManager::wordCountOptions() const {
    return optionCount(numOfWords);
}

int UIManager::groupLengthOptions() const {
    return optionCount(numOfCharsWord);
}

// Like the two selections below, the list is returned by value: a caller that changes its copy
// leaves the controller's list as it was. Qt shares the data until then, so the call is cheap.
QStringList UIManager::instructionalTexts() const {
    return instructonalWordList;
}

QStringList UIManager::selectedProSigns() const {
    return ProSignsToInitialize;
}

QStringList UIManager::selectedDifficultCharacters() const {
    return DifficultCharList;
}

bool UIManager::menuIsOpen() const {
    return isMenuOn;
}

// A screen opened over the menu is closed first: the menu it covers is the one asked for.
void UIManager::toggleMenu() {
    if (ProgressScreen* progress = ProgressScreen::instance; progress && progress->isOpen()) {
        progress->close();
        return;
    }
    ToggleMenu();
}

void UIManager::toggleBigEyes() {
    // isHidden() tells whether the panel itself is hidden, whatever its parents are. With
    // !isVisible(), a panel inside a hidden parent would count as hidden and could not be switched
    // off.
    if (bigEyesPanel)
        bigEyesPanel->setVisible(bigEyesPanel->isHidden());
}

void UIManager::showMenuButton(bool shown) {
    setShown(MenuBtn, shown);
}

void UIManager::showExerciseControls(bool doubleFlashAid) {
    setShown(MenuBtn, true);
    setShown(DoubleFlashBtnHolder, doubleFlashAid);
}

void UIManager::offerNextMessage(bool offered) {
    setShown(CheckLogNextBtn, offered);
}

// Hides the button in both layouts, whereas offerNextMessage shows or hides only the standard one.
void UIManager::withdrawNextMessage() {
    setShown(CheckLogNextBtn, false);
    if (touch())
        setShown(touch()->CheckLogNextBtn, false);
}

void UIManager::setReplayUsable(bool usable) {
    if (CheckLogReplayBtn)
        CheckLogReplayBtn->setEnabled(usable);
}

void UIManager::requestReplay() {
    CheckLogReplayBtnClicked();
}

void UIManager::hideCheckButtonForReplay(bool doubleFlashAid) {
    setShown(CheckLogBtn, false);
    setShown(DoubleFlashBtnHolder, doubleFlashAid);
}

// Off and on again, so that the switch's own handler shows receive practice.
void UIManager::showDefaultExerciseKind() {
    if (!practiceRecvMode)
        return;
    practiceRecvMode->setIsOn(false);
    practiceRecvMode->setIsOn(true);
}

// The dot and dash times both go through calibrationTimeText, so the two fields share one format.
void UIManager::showCalibratedDotTime(float seconds) {
    if (UIDotTime)
        UIDotTime->setText(calibrationTimeText(seconds));
}

void UIManager::showCalibratedDashTime(float seconds) {
    if (UIDashTime)
        UIDashTime->setText(calibrationTimeText(seconds));
}

void UIManager::closeCalibration() {
    HideCalibrationPanel();
}

void UIManager::hideResetQuestion() {
    HidePopupPanel();
}

void UIManager::resetToDefaults() {
    ResetToDefaults();
}

void UIManager::showCheckLogPanel() {
    ShowCheckLogPanel();
}

void UIManager::hideCheckLogPanel() {
    HideCheckLogPanel();
}

std::optional<QString> UIManager::copyText() const {
    return checkLog().copyText();
}

void UIManager::clearCopy() {
    for (const CheckLog& each : CheckLog::ofBothLayouts())
        each.clearCopy();
}

void UIManager::clearPercentage() {
    for (const CheckLog& each : CheckLog::ofBothLayouts())
        each.clearPercentage();
}

void UIManager::showMessage(const QString& text) {
    for (const CheckLog& each : CheckLog::ofBothLayouts())
        each.showMessage(text);
}

// Writes to the standard layout's message line only; showMessage writes to both.
void UIManager::showPrompt(const QString& text) {
    checkLog().showMessage(text);
}

void UIManager::showKeyedCopy(const QString& text) {
    checkLog().setCopy(text);
}

// Clears the copy and the message of this layout alone. The touch layout's texts stay as they are.
void UIManager::clearConversationText() {
    checkLog().clearCopy();
    checkLog().showMessage(QString());
}

// A copy that can be typed is typed from the moment the message is asked for: the keys go into
// the field whichever button asked, and a space between groups is part of the copy, not a
// press of Next or Replay again.
void UIManager::setCopyEntryInteractive(bool interactive) {
    for (const CheckLog& each : CheckLog::ofBothLayouts())
        each.setEntryInteractive(interactive);
    if (interactive)
        typeTheCopyAtOnce();
}

void UIManager::setCopyEntryInteractiveOnArrival(bool interactive) {
    checkLog().setEntryInteractive(interactive);
    if (interactive)
        typeTheCopyAtOnce();
}

void UIManager::setCheckLogInputOpen(bool open) {
    checkLog().setInputOpen(open);
}

void UIManager::setCheckButtonUsable(bool usable) {
    for (const CheckLog& each : CheckLog::ofBothLayouts())
        each.setCheckButtonUsable(usable);
}

// The student's hands are on the keyboard: Enter after the keying checks it, wherever the focus
// was left by the button that brought the message (Enter on Replay would clear it).
void UIManager::offerCheckOfKeyedCopy() {
    // This comes before the focus call because Qt gives no focus to a disabled button.
    showUsableCheckButton();
    if (CheckLogBtn)
        CheckLogBtn->setFocus(Qt::OtherFocusReason);
}

void UIManager::showUsableCheckButton() {
    setShown(CheckLogBtn, true);
    checkLog().setCheckButtonUsable(true);
}

void UIManager::showAnswerBox() {
    showTouchControl(&MobileManager::checkLogAnswerBox, true);
}

void UIManager::showGradedCopy(const QString& colouredCopy, const QString& percentText) {
    for (const CheckLog& each : CheckLog::ofBothLayouts())
        each.showGradedCopy(colouredCopy, percentText);
    // Growing comes after the texts are set, because the height is measured from what the panel
    // then holds.
    growCheckLogToShowItAll();
}

void UIManager::showGradingMethod(const QString& method, const QString& alignmentOffer) {
    for (const CheckLog& each : CheckLog::ofBothLayouts())
        each.showGradingMethod(method, alignmentOffer);
    growCheckLogToShowItAll();
}

void UIManager::offerNextLevel(const QString& notice, const QString& buttonCaption) {
    for (const CheckLog& each : CheckLog::ofBothLayouts())
        each.offerNextLevel(notice, buttonCaption);
    growCheckLogToShowItAll();
}

void UIManager::withdrawNextLevelOffer() {
    for (const CheckLog& each : CheckLog::ofBothLayouts())
        each.withdrawNextLevelOffer();
}

void UIManager::showKeyingTiming(const KeyedWordTiming& timing) {
    for (const CheckLog& each : CheckLog::ofBothLayouts())
        each.showKeyingTiming(timing);
    growCheckLogToShowItAll();
}

void UIManager::clearKeyingTiming() {
    for (const CheckLog& each : CheckLog::ofBothLayouts())
        each.clearKeyingTiming();
}

// The check log's buttons lie above the strip, and the panel grows upwards to fit it: held from
// the start, the room is there before the first word.
void UIManager::holdRoomForKeyingTiming(bool held) {
    if (!timingStrip)
        return;
    timingStrip->holdRoomForAWord(held);
    if (held)
        growCheckLogToShowItAll();
}

// Both layouts show it, so that the one not chosen is right should it be shown.
void UIManager::showEffectiveSpeed(const QString& text) {
    // The list needs plain pointers of one type, hence data(). A missing label or touch layout
    // yields null and is passed over below.
    for (QLabel* label :
         {effectiveSpeedText.data(),
          MobileManager::instance ? MobileManager::instance->effectiveSpeedText.data() : nullptr}) {
        if (label)
            label->setText(text);
    }
}

// A graded copy of a long message needs more lines than the check log was made for: the panel
// grows upwards to show the message and the copy in full while the result is shown.
void UIManager::growCheckLogToShowItAll() {
    SlidingPanel* panel = checkLogPanel;
    // Growth starts only from the normal shown placement. A panel at any other placement is left
    // alone, so that a result does not move it into view.
    if (!panel || !panel->layout() || panel->placement() != checkLogPanelShown)
        return;
    QLayout* layout = panel->layout();
    // Brings the layout up to date with the texts just set; otherwise the height below could be
    // that of the former contents.
    layout->activate();
    // Wrapped text needs more height the narrower it is, so the panel's present width decides
    // where the layout supports that. Otherwise the size hint serves.
    const int needed =
        layout->hasHeightForWidth() ? layout->heightForWidth(panel->width()) : layout->sizeHint().height();
    // The parent's height is the limit; without a parent the needed height itself is, so nothing
    // is cut.
    const int room = panel->parentWidget() ? panel->parentWidget()->height() : needed;
    SlidingPanel::Placement grown = checkLogPanelShown;
    if (needed <= grown.offsetMax.y())
        return;
    // Only the top edge moves. With a normal top of 200 and a parent 900 high, a need of 180 has
    // already returned above, 260 gives 260, and 1000 gives 900.
    grown.offsetMax.setY(std::min(needed, room));
    panel->setPlacement(grown);
}

// Back to its own size for the next copy.
void UIManager::restoreCheckLogSize() {
    SlidingPanel* panel = checkLogPanel;
    if (!panel)
        return;
    const SlidingPanel::Placement now = panel->placement();
    // Only a panel that differs from the shown placement by a higher top edge is put back. With a
    // normal top of 200, one at 260 returns to 200. A panel whose other offsets differ is left
    // where it is, since setting the shown placement would move it into view.
    if (now.offsetMin == checkLogPanelShown.offsetMin &&
        now.offsetMax.x() == checkLogPanelShown.offsetMax.x() &&
        now.offsetMax.y() > checkLogPanelShown.offsetMax.y())
        panel->setPlacement(checkLogPanelShown);
}

bool UIManager::haltsEveryWord() const {
    return false;
}

void UIManager::showDoubleFlashButton(bool shown) {
    setShown(DoubleFlashBtnHolder, shown);
}

void UIManager::dimCheckButtonForHalts() {
    checkLog().setCheckButtonUsable(false);
}

void UIManager::offerCheckWhilePaused() {
    showDoubleFlashButton(true);
    setCheckLogInputOpen(true);
    showTouchControl(&MobileManager::checkLogBtnGO, true);
    // Comes last, since the field takes the focus only if it is visible and enabled by then.
    typeTheCopyAtOnce();
}

void UIManager::offerCheckAfterPlay() {
    if (CheckLogBtn)
        CheckLogBtn->setEnabled(true);
    showDoubleFlashButton(false);
    setShown(CheckLogBtn, true);
    setCheckLogInputOpen(true);
    checkLog().setCheckButtonUsable(true);
    typeTheCopyAtOnce();
}

void UIManager::offerCheckBeforeEndSign() {
    setShown(CheckLogBtn, true);
    checkLog().setCheckButtonUsable(true);
}

void UIManager::openCheckLogAtHalt() {
    showDoubleFlashButton(true);
    showTouchControl(&MobileManager::checkLogInput, true);
    setCheckLogInputOpen(true);
    typeTheCopyAtOnce();
}

// The copy is wanted: what the student types goes into the field at once, wherever the button
// that brought the message left the focus (Return on Next would start yet another message).
void UIManager::typeTheCopyAtOnce() {
    // isVisible() also needs every parent to be shown, so a field in a hidden panel leaves the
    // focus where it is.
    if (checkLogEntryInput && checkLogEntryInput->isVisible() && checkLogEntryInput->isEnabled())
        checkLogEntryInput->setFocus(Qt::OtherFocusReason);
}

// The halted word's copy ends with a space, ready for the next word.
void UIManager::closeCheckLogToResume() {
    endHaltedWordOfCopy();
    showDoubleFlashButton(true);
    showTouchControl(&MobileManager::checkLogInput, false);
    setCheckLogInputOpen(false);
}

// Each call adds one space: "ABC" becomes "ABC ", and an empty copy becomes a single space.
// Setting the text also puts the cursor at its end, so typing goes on after the space.
void UIManager::endHaltedWordOfCopy() {
    if (checkLogEntryInput)
        checkLogEntryInput->setText(checkLogEntryInput->text() + QLatin1Char(' '));
}

// The touch layout hides its controls through its own method, if it exists; the standard input is
// closed in either case.
void UIManager::resetCheckLogForNewPlay() {
    if (touch())
        touch()->hideCheckLogControlsForNewPlay();
    setCheckLogInputOpen(false);
}

bool UIManager::fillsControlsFromLoadedSettings() const {
    return true;
}

bool UIManager::offersOceanScenes() const {
    return true;
}

bool UIManager::offersFlashlights() const {
    return false;
}

// Read from the switch at each call, so a change applies from the next query. A missing switch
// counts as off.
bool UIManager::keyingLightsLamp() const {
    return ShowXmitLight && ShowXmitLight->isOn();
}

void UIManager::showConversationLamp(bool lit) {
    setShown(conversationLamp, lit);
}
