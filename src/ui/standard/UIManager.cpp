/*
 * Connects the widgets of a ready-made layout definition to the exercise and keeps the panels in
 * step with the window. The constructor takes over the widgets, records where the panels rest
 * while hidden, and then binds signals to handlers; start() later sets the opening state and
 * watches the window. From then on a press or a changed control reaches its handler through a Qt
 * signal or a switch's valueChanged, while mouse, close and resize events come through
 * eventFilter(). The placement for the open check log is shared state: it is recomputed from one
 * base height whenever the window changes size.
 */
#include "ui/standard/UIManager.h"

#include "exercise/GameManager.h"
#include "keying/CalibrateScreen.h"
#include "platform/Platform.h"
#include "ui/layout/GradeByControl.h"
#include "ui/layout/GradingNote.h"
#include "ui/standard/StandardLayoutDefinition.h"
#include "ui/standard/UIManagerShared.h"
#include "ui/style/MorselightStyle.h"
#include "ui/widgets/ExchangeLog.h"
#include "ui/widgets/FadingGroup.h"
#include "ui/widgets/NextLevelOffer.h"
#include "ui/widgets/PopupScreen.h"
#include "ui/widgets/TextEntryField.h"
#include "ui/widgets/TimedHint.h"
#include "ui/widgets/TimingStrip.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

using namespace standard;

namespace {

// Passed to InitFileList() in start(), which begins the loading of the instructional texts.
const QString kInstructionalFile = QStringLiteral("InstructionalText.txt");

} // namespace

