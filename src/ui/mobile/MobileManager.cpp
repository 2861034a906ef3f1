/*
 * Moves the touch layout's screens in and out and wires their controls. A screen is open when
 * stretched to fill and closed when back at the offsets recorded in the constructor, so that
 * recording has to precede the first move. Opening a settings screen or the transmit screen first
 * runs HideAllScreens, which leaves the menu where it is. Signals meant for the shared logic reach
 * UIManager or GameManager through their instance pointers, looked up when the signal arrives, and
 * are dropped while there is none. The two switch subscriptions start in start() and end in the
 * destructor.
 */
#include "ui/mobile/MobileManager.h"

#include "exercise/GameManager.h"
#include "ui/keyboard/KeyboardMgr.h"
#include "ui/layout/GradeByControl.h"
#include "ui/layout/GradingNote.h"
#include "ui/mobile/MobileControlsSync.h"
#include "ui/mobile/MobileLayoutDefinition.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/ExchangeLog.h"
#include "ui/widgets/NextLevelOffer.h"
#include "ui/widgets/SlidingPanel.h"
#include "ui/widgets/TextEntryField.h"
#include "ui/widgets/TimingStrip.h"
#include "ui/widgets/ToggleSwitch.h"
#include "ui/widgets/TouchKeyArea.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

// The style draws a screen's backdrop while this property holds.
const char* const kImageShownProperty = "imageShown";

void setShown(QWidget* widget, bool shown) {
    if (widget)
        widget->setVisible(shown);
}

void showImage(QWidget* widget, bool shown) {
    if (!widget)
        return;
    widget->setProperty(kImageShownProperty, shown);
    // Qt does not re-evaluate style rules when a dynamic property changes. Unpolishing and
    // polishing makes the style look at the property again, and update() then repaints; without
    // them the old backdrop would stay on screen.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

// A notification of the control that runs a handler of the standard layout controller, which
// serves both layouts.
template <typename Control, typename Notification>
void forward(Control* control, Notification notification, QObject* context, void (UIManager::*handler)()) {
    if (!control)
        return;
    // The handler is kept as a member pointer and UIManager::instance is read at each signal, so
    // the controller may be created after this binding or be replaced. With `context` as receiver,
    // Qt drops the connection when that object is destroyed.
    QObject::connect(control, notification, context, [handler] {
        if (UIManager::instance)
            (UIManager::instance->*handler)();
    });
}

// The presses of the check-log and transmit buttons go to the shared handlers.
void forwardTo(QPushButton* button, QObject* context, void (UIManager::*handler)()) {
    forward(button, &QPushButton::clicked, context, handler);
}

// The dropdowns whose handlers both layouts share, or that the touch layout hands on to them.
void forwardChoiceTo(QComboBox* dropdown, QObject* context, void (UIManager::*handler)()) {
    // currentIndexChanged also fires when code changes the index, not just on the student's
    // choice, so filling a dropdown runs its handler unless the signals are blocked. Choosing the
    // option already selected fires nothing.
    forward(dropdown, &QComboBox::currentIndexChanged, context, handler);
}

bool isFlashlight(Background background) {
    return background == Background::FLASHLIGHT1 || background == Background::FLASHLIGHT2;
}

} // namespace

