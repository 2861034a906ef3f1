// The touch layout controller as the layout's view for the logic below it. Both layouts keep
// their controls whatever the layout: the menu's state, the instructional texts, the chosen
// procedural signs and difficult characters and the standard check log's buttons and texts
// follow the exercise in the touch layout too, and the check log's results show in both.

#include "exercise/GameManager.h"
#include "ui/layout/GradingNote.h"
#include "ui/mobile/MobileLayoutData.h"
#include "ui/mobile/MobileManager.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/ExchangeLog.h"
#include "ui/widgets/NextLevelOffer.h"
#include "ui/widgets/TextEntryField.h"
#include "ui/widgets/TimingStrip.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// A null pointer is skipped, so callers need not test first; this matters where the argument comes
// from a guarded pointer's data(), which is null once the widget has been destroyed. Passing true
// lifts only the widget's own hidden state: inside a hidden parent it stays out of sight until
// that parent is shown.
void setShown(QWidget* widget, bool shown) {
    if (widget)
        widget->setVisible(shown);
}

// May return null, so every caller in this file tests the result first. With no standard layout an
// order is dropped and a question gets a neutral answer: 0, false or an empty list.
UIManager* standard() {
    return UIManager::instance;
}

} // namespace

CheckLog MobileManager::checkLog() const {
    CheckLog log{checkLogEntryInput, checkLogInputPlaceholder, morseCodeMessage, checkLogPercent,
                 CheckLogBtn,        nextLevelOffer,           timingStrip,      exchangeLog,
                 gradingNote};
    log.fadedCaptionOpacity = MobileLayoutData::kDimmedCaptionOpacity;
    return log;
}

QComboBox* MobileManager::levelControl() const {
    return kochLvlDropdown;
}

QComboBox* MobileManager::trainingModeControl() const {
    return trainingModeMobileDropdown;
}

QComboBox* MobileManager::lightDistanceControl() const {
    return transLightDistDropdown;
}

QComboBox* MobileManager::wordSpacingControl() const {
    return wordSpcIncDropdown;
}

QComboBox* MobileManager::charSpacingControl() const {
    return charSpcIncDropdown;
}

QComboBox* MobileManager::backgroundControl() const {
    return lightOptionsDropdown;
}

QWidget* MobileManager::checkLogPanelControl() const {
    return checkLogPanel;
}

// The entry is a TextEntryField handed out as its base class QLineEdit; that conversion needs the
// full class, hence the include of its header.
QLineEdit* MobileManager::copyEntryControl() const {
    return checkLogEntryInput;
}

QWidget* MobileManager::doubleFlashControl() const {
    return doubleFlashBtn;
}

QPushButton* MobileManager::checkButtonControl() const {
    return CheckLogBtn;
}

QLabel* MobileManager::copyPlaceholderControl() const {
    return checkLogInputPlaceholder;
}

QWidget* MobileManager::lastAssessmentControl() const {
    return lastAssessmentGO;
}

QLabel* MobileManager::lastWpmControl() const {
    return lastWpmTxt;
}

QLabel* MobileManager::lastLevelControl() const {
    return lastLvlTxt;
}

QLabel* MobileManager::lastGroupsControl() const {
    return lastNumWordsTxt;
}

QLabel* MobileManager::lastScoreControl() const {
    return lastScoreTxt;
}

QLabel* MobileManager::lastCharSpacingControl() const {
    return lastCsTxt;
}

// The count comes from the standard layout, not from this layout's own dropdown, and is 0 when
// there is no standard layout, so a caller must be ready for no options at all.
int MobileManager::wordCountOptions() const {
    return standard() ? standard()->wordCountOptions() : 0;
}

int MobileManager::groupLengthOptions() const {
    return standard() ? standard()->groupLengthOptions() : 0;
}

QStringList MobileManager::instructionalTexts() const {
    return standard() ? standard()->instructonalWordList : QStringList();
}

QStringList MobileManager::selectedProSigns() const {
    return standard() ? standard()->ProSignsToInitialize : QStringList();
}

QStringList MobileManager::selectedDifficultCharacters() const {
    return standard() ? standard()->DifficultCharList : QStringList();
}

bool MobileManager::menuIsOpen() const {
    return standard() && standard()->isMenuOn;
}

void MobileManager::toggleMenu() {
    if (standard())
        standard()->ToggleMenu();
}

void MobileManager::toggleBigEyes() {
    if (standard())
        standard()->toggleBigEyes();
}

void MobileManager::showMenuButton(bool shown) {
    if (standard())
        standard()->showMenuButton(shown);
}

// The argument is ignored: either value puts away what the last exercise left in the check log and
// then brings up the transmit panel.
void MobileManager::showExerciseControls(bool) {
    for (QWidget* hidden : {checkLogBtnGO.data(), replayXmitBtnGO.data(), nextXmitBtnGO.data(),
                            checkLogInput.data(), checkLogAnswerBox.data()})
        setShown(hidden, false);
    // True is only a request here; outside receiving practice showDoubleFlashButton turns it into
    // hiding.
    showDoubleFlashButton(true);
    ShowXmitPanel();
}