// Takes the widgets from the layout and does not build them; they are held in QPointers, which
// turn null when a widget is destroyed. The body connects the handlers only after the fading
// groups and hidden placements are filled in, so that a handler run by an early signal finds both
// ready.
UIManager::UIManager(const StandardLayoutDefinition& layout)
    : SceneObject(QStringLiteral("UIManager"))
    , menuPanel(layout.menuPanel)
    , practiceRecvMode(layout.practiceRecvMode)
    , practiceXmitMode(layout.practiceXmitMode)
    , conversationMode(layout.conversationMode)
    , trainingModeDropdown(layout.trainingModeDropdown)
    , conversationModeTypePanel(layout.conversationModeTypePanel)
    , conversationModeType(layout.conversationModeType)
    , trainingModeDetailsPanel(layout.trainingModeDetailsPanel)
    , autoTrainerSettingsPanel(layout.autoTrainerSettingsPanel)
    , instructionalSettingsPanel(layout.instructionalSettingsPanel)
    , customSettingsPanel(layout.customSettingsPanel)
    , autoTrainerLevel(layout.autoTrainerLevel)
    , numOfWords(layout.numOfWords)
    , numOfCharsWord(layout.numOfCharsWord)
    , newCharFrequency(layout.newCharFrequency)
    , diffCharFrequency(layout.diffCharFrequency)
    , instructionalListDropDown(layout.instructionalListDropDown)
    , customTextInput(layout.customTextInput)
    , charSpacingIncrease(layout.charSpacingIncrease)
    , wordSpacingIncrease(layout.wordSpacingIncrease)
    , transmitLightDistance(layout.transmitLightDistance)
    , backgroundSelection(layout.backgroundSelection)
    , WPM(layout.WPM)
    , tcDelay(layout.tcDelay)
    , hideNewChar(layout.hideNewChar)
    , ShowXmitLight(layout.ShowXmitLight)
    , UseAssessMode(layout.UseAssessMode)
    , UseDoubleFlash(layout.UseDoubleFlash)
    , advanceSettingsBtn(layout.advanceSettingsBtn)
    , advanceSettingsPanel(layout.advanceSettingsPanel)
    , XmitSettingsPanel(layout.XmitSettingsPanel)
    , showXmitLightPanel(layout.showXmitLightPanel)
    , UIDotTime(layout.UIDotTime)
    , UIDashTime(layout.UIDashTime)
    , firstStartHint(layout.firstStartHint)
    , transmit(layout.transmit)
    , transmitContinous(layout.transmitContinous)
    , resetBtn(layout.resetBtn)
    , switchMonitorPanel(layout.switchMonitorPanel)
    , switchMonitorBtn(layout.switchMonitorBtn)
    , lastAssessmentGO(layout.lastAssessmentGO)
    , lastWpmTxt(layout.lastWpmTxt)
    , lastLvlTxt(layout.lastLvlTxt)
    , lastNumWordsTxt(layout.lastNumWordsTxt)
    , lastScoreTxt(layout.lastScoreTxt)
    , lastCsTxt(layout.lastCsTxt)
    , checkLogPanel(layout.checkLogPanel)
    , morseCodeMessage(layout.morseCodeMessage)
    , checkLogEntryInput(layout.checkLogEntryInput)
    , checkLogInputPlaceholder(layout.checkLogInputPlaceholder)
    , checkLogPercent(layout.checkLogPercent)
    , nextLevelOffer(layout.nextLevelOffer)
    , gradingNote(layout.gradingNote)
    , timingStrip(layout.timingStrip)
    , exchangeLog(layout.exchangeLog)
    , effectiveSpeedText(layout.effectiveSpeedText)
    , CheckLogBtn(layout.CheckLogBtn)
    , CheckLogReplayBtn(layout.CheckLogReplayBtn)
    , CheckLogNextBtn(layout.CheckLogNextBtn)
    , DoubleFlashBtnHolder(layout.DoubleFlashBtnHolder)
    , DoubleFlashBtn(layout.DoubleFlashBtn)
    , MenuBtn(layout.MenuBtn)
    , binoBtn(layout.binoBtn)
    , keyboardPanel(layout.keyboardPanel)
    , bigEyesPanel(layout.bigEyesPanel)
    , popupPanel(layout.popupPanel)
    , windowsIcons(layout.windowsIcons)
    , calibrationScreen(layout.calibrationScreen)
    , calibrateDotBtn(layout.calibrateDotBtn)
    , calibrateDashBtn(layout.calibrateDashBtn)
    , conversationLamp(layout.conversationLamp)
    , proSignsListPanel(layout.proSignsListPanel)
    , diffCharListPanel(layout.diffCharListPanel)
    , checkLogPanelShown(layout.checkLogShown)
    , m_proSignTemplate(layout.proSignTemplate)
    , m_diffCharTemplate(layout.diffCharTemplate)
    , m_receiveHint(layout.receiveHint)
    , m_instructionalUnreadable(layout.instructionalUnreadable)
    , m_speedHint(new TimedHint(layout.WPMRangeHint, layout.rangeHintSeconds, this))
    , m_delayHint(new TimedHint(layout.tcDelayRangeHint, layout.rangeHintSeconds, this)) {
    // Only an instance that wins the claim offers itself to the exercise controller, so a second
    // UIManager does not replace the settings source of the first.
    if (claimInstance(this))
        supplyTheExerciseController();
    // The window opens on the display chosen last, so the next one is counted from there.
    currentMonitor = platform::Platform::current().preferredDisplay();
    // These icons are shown on the Windows desktop alone; on every other platform the whole group
    // is hidden at once.
    if (platform::Platform::current().kind() != platform::PlatformKind::WindowsDesktop)
        setShown(windowsIcons, false);
    takeFadingGroups(layout);
    // Must run while the panels still stand where the layout put them. Once a panel has slid in,
    // its offsets would be those of the open panel, and hiding it would no longer move it away.
    recordHiddenPlacements();
    popupScreen = new PopupScreen(layout.popupConfirmBtn, layout.popupCancelBtn, layout.popupText, this);
    bindButtons();
    bindSettings();
    GradeByControl::bind(layout.gradeByAlignment);
    connect(layout.exitBtn, &QPushButton::clicked, this, &UIManager::ExitApplication);
    connect(layout.minimizeBtn, &QPushButton::clicked, this, &UIManager::MinimizeApplication);
}

// The body runs before the members and base classes are destroyed, so the controls' synchroniser
// and this object are still whole when they are withdrawn. Without this the exercise controller
// could be left holding pointers to a destroyed layout.
UIManager::~UIManager() {
    ShownSettings::withdraw(this);
    SettingsControls::withdraw(&m_controlsSync);
    releaseInstance(this);
}

// What the exercise controller asks of the standard layout: the settings its controls show, and
// the filling of those controls.
void UIManager::supplyTheExerciseController() {
    // Two separate suppliers are registered: this object reports what the controls show, and its
    // m_controlsSync member fills them. Each needs its matching withdraw call in the destructor.
    ShownSettings::supplyBy(this);
    SettingsControls::supplyBy(&m_controlsSync);
}

QString UIManager::displayPreferenceKey() {
    return platform::Platform::displayPreferenceKey();
}