// The initialisers copy the layout's pointers into members, and the body then works on those
// members. Most of them are QPointers, which turn null when their widget is destroyed, hence the
// null checks throughout the methods.
MobileManager::MobileManager(const MobileLayoutDefinition& layout)
    : SceneObject(QStringLiteral("MobileManager"))
    , mobileMenuPanel(layout.mobileMenuPanel)
    , lvlCharPanel(layout.lvlCharScreen.panel)
    , wpmScreenPanel(layout.wpmScreen.panel)
    , displaySettingsPanel(layout.displaySettingsScreen.panel)
    , spcSettingsPanel(layout.spcSettingsScreen.panel)
    , diffCharPanel(layout.diffCharScreen.panel)
    , modePanel(layout.modeScreen.panel)
    , prosignsPanel(layout.prosignsScreen.panel)
    , settingsPanel(layout.settingsScreen.panel)
    , resetConfirmPanel(layout.resetConfirmPanel)
    , customTextPanel(layout.customTextPanel)
    , lvlCharSplashPanel(layout.lvlCharSplashPanel)
    , wpmText(layout.wpmText)
    , LightDistText(layout.LightDistText)
    , ModeText(layout.ModeText)
    , LvlCharText(layout.LvlCharText)
    , WordsLengthText(layout.WordsLengthText)
    , NewCharPctText(layout.NewCharPctText)
    , DiffCharFreqText(layout.DiffCharFreqText)
    , CharSpcText(layout.CharSpcText)
    , WordSpcText(layout.WordSpcText)
    , TransDelText(layout.TransDelText)
    , wpmInput(layout.wpmInput)
    , effectiveSpeedText(layout.effectiveSpeedText)
    , transDelInput(layout.transDelInput)
    , diffCharListPanel(layout.diffCharListPanel)
    , prosignsListPanel(layout.prosignsListPanel)
    , diffCharTemplate(layout.diffCharTemplate)
    , prosignTemplate(layout.prosignTemplate)
    , transmitBtn(layout.transmitBtn)
    , trainingModeMobileDropdown(layout.trainingModeMobileDropdown)
    , kochLvlDropdown(layout.kochLvlDropdown)
    , numWordsDropdown(layout.numWordsDropdown)
    , charWordDropdown(layout.charWordDropdown)
    , newCharFreqDropdown(layout.newCharFreqDropdown)
    , diffCharFreqDropdown(layout.diffCharFreqDropdown)
    , charSpcIncDropdown(layout.charSpcIncDropdown)
    , wordSpcIncDropdown(layout.wordSpcIncDropdown)
    , transLightDistDropdown(layout.transLightDistDropdown)
    , lightOptionsDropdown(layout.lightOptionsDropdown)
    , hideNewCharTs(layout.hideNewCharTs)
    , assessModeTS(layout.assessModeTS)
    , lastAssessmentGO(layout.lastAssessmentGO)
    , lastWpmTxt(layout.lastWpmTxt)
    , lastLvlTxt(layout.lastLvlTxt)
    , lastNumWordsTxt(layout.lastNumWordsTxt)
    , lastScoreTxt(layout.lastScoreTxt)
    , lastCsTxt(layout.lastCsTxt)
    , transScreenGO(layout.transScreenGO)
    , transScreenWindowGO(layout.transScreenWindowGO)
    , transScreenBodyGO(layout.transScreenBodyGO)
    , xmitHeaderText(layout.xmitHeaderText)
    , xmitMenuBtn(layout.xmitMenuBtn)
    , xmitKeyArea(layout.xmitKeyArea)
    , keyboardPanel(layout.keyboardPanel)
    , checkLogPanel(layout.checkLogPanel)
    , checkLogEntryInput(layout.checkLogEntryInput)
    , checkLogInputPlaceholder(layout.checkLogInputPlaceholder)
    , morseCodeMessage(layout.morseCodeMessage)
    , checkLogPercent(layout.checkLogPercent)
    , nextLevelOffer(layout.nextLevelOffer)
    , gradingNote(layout.gradingNote)
    , timingStrip(layout.timingStrip)
    , exchangeLog(layout.exchangeLog)
    , CheckLogBtn(layout.CheckLogBtn)
    , CheckLogReplayBtn(layout.CheckLogReplayBtn)
    , CheckLogNextBtn(layout.CheckLogNextBtn)
    , checkLogBtnGO(layout.checkLogBtnGO)
    , checkLogInput(layout.checkLogInput)
    , replayXmitBtnGO(layout.replayXmitBtnGO)
    , nextXmitBtnGO(layout.nextXmitBtnGO)
    , doubleFlashBtn(layout.doubleFlashBtn)
    , checkLogAnswerBox(layout.checkLogAnswerBox) {
    claimInstance(this);
    // Has to run before any screen is stretched: a placement read later could be the open one, and
    // hiding that screen would then leave it filling the view.
    recordHiddenPlacements();
    showTransScreenImages(false);
    bindButtons(layout);
    bindScreenButtons(layout);
    bindSettingHandlers(layout);
    bindExerciseControls(layout);
    GradeByControl::bind(layout.gradeByAlignmentTS);
    m_controlsSync = std::make_unique<MobileControlsSync>(*this);
    MobileSettingsControls::supplyBy(m_controlsSync.get());

    // The layout is const, so its keyboard definition is copied before the two callbacks are
    // added.
    KeyboardLayoutDefinition keyboard = layout.keyboard;
    // Reads diffCharItems at the time of the call, so a list rebuilt after construction is the one
    // the keyboard gets.
    keyboard.characters = [this] { return diffCharItems; };
    keyboard.showPanel = [this](bool shown) { showKeyboardPanel(shown); };
    m_keyboard = new KeyboardMgr(keyboard, this);
}