void MobileManager::offerNextMessage(bool offered) {
    if (standard())
        standard()->offerNextMessage(offered);
}

void MobileManager::withdrawNextMessage() {
    if (standard())
        standard()->withdrawNextMessage();
}

// Reaches the standard layout only. The touch replay button is offered by showing or hiding its
// holder, as offerCheckAfterPlay and hideCheckLogControlsForNewPlay do.
void MobileManager::setReplayUsable(bool usable) {
    if (standard())
        standard()->setReplayUsable(usable);
}

void MobileManager::requestReplay() {
    if (standard())
        standard()->requestReplay();
}

// The standard double-flash button stays: the touch layout halts every word.
void MobileManager::hideCheckButtonForReplay(bool) {
    // Passes a fixed true instead of the caller's argument, so the standard layout behaves the
    // same for every replay.
    if (standard())
        standard()->hideCheckButtonForReplay(true);
}

void MobileManager::showDefaultExerciseKind() {
    if (standard())
        standard()->showDefaultExerciseKind();
}

void MobileManager::showCalibratedDotTime(float seconds) {
    if (standard())
        standard()->showCalibratedDotTime(seconds);
    // Outside the test above, so the touch layout's settings are shown anew even without a
    // standard layout, and after that layout has taken the new time.
    showExerciseSettings();
}

void MobileManager::showCalibratedDashTime(float seconds) {
    if (standard())
        standard()->showCalibratedDashTime(seconds);
    showExerciseSettings();
}

// Back to the mode screen, where the calibration was asked for.
void MobileManager::closeCalibration() {
    ShowModeSettingsPanel();
}

void MobileManager::hideResetQuestion() {
    if (standard())
        standard()->hideResetQuestion();
}

// The touch layout's own reset: the shared one, then its panels and controls.
void MobileManager::resetToDefaults() {
    // A different method from the enclosing one, since C++ names are case-sensitive; matching the
    // capitals would make this call itself for ever.
    ResetToDefaults();
}

void MobileManager::showCheckLogPanel() {
    setShown(checkLogPanel, true);
}

void MobileManager::hideCheckLogPanel() {
    setShown(checkLogPanel, false);
}

// Reads the touch entry alone, although clearCopy empties both logs: the copy to grade is the one
// typed on this screen. The optional passes through unchanged, so a caller must still check that
// it holds a text.
std::optional<QString> MobileManager::copyText() const {
    return checkLog().copyText();
}

void MobileManager::clearCopy() {
    for (const CheckLog& each : CheckLog::ofBothLayouts())
        each.clearCopy();
}

void MobileManager::clearPercentage() {
    for (const CheckLog& each : CheckLog::ofBothLayouts())
        each.clearPercentage();
}

// Sets the text in both logs but leaves the answer box as it is; while the box is hidden the text
// appears only after showAnswerBox.
void MobileManager::showMessage(const QString& text) {
    for (const CheckLog& each : CheckLog::ofBothLayouts())
        each.showMessage(text);
}

// The message to key and the keyed copy belong in the check log the student sees.
void MobileManager::showPrompt(const QString& text) {
    if (standard())
        standard()->showPrompt(text);
    checkLog().showMessage(text);
    // The message label sits in the answer box, which a new play has put away.
    setShown(checkLogAnswerBox, true);
}

void MobileManager::showKeyedCopy(const QString& text) {
    if (standard())
        standard()->showKeyedCopy(text);
    checkLog().setCopy(text);
}

void MobileManager::clearConversationText() {
    if (standard())
        standard()->clearConversationText();
    // Only texts are cleared; the answer box keeps its shown or hidden state.
    checkLog().clearCopy();
    checkLog().showMessage(QString());
}

void MobileManager::setCopyEntryInteractive(bool interactive) {
    for (const CheckLog& each : CheckLog::ofBothLayouts())
        each.setEntryInteractive(interactive);
}

void MobileManager::setCopyEntryInteractiveOnArrival(bool interactive) {
    if (standard())
        standard()->setCopyEntryInteractiveOnArrival(interactive);
}

// Separate from the visibility of checkLogInput: the methods below that open or close the entry
// set both, and a new one should too.
void MobileManager::setCheckLogInputOpen(bool open) {
    checkLog().setInputOpen(open);
}

void MobileManager::setCheckButtonUsable(bool usable) {
    for (const CheckLog& each : CheckLog::ofBothLayouts())
        each.setCheckButtonUsable(usable);
}

void MobileManager::offerCheckOfKeyedCopy() {
    if (standard())
        standard()->showUsableCheckButton();
    // Shows the button's holder only; whether the button can be pressed is set through
    // setCheckButtonUsable.
    setShown(checkLogBtnGO, true);
}

void MobileManager::showAnswerBox() {
    setShown(checkLogAnswerBox, true);
}

void MobileManager::showGradedCopy(const QString& colouredCopy, const QString& percentText) {
    for (const CheckLog& each : CheckLog::ofBothLayouts())
        each.showGradedCopy(colouredCopy, percentText);
}

void MobileManager::restoreCheckLogSize() {}