// Wraps the panels in groups that start with the opacity and interactivity given by the layout.
// The three message-source panels share one starting state; the advanced settings and the
// difficult characters each have their own.
void UIManager::takeFadingGroups(const StandardLayoutDefinition& layout) {
    const FadingGroupStart details = layout.detailsGroupStart;
    const FadingGroupStart advanced = layout.advanceGroupStart;
    advanceSettingsCanvasGroup =
        new FadingGroup(advanceSettingsPanel, advanced.opacity, advanced.interactive);
    autoTrainerSettingsCanvasGroup =
        new FadingGroup(autoTrainerSettingsPanel, details.opacity, details.interactive);
    instructionalSettingsCanvasGroup =
        new FadingGroup(instructionalSettingsPanel, details.opacity, details.interactive);
    customSettingsCanvasGroup = new FadingGroup(customSettingsPanel, details.opacity, details.interactive);
    const FadingGroupStart difficult = layout.diffCharGroupStart;
    DiffCharCanvasGroup = new FadingGroup(layout.diffCharGroup, difficult.opacity, difficult.interactive);
}

// Stores both offset corners of each sliding panel, because a placement needs the pair to restore
// position and size together. The check log's open placement is not measured here; it comes from
// the layout.
void UIManager::recordHiddenPlacements() {
    instructionalSettingsPanelOffsetMin = instructionalSettingsPanel->offsetMin();
    instructionalSettingsPanelOffsetMax = instructionalSettingsPanel->offsetMax();
    customSettingsPanelOffsetMin = customSettingsPanel->offsetMin();
    customSettingsPanelOffsetMax = customSettingsPanel->offsetMax();
    autoTrainerSettingsPanelOffsetMin = autoTrainerSettingsPanel->offsetMin();
    autoTrainerSettingsPanelOffsetMax = autoTrainerSettingsPanel->offsetMax();
    menuPanelOffsetMin = menuPanel->offsetMin();
    menuPanelOffsetMax = menuPanel->offsetMax();
    checkLogPanelOffsetMin = checkLogPanel->offsetMin();
    checkLogPanelOffsetMax = checkLogPanel->offsetMax();
    calibratePanelOffsetMin = calibrationScreen->offsetMin();
    calibratePanelOffsetMax = calibrationScreen->offsetMax();
    popupPanelOffsetMin = popupPanel->offsetMin();
    popupPanelOffsetMax = popupPanel->offsetMax();
    keyboardPanelOffsetMin = keyboardPanel->offsetMin();
    keyboardPanelOffsetMax = keyboardPanel->offsetMax();
}

// Sets the opening state in a fixed order: controls that belong to a running exercise are hidden,
// the lists are started, the panels are put in place, and only then does the menu open.
void UIManager::start() {
    setShown(MenuBtn, false);
    setShown(CheckLogNextBtn, false);
    // This starts a timed task, so the list may still be empty when the lines below run.
    InitFileList(kInstructionalFile);
    setShown(conversationLamp, false);
    BuildProSignPanel();
    // The zero-length fades come before the details panel fades in, so that the panel of the
    // chosen message source ends visible.
    fadeOutAtOnce(advanceSettingsCanvasGroup);
    setDetailsPanel();
    HideCalibrationPanel();
    HidePopupPanel();
    setShown(bigEyesPanel, false);
    setShown(binoBtn, false);
    // isMenuOn begins as false, so this first toggle opens the menu. Calling it twice here would
    // close it again.
    ToggleMenu();
    showCalibratedTimes();
    // A speed or delay typed and left is kept when the window closes; the check log follows the
    // window's type as it is resized.
    m_checkLogHeightAtBaseType = checkLogPanelShown.offsetMax.y() - checkLogPanelShown.offsetMin.y();
    // The window is reached through the menu panel, so without one there is nothing to watch and
    // the check log keeps the height from the layout.
    if (menuPanel && menuPanel->window()) {
        menuPanel->window()->installEventFilter(this);
        // Fits the check log once by hand, since a resize that happened before the filter was
        // installed is not reported again.
        fitCheckLogToType(menuPanel->window()->size());
    }
}