MobileManager::~MobileManager() {
    // Withdrawn while the object still exists: m_controlsSync is freed after this body ends, and
    // the registration would otherwise keep a dangling pointer.
    MobileSettingsControls::withdraw(m_controlsSync.get());
    // The subscribed lambda holds a bare `this` and is not a Qt connection that ends with the
    // receiver, so it is removed by its handle. If the switch was destroyed first, the QPointer is
    // null and there is nothing left to remove.
    if (hideNewCharTs)
        hideNewCharTs->valueChanged.unsubscribe(m_hideNewCharHandle);
    if (assessModeTS)
        assessModeTS->valueChanged.unsubscribe(m_assessModeHandle);
    releaseInstance(this);
}

// Where the layout placed each screen is where it goes back to when hidden.
void MobileManager::recordHiddenPlacements() {
    // A screen absent from the layout keeps offsets of (0, 0). They are not applied, because
    // place() skips a null screen as well.
    const auto record = [](const SlidingPanel* screen, QPointF& offsetMin, QPointF& offsetMax) {
        if (!screen)
            return;
        offsetMin = screen->offsetMin();
        offsetMax = screen->offsetMax();
    };
    record(mobileMenuPanel, mobileMenuPanelOffsetMin, mobileMenuPanelOffsetMax);
    record(lvlCharPanel, lvlCharPanelOffsetMin, lvlCharPanelOffsetMax);
    record(wpmScreenPanel, wpmScreenPanelOffsetMin, wpmScreenPanelOffsetMax);
    record(displaySettingsPanel, displaySettingsPanelOffsetMin, displaySettingsPanelOffsetMax);
    record(spcSettingsPanel, spcSettingsPanelOffsetMin, spcSettingsPanelOffsetMax);
    // The offsets of diffCharPanel and modePanel have "Screen" in their names, unlike the panels
    // themselves; HideDiffCharPanel and HideModeSettingsPanel read these same pairs.
    record(diffCharPanel, diffCharScreenPanelOffsetMin, diffCharScreenPanelOffsetMax);
    record(modePanel, modeScreenPanelOffsetMin, modeScreenPanelOffsetMax);
    record(prosignsPanel, prosignsPanelOffsetMin, prosignsPanelOffsetMax);
    record(settingsPanel, settingsPanelOffsetMin, settingsPanelOffsetMax);
    record(transScreenGO, transScreenOffsetMin, transScreenOffsetMax);
}