void MobileManager::showGradingMethod(const QString& method, const QString& alignmentOffer) {
    for (const CheckLog& each : CheckLog::ofBothLayouts())
        each.showGradingMethod(method, alignmentOffer);
}

void MobileManager::offerNextLevel(const QString& notice, const QString& buttonCaption) {
    for (const CheckLog& each : CheckLog::ofBothLayouts())
        each.offerNextLevel(notice, buttonCaption);
}

void MobileManager::withdrawNextLevelOffer() {
    for (const CheckLog& each : CheckLog::ofBothLayouts())
        each.withdrawNextLevelOffer();
}

void MobileManager::showKeyingTiming(const KeyedWordTiming& timing) {
    for (const CheckLog& each : CheckLog::ofBothLayouts())
        each.showKeyingTiming(timing);
}

void MobileManager::clearKeyingTiming() {
    for (const CheckLog& each : CheckLog::ofBothLayouts())
        each.clearKeyingTiming();
}

// The touch layout's buttons stay at the foot of the screen while the strip takes its room from
// the key area above; holding room there would only shrink the key area sooner.
void MobileManager::holdRoomForKeyingTiming(bool) {}

// This layout's label is written directly only when there is no standard layout to take the text.
void MobileManager::showEffectiveSpeed(const QString& text) {
    if (standard())
        standard()->showEffectiveSpeed(text);
    else if (effectiveSpeedText)
        effectiveSpeedText->setText(text);
}

// Every word of a message to copy repeats until the student halts it; the station's lines of a
// conversation are read, not copied, and play whole, so the student's finger stays on the key.
bool MobileManager::haltsEveryWord() const {
    return !GameManager::instance || GameManager::instance->gameMode != GameModes::CONVERSATION;
}

// Only a message flashed for copying has words to halt.
void MobileManager::showDoubleFlashButton(bool shown) {
    // A missing GameManager counts as receiving, so the button can still appear.
    const bool receiving =
        !GameManager::instance || GameManager::instance->gameMode == GameModes::PRACTICE_RECV;
    // Both must hold. In a conversation, a call with true gives true && false, so the button is
    // hidden; callers may therefore ask for it without checking the mode. False hides it in every
    // mode.
    setShown(doubleFlashBtn, shown && receiving);
}

void MobileManager::dimCheckButtonForHalts() {
    if (standard())
        standard()->dimCheckButtonForHalts();
}

// The check grades the copy in the entry, so the entry shows with it: the resume after the last
// word put it away.
void MobileManager::offerCheckWhilePaused() {
    // The message is not over, so the halt button stays beside the check, and replay and next are
    // left alone; offerCheckAfterPlay brings those in.
    showDoubleFlashButton(true);
    setShown(checkLogInput, true);
    setCheckLogInputOpen(true);
    setShown(checkLogBtnGO, true);
}

// The touch layout's Check comes with the end-of-message sign, as the aid's screen has no room
// for both buttons at a halt.
void MobileManager::offerCheckBeforeEndSign() {}

void MobileManager::offerCheckAfterPlay() {
    setShown(checkLogBtnGO, true);
    setShown(checkLogInput, true);
    setShown(replayXmitBtnGO, true);
    setShown(nextXmitBtnGO, true);
    // With the play over there is no word left to halt, so the button goes whatever the mode.
    setShown(doubleFlashBtn, false);
    setCheckLogInputOpen(true);
}

// Opens the entry for the halted word without offering the check, which is what sets it apart from
// offerCheckWhilePaused.
void MobileManager::openCheckLogAtHalt() {
    showDoubleFlashButton(true);
    setShown(checkLogInput, true);
    setCheckLogInputOpen(true);
}

void MobileManager::closeCheckLogToResume() {
    // The standard layout closes the halted word of the copy before the entry is put away and the
    // next word begins.
    if (standard())
        standard()->endHaltedWordOfCopy();
    showDoubleFlashButton(true);
    setShown(checkLogInput, false);
    setCheckLogInputOpen(false);
}

// Hides the controls but erases no text and does not close the input; resetCheckLogForNewPlay adds
// the closing. Because the answer box is hidden here, showPrompt has to come after this call, or
// its message would vanish with the box.
void MobileManager::hideCheckLogControlsForNewPlay() {
    for (QWidget* hidden : {checkLogInput.data(), checkLogBtnGO.data(), replayXmitBtnGO.data(),
                            nextXmitBtnGO.data(), checkLogAnswerBox.data()})
        setShown(hidden, false);
    showDoubleFlashButton(true);
}

void MobileManager::resetCheckLogForNewPlay() {
    hideCheckLogControlsForNewPlay();
    setCheckLogInputOpen(false);
}

bool MobileManager::fillsControlsFromLoadedSettings() const {
    return false;
}

bool MobileManager::offersOceanScenes() const {
    return false;
}

bool MobileManager::offersFlashlights() const {
    return true;
}

// Answered by the standard layout, and false without one, so keying then lights no lamp.
bool MobileManager::keyingLightsLamp() const {
    return standard() && standard()->keyingLightsLamp();
}

void MobileManager::showConversationLamp(bool lit) {
    if (standard())
        standard()->showConversationLamp(lit);
}