// Moves only the upper y offset and keeps the lower one, so the panel grows from a fixed edge.
// With a base height of 200, a lower offset of 40 and a type scale of 1.25, the height becomes 250
// and the upper offset 290. Starting from the base height each time, not from the last result,
// keeps rounding from adding up over many resizes.
void UIManager::fitCheckLogToType(QSize window) {
    SlidingPanel::Placement fitted = checkLogPanelShown;
    fitted.offsetMax.setY(fitted.offsetMin.y() +
                          std::round(m_checkLogHeightAtBaseType * MorselightStyle::typeScaleFor(window)));
    // Many resizes leave the rounded height as it was, and then the panel need not be touched.
    if (fitted == checkLogPanelShown)
        return;
    // Has to be read before checkLogPanelShown is replaced, because the panel is compared with the
    // old open placement. A panel that is hidden or part-way through a slide does not match and is
    // left where it is; only the stored placement changes.
    const bool shownNow = checkLogPanel && checkLogPanel->placement() == checkLogPanelShown;
    checkLogPanelShown = fitted;
    if (shownNow)
        checkLogPanel->setPlacement(fitted);
}

void UIManager::bindButtons() {
    connect(transmit, &QPushButton::clicked, this, &UIManager::TransmitButtonClicked);
    connect(transmitContinous, &QPushButton::clicked, this, &UIManager::TransmitContinuousButtonClicked);
    connect(CheckLogBtn, &QPushButton::clicked, this, &UIManager::CheckLogClicked);
    // Enter in the check log checks the copy, but only when the button itself could.
    connect(checkLogEntryInput, &QLineEdit::returnPressed, this, [this] {
        if (CheckLogBtn->isVisible() && CheckLogBtn->isEnabled())
            CheckLogClicked();
    });
    connect(DoubleFlashBtn, &QPushButton::clicked, this, &UIManager::DoubleFlashClicked);
    connect(MenuBtn, &QPushButton::clicked, this, &UIManager::CheckLogMenuBtnClicked);
    connect(CheckLogReplayBtn, &QPushButton::clicked, this, &UIManager::CheckLogReplayBtnClicked);
    connect(CheckLogNextBtn, &QPushButton::clicked, this, &UIManager::CheckLogNextBtnClicked);
    connect(binoBtn, &QPushButton::clicked, this, &UIManager::BinoButtonClicked);
    connect(calibrateDotBtn, &QPushButton::clicked, this, [this] { Calibrate(QStringLiteral("Dot")); });
    connect(calibrateDashBtn, &QPushButton::clicked, this, [this] { Calibrate(QStringLiteral("Dash")); });
    connect(advanceSettingsBtn, &QPushButton::clicked, this, &UIManager::toggleAdvanceSettings);
    connect(resetBtn, &QPushButton::clicked, this, &UIManager::ShowPopupScreen);
    connect(switchMonitorBtn, &QPushButton::clicked, this, &UIManager::SwitchMonitor);
    // textEdited reports the student's typing only. Text written by the program, such as a graded
    // copy, does not call the handler, as it would with textChanged.
    connect(checkLogEntryInput, &QLineEdit::textEdited, this, &UIManager::CheckLogValueChange);
    // QLineEdit has no signal for a mouse press, so eventFilter() picks it up.
    checkLogEntryInput->installEventFilter(this);
}

// Combo boxes report every change of index, including one made by the program, so filling a
// control from stored settings also runs its handler unless signals are blocked.
void UIManager::bindSettings() {
    bindKindSwitches();
    // Adapts handlers without parameters to a signal that carries an index. The member pointer is
    // captured by value because the connection outlives this function.
    const auto onIndex = [this](QComboBox* dropdown, void (UIManager::*handler)()) {
        connect(dropdown, &QComboBox::currentIndexChanged, this, [this, handler] { (this->*handler)(); });
    };
    // One lambda holds both calls so that the training mode is set before the details panel is
    // chosen; two separate connections would hide that dependence.
    connect(trainingModeDropdown, &QComboBox::currentIndexChanged, this, [this] {
        SetTrainingMode();
        setDetailsPanel();
    });
    onIndex(backgroundSelection, &UIManager::SetBackgroundSelection);
    onIndex(autoTrainerLevel, &UIManager::SetAutoTrainerLevel);
    onIndex(conversationModeType, &UIManager::SetConversationModeType);
    onIndex(numOfWords, &UIManager::SetNumOfWords);
    onIndex(numOfCharsWord, &UIManager::SetNumOfCharWord);
    onIndex(newCharFrequency, &UIManager::SetNewCharFrequency);
    onIndex(diffCharFrequency, &UIManager::SetDifficultCharFrequency);
    onIndex(charSpacingIncrease, &UIManager::SetCharSpacingIncrease);
    onIndex(wordSpacingIncrease, &UIManager::SetWordSpacingIncrease);
    onIndex(transmitLightDistance, &UIManager::SetTransmitLightDistance);
    // Connected directly, unlike the others, because this handler takes the new index as its
    // argument.
    connect(instructionalListDropDown, &QComboBox::currentIndexChanged, this,
            &UIManager::SetSelectedInstructionalText);
    // editingFinished waits for Enter or loss of focus, so a half-typed number is not applied:
    // typing 15 does not set a speed of 1 on the way.
    connect(WPM, &QLineEdit::editingFinished, this, [this] { SetWPM(WPM->text()); });
    connect(tcDelay, &QLineEdit::editingFinished, this, [this] { SetTCDealy(tcDelay->text()); });
    // textChanged applies the text at each keystroke and also when the program sets it, so the
    // handler may run again if it rewrites the field.
    connect(customTextInput, &QLineEdit::textChanged, this, &UIManager::SetCustomText);
    hideNewChar->valueChanged.subscribe([this](bool on) { HideNewCharValueChanged(on); });
    ShowXmitLight->valueChanged.subscribe([this](bool on) { ShowXmitLightValueChanged(on); });
    UseDoubleFlash->valueChanged.subscribe([this](bool) { toggleDoubleFlashMode(); });
    UseAssessMode->valueChanged.subscribe([this](bool) { toggleAssessMode(); });
}