void MobileManager::bindButtons(const MobileLayoutDefinition& layout) {
    forwardTo(layout.transmitBtn, this, &UIManager::TransmitButtonClicked);
    forwardTo(layout.CheckLogBtn, this, &UIManager::CheckLogClicked);
    // Enter in the entry field counts as a press of the check button, but just while that button
    // could be pressed. isVisible() is also false when a parent is hidden, so Enter does nothing
    // while the button's surroundings are closed.
    connect(layout.checkLogEntryInput, &QLineEdit::returnPressed, this, [button = layout.CheckLogBtn] {
        if (button->isVisible() && button->isEnabled() && UIManager::instance)
            UIManager::instance->CheckLogClicked();
    });
    forwardTo(layout.CheckLogReplayBtn, this, &UIManager::CheckLogReplayBtnClicked);
    forwardTo(layout.CheckLogNextBtn, this, &UIManager::CheckLogNextBtnClicked);
    // Taken from the layout rather than from the member of the same name, which is held as a plain
    // QWidget and has no clicked signal.
    forwardTo(layout.doubleFlashBtn, this, &UIManager::DoubleFlashClicked);
    connect(xmitMenuBtn, &QPushButton::clicked, this, &MobileManager::XmitPanelMenuBtnClicked);
    forwardChoiceTo(charSpcIncDropdown, this, &UIManager::SetCharSpacingIncrease);
    forwardChoiceTo(wordSpcIncDropdown, this, &UIManager::SetWordSpacingIncrease);
    forwardChoiceTo(lightOptionsDropdown, this, &UIManager::SetBackgroundSelection);
    forwardChoiceTo(transLightDistDropdown, this, &UIManager::SetTransmitLightDistance);
}

void MobileManager::bindScreenButtons(const MobileLayoutDefinition& layout) {
    using Operation = void (MobileManager::*)();
    // Pairs a screen's open and back buttons with the methods they run. The reference into the
    // layout is used during this call alone; the connections keep the button and the method, not
    // the table.
    struct Binding {
        const MobileLayoutDefinition::SettingsScreen& screen;
        Operation show;
        Operation hide;
    };
    // A further settings screen needs a row here, a record() line in recordHiddenPlacements and
    // its hide call in HideAllScreens. Without the last, it would stay stretched when another
    // screen opens.
    const Binding bindings[] = {
        {layout.lvlCharScreen, &MobileManager::ShowLvlCharPanel, &MobileManager::HideLvlCharPanel},
        {layout.wpmScreen, &MobileManager::ShowWpmPanel, &MobileManager::HideWpmPanel},
        {layout.displaySettingsScreen, &MobileManager::ShowDisplaySettingsPanel,
         &MobileManager::HideDisplaySettingsPanel},
        {layout.spcSettingsScreen, &MobileManager::ShowSpcSettingsPanel,
         &MobileManager::HideSpcSettingsPanel},
        {layout.diffCharScreen, &MobileManager::ShowDiffCharPanel, &MobileManager::HideDiffCharPanel},
        {layout.modeScreen, &MobileManager::ShowModeSettingsPanel, &MobileManager::HideModeSettingsPanel},
        {layout.prosignsScreen, &MobileManager::ShowProsignsPanel, &MobileManager::HideProsignsPanel},
        {layout.settingsScreen, &MobileManager::ShowSettingsPanel, &MobileManager::HideSettingsPanel},
    };
    for (const Binding& binding : bindings) {
        if (binding.screen.openButton)
            connect(binding.screen.openButton, &QPushButton::clicked, this, binding.show);
        if (binding.screen.backButton)
            connect(binding.screen.backButton, &QPushButton::clicked, this, binding.hide);
    }
    if (layout.resetBtn)
        connect(layout.resetBtn, &QPushButton::clicked, this, &MobileManager::ShowResetConfirm);
    if (layout.resetCancelBtn)
        connect(layout.resetCancelBtn, &QPushButton::clicked, this, &MobileManager::HideResetConfirm);
    if (layout.resetConfirmBtn)
        connect(layout.resetConfirmBtn, &QPushButton::clicked, this, &MobileManager::ResetToDefaults);
}

void MobileManager::start() {
    // Subscribed here and not in the constructor, so a switch set before start() triggers neither
    // handler and causes no save from here. The handles are kept for the destructor.
    if (hideNewCharTs)
        m_hideNewCharHandle =
            hideNewCharTs->valueChanged.subscribe([this](bool value) { HideNewCharValueChanged(value); });
    if (assessModeTS)
        m_assessModeHandle =
            assessModeTS->valueChanged.subscribe([this](bool value) { AssessModeValueChanged(value); });
    BuildProSignPanel();
}

void MobileManager::stretch(SlidingPanel* screen) {
    if (screen)
        screen->setPlacement(SlidingPanel::filling());
}

// The counterpart of stretch(): puts a screen back at the offsets recorded for it. Repeating it
// changes nothing, which lets HideAllScreens run over screens that are already hidden.
void MobileManager::place(SlidingPanel* screen, QPointF offsetMin, QPointF offsetMax) {
    if (screen)
        screen->setPlacement({offsetMin, offsetMax});
}

// Hiding comes first because HideAllScreens also puts `screen` itself back; in the reverse order
// the screen would close again at once. With a null screen the others still close and none opens.
void MobileManager::showScreen(SlidingPanel* screen) {
    HideAllScreens();
    stretch(screen);
}

void MobileManager::ShowMobileMenuScreen() {
    HideAllScreens();
    stretch(mobileMenuPanel);
}

// HideAllScreens does not call this, so the menu stays stretched under an open settings screen and
// reappears when that screen goes back. Whoever wants the menu gone has to call it separately.
void MobileManager::HideMobileMenuScreen() {
    place(mobileMenuPanel, mobileMenuPanelOffsetMin, mobileMenuPanelOffsetMax);
}

void MobileManager::HideAllScreens() {
    HideLvlCharPanel();
    HideWpmPanel();
    HideDisplaySettingsPanel();
    HideSpcSettingsPanel();
    HideDiffCharPanel();
    HideModeSettingsPanel();
    HideProsignsPanel();
    // The check log is closed through the shared controller rather than by moving a panel here,
    // and stays as it is while no UIManager exists.
    if (UIManager::instance)
        UIManager::instance->HideCheckLogPanel();
    HideSettingsPanel();
    // Also turns off the transmit screen's images and the keyboard panel, so a caller that wants
    // either has to turn it on after HideAllScreens.
    HideTransScreenBody();
    HideCalibrationPanel();
}

void MobileManager::ShowLvlCharPanel() {
    showScreen(lvlCharPanel);
}

void MobileManager::HideLvlCharPanel() {
    place(lvlCharPanel, lvlCharPanelOffsetMin, lvlCharPanelOffsetMax);
}

void MobileManager::ShowWpmPanel() {
    showScreen(wpmScreenPanel);
}

void MobileManager::HideWpmPanel() {
    place(wpmScreenPanel, wpmScreenPanelOffsetMin, wpmScreenPanelOffsetMax);
}

void MobileManager::ShowDisplaySettingsPanel() {
    showScreen(displaySettingsPanel);
}

void MobileManager::HideDisplaySettingsPanel() {
    place(displaySettingsPanel, displaySettingsPanelOffsetMin, displaySettingsPanelOffsetMax);
}

void MobileManager::ShowSpcSettingsPanel() {
    showScreen(spcSettingsPanel);
}

void MobileManager::HideSpcSettingsPanel() {
    place(spcSettingsPanel, spcSettingsPanelOffsetMin, spcSettingsPanelOffsetMax);
}

void MobileManager::ShowDiffCharPanel() {
    showScreen(diffCharPanel);
}

void MobileManager::HideDiffCharPanel() {
    place(diffCharPanel, diffCharScreenPanelOffsetMin, diffCharScreenPanelOffsetMax);
}

void MobileManager::ShowModeSettingsPanel() {
    showScreen(modePanel);
}

void MobileManager::HideModeSettingsPanel() {
    place(modePanel, modeScreenPanelOffsetMin, modeScreenPanelOffsetMax);
}

void MobileManager::ShowProsignsPanel() {
    showScreen(prosignsPanel);
}

void MobileManager::HideProsignsPanel() {
    place(prosignsPanel, prosignsPanelOffsetMin, prosignsPanelOffsetMax);
}

void MobileManager::ShowSettingsPanel() {
    showScreen(settingsPanel);
}