// The three kinds behave as one group: switching one on switches the others off, and the
// kind that is on stays on when pressed again, so that one kind is always chosen.
void UIManager::bindKindSwitches() {
    // The pointer of each switch is captured by value, so one handler can tell which of the three
    // has changed.
    for (ToggleSwitch* kind : {practiceRecvMode.data(), practiceXmitMode.data(), conversationMode.data()})
        kind->valueChanged.subscribe([this, kind](bool on) { onKindSwitched(kind, on); });
}

// Runs for a change to any of the three switches. If receiving is on and conversation is pressed,
// conversation arrives with on set, receiving is switched off, and SetGameMode() runs once. The
// flag makes calls caused by setIsOn() return at once; without it, switching receiving off would
// be handled as another choice.
void UIManager::onKindSwitched(ToggleSwitch* kind, bool on) {
    if (m_settingKind)
        return;
    m_settingKind = true;
    const QList<ToggleSwitch*> kinds = {practiceRecvMode, practiceXmitMode, conversationMode};
    if (on) {
        for (ToggleSwitch* other : kinds) {
            if (other != kind && other->isOn())
                other->setIsOn(false);
        }
    } else if (std::none_of(kinds.begin(), kinds.end(), [](ToggleSwitch* k) { return k->isOn(); })) {
        // Reached when the chosen kind was pressed again and nothing is left on: it is switched
        // back on. If another kind is still on, nothing needs to be restored.
        kind->setIsOn(true);
    }
    // Cleared before SetGameMode(), when the switches have settled, so the handler reads a
    // finished choice and not the state in between.
    m_settingKind = false;
    SetGameMode();
}

bool UIManager::eventFilter(QObject* watched, QEvent* event) {
    // The type first: the field sends events while it is being destroyed, and the typed
    // pointer must not be read then.
    if (event->type() == QEvent::MouseButtonPress && watched == checkLogEntryInput)
        CheckLogEntryTextClicked();
    // Closing the window need not take the focus from a field first, so editingFinished may not
    // come and a number just typed would be lost.
    if (event->type() == QEvent::Close && menuPanel && watched == menuPanel->window())
        commitTypedNumbers();
    // The cast is valid because the type has been checked, and the event carries the new size of
    // the window.
    if (event->type() == QEvent::Resize && menuPanel && watched == menuPanel->window())
        fitCheckLogToType(static_cast<QResizeEvent*>(event)->size());
    // The events are only observed: the base class decides the result, so the field and the window
    // still handle them.
    return SceneObject::eventFilter(watched, event);
}

// Does nothing until there is an exercise controller to ask. Each field is checked on its own, so
// a layout with only one of them still shows that time.
void UIManager::showCalibratedTimes() {
    if (!game())
        return;
    if (UIDotTime)
        UIDotTime->setText(calibrationTimeText(game()->UserDotTime()));
    if (UIDashTime)
        UIDashTime->setText(calibrationTimeText(game()->UserDashTime()));
}

// Delegates to the calibration screen, so the settings fields and that screen write a time in the
// same form.
QString UIManager::calibrationTimeText(float seconds) {
    return CalibrateScreen::timeText(seconds);
}