void MobileManager::HideSettingsPanel() {
    place(settingsPanel, settingsPanelOffsetMin, settingsPanelOffsetMax);
}

// The question is shown by visibility, not by placement, and no screen is hidden for it. raise()
// lifts it above its sibling widgets, which might otherwise cover it.
void MobileManager::ShowResetConfirm() {
    if (!resetConfirmPanel)
        return;
    resetConfirmPanel->show();
    resetConfirmPanel->raise();
}

void MobileManager::HideResetConfirm() {
    setShown(resetConfirmPanel, false);
}

void MobileManager::ShowXmitPanel() {
    const GameManager* game = GameManager::instance;
    // Without a GameManager this is false, so the header reads "Custom Text", as it does for any
    // training mode other than AUTO_TRAINER.
    const bool autoTrainer = game && game->data.trainingMode == TrainingModes::AUTO_TRAINER;
    if (xmitHeaderText)
        xmitHeaderText->setText(autoTrainer ? QStringLiteral("Auto Trainer") : QStringLiteral("Custom Text"));
    // Has to come before the flashlight check below, since it switches the images on. For
    // FLASHLIGHT1, for example, they go on here and off again at the end; the other way round the
    // backdrop would cover the scene.
    ShowTransScreenBody();
    if (xmitKeyArea && game)
        xmitKeyArea->setHintShown(game->gameMode == GameModes::PRACTICE_XMIT ||
                                  game->gameMode == GameModes::CONVERSATION);
    // The flashlight scenes show through the whole screen.
    if (game && isFlashlight(game->BackgroundEnvironment()))
        showTransScreenImages(false);
}

void MobileManager::ShowTransScreenBody() {
    HideAllScreens();
    stretch(transScreenGO);
    showTransScreenImages(true);
}

// Undoes ShowTransScreenBody and closes the keyboard panel too. As ShowTransScreenBody reaches
// this through HideAllScreens, the transmit screen opens with the keyboard hidden.
void MobileManager::HideTransScreenBody() {
    showTransScreenImages(false);
    place(transScreenGO, transScreenOffsetMin, transScreenOffsetMax);
    showKeyboardPanel(false);
}

// The property on transScreenGO answers for all three widgets, because showTransScreenImages sets
// them together. Without that screen the answer is false.
bool MobileManager::transScreenImagesShown() const {
    return transScreenGO && transScreenGO->property(kImageShownProperty).toBool();
}

void MobileManager::showTransScreenImages(bool shown) {
    // The cast gives the list one element type: transScreenGO is a SlidingPanel, the other two are
    // plain QWidgets. Null entries are skipped by showImage.
    for (QWidget* image :
         {static_cast<QWidget*>(transScreenGO.data()), transScreenBodyGO.data(), transScreenWindowGO.data()})
        showImage(image, shown);
}

void MobileManager::showKeyboardPanel(bool shown) {
    setShown(keyboardPanel, shown);
}

void MobileManager::XmitPanelMenuBtnClicked() {
    // With no subscriber the press is ignored and the transmit screen stays, since hiding it would
    // leave nobody to bring up what follows.
    if (!MenuButtonClickEvent.hasSubscribers())
        return;
    MenuButtonClickEvent.raise();
    // Runs after the subscribers have returned, so the transmit screen ends up hidden even if one
    // of them opened it again.
    HideTransScreenBody();
}

// Reads the switch itself, not the copy in GameManager::assessModeOn. A layout without the switch
// counts as off.
bool MobileManager::MobileAssessModeOn() const {
    return assessModeTS && assessModeTS->isOn();
}

// The new value is not used here: the change just triggers a save, and nothing is saved without a
// GameManager.
void MobileManager::HideNewCharValueChanged(bool) {
    if (GameManager::instance)
        GameManager::instance->SavePlayerPrefs();
}

void MobileManager::AssessModeValueChanged(bool value) {
    if (!GameManager::instance)
        return;
    // Set before saving, so that the save finds the new value in place.
    GameManager::instance->assessModeOn = value;
    GameManager::instance->SavePlayerPrefs();
}
