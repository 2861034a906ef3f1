#include "ui/standard/UIManager.h"

#include "content/Utils.h"
#include "exercise/GameManager.h"
#include "exercise/PersistentDataManager.h"
#include "exercise/PlayerData.h"
#include "keying/CalibrateScreen.h"
#include "morse/MorseCharacter.h"
#include "platform/Awaitables.h"
#include "platform/LogCategories.h"
#include "platform/Platform.h"
#include "ui/layout/BackgroundOptionNames.h"
#include "ui/layout/LayoutManager.h"
#include "ui/mobile/MobileManager.h"
#include "ui/standard/SettingControls.h"
#include "ui/standard/StandardLayoutDefinition.h"
#include "ui/widgets/FadingGroup.h"
#include "ui/widgets/ListData.h"
#include "ui/widgets/PopupScreen.h"
#include "ui/widgets/TextEntryField.h"
#include "ui/widgets/TimedHint.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSettings>
#include <QSignalBlocker>
#include <QWindow>
#include <algorithm>

namespace {

const QString kInstructionalFile = QStringLiteral("InstructionalText.txt");
const QString kProSignsFile = QStringLiteral("ProSigns.txt");
// Entries per row of the procedural-sign and difficult-character lists.
constexpr int kListColumns = 2;

constexpr double kAdvancedFadeInSeconds = 0.3;
constexpr double kAdvancedFadeOutSeconds = 0.2;
constexpr double kDetailsFadeInSeconds = 0.2;

bool isMobileLayout() {
    return LayoutManager::instance && LayoutManager::instance->currentLayout() == LayoutModes::MOBILE;
}

GameManager* game() {
    return GameManager::instance;
}

void setShown(QWidget* widget, bool shown) {
    if (widget)
        widget->setVisible(shown);
}

void saveSettings() {
    if (GameManager::instance)
        GameManager::instance->SavePlayerPrefs();
}

// The option chosen in one of the dropdowns of one shape, taken into the controller; false when
// there is no controller or the option's text is not a number.
bool takeChosenOption(const UIManager& ui, QPointer<QComboBox> UIManager::*dropdown) {
    return game() && SettingControls::takeChosenOption(SettingControls::dropdown(dropdown), ui, game());
}

QString selectedText(const QComboBox* dropdown) {
    return dropdown ? dropdown->currentText() : QString();
}

int selectedIndex(const QComboBox* dropdown) {
    return dropdown ? dropdown->currentIndex() : -1;
}

std::optional<int> integerOf(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<int> wholeNumberIn(const QString& text, int lowest, int highest) {
    const std::optional<int> value = integerOf(text);
    if (!value || *value < lowest || *value > highest)
        return std::nullopt;
    return value;
}

void place(SlidingPanel* panel, QPointF offsetMin, QPointF offsetMax) {
    if (panel)
        panel->setPlacement({offsetMin, offsetMax});
}

void show(SlidingPanel* panel) {
    if (panel)
        panel->setPlacement(SlidingPanel::filling());
}

// A panel opened over the menu stays over it when the menu comes back (Alt + M).
void keepAboveTheMenu(SlidingPanel* panel) {
    if (panel && !panel->isHidden())
        panel->raise();
}

void fadeOutAtOnce(FadingGroup* group) {
    if (group)
        group->fade(0.0, 0.0);
}

QString listText(const ToggleSwitch* entry) {
    const auto* data = entry ? entry->findChild<ListData*>() : nullptr;
    return data ? data->GetText() : QString();
}

bool dataFileExists() {
    return QFile::exists(PersistentDataManager::dataFilePath());
}

} // namespace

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
    , m_speedRangeHint(layout.speedRangeHint)
    , m_delayRangeHint(layout.delayRangeHint)
    , m_speedHint(new TimedHint(layout.WPMRangeHint, layout.rangeHintSeconds, this))
    , m_delayHint(new TimedHint(layout.tcDelayRangeHint, layout.rangeHintSeconds, this)) {
    if (claimInstance(this))
        ShownSettings::supplyBy(this);
    // The window opens on the display chosen last, so the next one is counted from there.
    currentMonitor = platform::Platform::current().preferredDisplay();
    if (platform::Platform::current().kind() != platform::PlatformKind::WindowsDesktop)
        setShown(windowsIcons, false);
    takeFadingGroups(layout);
    recordHiddenPlacements();
    popupScreen = new PopupScreen(layout.popupConfirmBtn, layout.popupCancelBtn, layout.popupText, this);
    bindButtons();
    bindSettings();
    connect(layout.exitBtn, &QPushButton::clicked, this, &UIManager::ExitApplication);
    connect(layout.minimizeBtn, &QPushButton::clicked, this, &UIManager::MinimizeApplication);
}

UIManager::~UIManager() {
    ShownSettings::withdraw(this);
    releaseInstance(this);
}

QString UIManager::displayPreferenceKey() {
    return platform::Platform::displayPreferenceKey();
}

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

void UIManager::start() {
    setShown(MenuBtn, false);
    setShown(CheckLogNextBtn, false);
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
    ToggleMenu();
    showCalibratedTimes();
    // A speed or delay typed and left is kept when the window closes.
    if (menuPanel && menuPanel->window())
        menuPanel->window()->installEventFilter(this);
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
    connect(checkLogEntryInput, &QLineEdit::textEdited, this, &UIManager::CheckLogValueChange);
    checkLogEntryInput->installEventFilter(this);
}

void UIManager::bindSettings() {
    bindKindSwitches();
    const auto onIndex = [this](QComboBox* dropdown, void (UIManager::*handler)()) {
        connect(dropdown, &QComboBox::currentIndexChanged, this, [this, handler] { (this->*handler)(); });
    };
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
    connect(instructionalListDropDown, &QComboBox::currentIndexChanged, this,
            &UIManager::SetSelectedInstructionalText);
    connect(WPM, &QLineEdit::editingFinished, this, [this] { SetWPM(WPM->text()); });
    connect(tcDelay, &QLineEdit::editingFinished, this, [this] { SetTCDealy(tcDelay->text()); });
    connect(customTextInput, &QLineEdit::textChanged, this, &UIManager::SetCustomText);
    hideNewChar->valueChanged.subscribe([this](bool on) { HideNewCharValueChanged(on); });
    ShowXmitLight->valueChanged.subscribe([this](bool on) { ShowXmitLightValueChanged(on); });
    UseDoubleFlash->valueChanged.subscribe([this](bool) { toggleDoubleFlashMode(); });
    UseAssessMode->valueChanged.subscribe([this](bool) { toggleAssessMode(); });
}

// The three kinds behave as one group: switching one on switches the others off, and the
// kind that is on stays on when pressed again, so that one kind is always chosen.
void UIManager::bindKindSwitches() {
    for (ToggleSwitch* kind : {practiceRecvMode.data(), practiceXmitMode.data(), conversationMode.data()})
        kind->valueChanged.subscribe([this, kind](bool on) { onKindSwitched(kind, on); });
}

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
        kind->setIsOn(true);
    }
    m_settingKind = false;
    SetGameMode();
}

bool UIManager::eventFilter(QObject* watched, QEvent* event) {
    // The type first: the field sends events while it is being destroyed, and the typed
    // pointer must not be read then.
    if (event->type() == QEvent::MouseButtonPress && watched == checkLogEntryInput)
        CheckLogEntryTextClicked();
    if (event->type() == QEvent::Close && menuPanel && watched == menuPanel->window())
        commitTypedNumbers();
    return SceneObject::eventFilter(watched, event);
}

void UIManager::showCalibratedTimes() {
    if (!game())
        return;
    if (UIDotTime)
        UIDotTime->setText(calibrationTimeText(game()->UserDotTime()));
    if (UIDashTime)
        UIDashTime->setText(calibrationTimeText(game()->UserDashTime()));
}

QString UIManager::calibrationTimeText(float seconds) {
    return CalibrateScreen::timeText(seconds);
}

// ---------------------------------------------------------------------------------------------
// Buttons and the check log

void UIManager::TransmitButtonClicked() {
    SetTransmitLightDistance();
    TransmitButtonClickEvent.raise();
}

void UIManager::TransmitContinuousButtonClicked() {
    TransmitButtonContinuousClickEvent.raise();
}

void UIManager::CheckLogClicked() {
    CheckLogButtonClickEvent.raise();
}

void UIManager::DoubleFlashClicked() {
    DoubleFlashButtonClickEvent.raise();
}

void UIManager::CheckLogMenuBtnClicked() {
    MenuButtonClickEvent.raise();
}

void UIManager::CheckLogReplayBtnClicked() {
    CheckLogReplayButtonClickEvent.raise();
}

void UIManager::CheckLogNextBtnClicked() {
    CheckLogNextButtonClickEvent.raise();
}

void UIManager::BinoButtonClicked() {
    BinoButtonClickEvent.raise();
}

void UIManager::CheckLogEntryTextClicked() {
    if (!CheckLogEntryTextClickEvent.hasSubscribers())
        return;
    const bool doubleFlash = game() && game()->DoubleFlashActive();
    if (!doubleFlash && !isMobileLayout())
        return;
    CheckLogEntryTextClickEvent.raise();
    platform::currentScheduler().start(this, OnFocusCheckLogEntry());
}

// The caret goes after the copy one frame after the press, when the field has placed it where
// the press was; meanwhile the selection that press may make stays invisible.
platform::Task UIManager::OnFocusCheckLogEntry() {
    QPointer<TextEntryField> entry =
        LayoutManager::instance ? LayoutManager::instance->CurLogEntryInput() : nullptr;
    if (!entry)
        co_return;
    const QString text = entry->text();
    if (!text.isEmpty() && !text.endsWith(QLatin1Char(' ')))
        entry->setText(text + QLatin1Char(' '));
    QPalette palette = entry->palette();
    QColor selection = palette.color(QPalette::Highlight);
    selection.setAlphaF(0.0f);
    palette.setColor(QPalette::Highlight, selection);
    entry->setPalette(palette);
    co_await platform::nextFrame();
    if (!entry)
        co_return;
    entry->setCursorPosition(int(entry->text().size()));
    palette = entry->palette();
    selection.setAlphaF(1.0f);
    palette.setColor(QPalette::Highlight, selection);
    entry->setPalette(palette);
}

void UIManager::CheckLogValueChange() {
    TextEntryField* entry = LayoutManager::instance ? LayoutManager::instance->CurCheckLogEntry() : nullptr;
    if (!entry)
        return;
    const QString upper = entry->text().toUpper();
    if (upper == entry->text())
        return;
    const int caret = entry->cursorPosition();
    entry->setText(upper);
    entry->setCursorPosition(caret);
}

void UIManager::ToggleMenu() {
    if (!isMobileLayout()) {
        if (isMenuOn) {
            place(menuPanel, menuPanelOffsetMin, menuPanelOffsetMax);
        } else {
            show(menuPanel);
            keepAboveTheMenu(calibrationScreen);
            keepAboveTheMenu(popupPanel);
        }
    } else if (MobileManager* mobile = MobileManager::instance) {
        if (isMenuOn)
            mobile->HideMobileMenuScreen();
        else
            mobile->ShowMobileMenuScreen();
    }
    isMenuOn = !isMenuOn;
}

void UIManager::ShowCheckLogPanel() {
    if (!isMobileLayout()) {
        if (checkLogPanel)
            checkLogPanel->setPlacement(checkLogPanelShown);
    } else if (MobileManager::instance) {
        setShown(MobileManager::instance->checkLogPanel, true);
    }
}

void UIManager::HideCheckLogPanel() {
    if (!isMobileLayout())
        place(checkLogPanel, checkLogPanelOffsetMin, checkLogPanelOffsetMax);
    else if (MobileManager::instance)
        setShown(MobileManager::instance->checkLogPanel, false);
}

void UIManager::DisableCheckLogInputBox() {
    LayoutManager* layout = LayoutManager::instance;
    if (QLabel* placeholder = layout->CurCheckLogPlaceholder())
        placeholder->hide();
    if (TextEntryField* entry = layout->CurLogEntryInput())
        entry->setInteractive(false);
}

void UIManager::EnableCheckLogInputBox() {
    LayoutManager* layout = LayoutManager::instance;
    if (QLabel* placeholder = layout->CurCheckLogPlaceholder())
        placeholder->show();
    if (TextEntryField* entry = layout->CurLogEntryInput())
        entry->setInteractive(true);
}

void UIManager::ShowKeyboardPanel() {
    show(keyboardPanel);
}

void UIManager::HideKeyboardPanel() {
    place(keyboardPanel, keyboardPanelOffsetMin, keyboardPanelOffsetMax);
}

// ---------------------------------------------------------------------------------------------
// Exercise kind and message source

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
    if (checkLogInputPlaceholder)
        checkLogInputPlaceholder->setText(row.hint);
    setShown(conversationModeTypePanel, row.conversationType);
    setShown(showXmitLightPanel, row.showXmitLight);
    saveSettings();
}

void UIManager::SetTrainingMode() {
    if (!game())
        return;
    const QString text = selectedText(LayoutManager::instance->CurTrainingModeDropdown());
    if (text == QStringLiteral("Auto Trainer"))
        game()->trainingMode = TrainingModes::AUTO_TRAINER;
    else if (text == QStringLiteral("Instructional"))
        game()->trainingMode = TrainingModes::INSTRUCTIONAL;
    else if (text == QStringLiteral("Custom"))
        game()->trainingMode = TrainingModes::CUSTOM;
    saveSettings();
}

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
    if (index < 0 || index >= details.size())
        return;
    const auto& [panel, group] = details[index];
    show(panel);
    if (group)
        group->fade(1.0, kDetailsFadeInSeconds, QEasingCurve::InSine);
}

// ---------------------------------------------------------------------------------------------
// Dropdown settings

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
    const std::optional<int> level = integerOf(selectedText(LayoutManager::instance->CurLvlDropdown()));
    if (!level)
        return;
    if (game())
        game()->autoTrainerLevel = *level;
    // The mobile layout builds its own difficult-character panel.
    if (!isMobileLayout())
        BuildDiffCharPanel(*level);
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
    if (takeChosenOption(*this, &UIManager::charSpacingIncrease))
        saveSettings();
}

void UIManager::SetWordSpacingIncrease() {
    if (takeChosenOption(*this, &UIManager::wordSpacingIncrease))
        saveSettings();
}

void UIManager::SetTransmitLightDistance() {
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

// ---------------------------------------------------------------------------------------------
// Typed settings and switches

void UIManager::SetWPM(const QString& value) {
    GameManager* controller = game();
    if (!controller)
        return;
    const std::optional<int> wpm = wholeNumberIn(value, kSlowestWpm, kFastestWpm);
    if (!wpm) {
        refuseTypedNumber(WPM, controller->WPM(), m_speedHint, m_speedRangeHint);
        return;
    }
    controller->setWPM(*wpm);
    WPM->setText(QString::number(*wpm));
    saveSettings();
}

void UIManager::SetTCDealy(const QString& value) {
    GameManager* controller = game();
    if (!controller)
        return;
    const std::optional<int> delay = wholeNumberIn(value, kShortestDelay, kLongestDelay);
    if (!delay) {
        refuseTypedNumber(tcDelay, controller->TCDelay(), m_delayHint, m_delayRangeHint);
        return;
    }
    controller->setTCDelay(*delay);
    tcDelay->setText(QString::number(*delay));
    saveSettings();
}

// The field shows the value in force again, and the hint below it the range that is taken, so
// the student sees that the entry was not taken and why.
void UIManager::refuseTypedNumber(QLineEdit* field, int inForce, TimedHint* hint, const QString& range) {
    if (!field)
        return;
    qCInfo(lcUi).noquote() << field->objectName() << "refused" << field->text() << "; it stays at" << inForce;
    field->setText(QString::number(inForce));
    if (hint)
        hint->show(QStringLiteral("%1; %2 is kept").arg(range).arg(inForce));
}

// What is typed into a field counts once the field is left, and closing the window leaves it.
void UIManager::commitTypedNumbers() {
    GameManager* controller = game();
    if (!controller)
        return;
    if (WPM && WPM->text() != QString::number(controller->WPM()))
        SetWPM(WPM->text());
    if (tcDelay && tcDelay->text() != QString::number(controller->TCDelay()))
        SetTCDealy(tcDelay->text());
}

void UIManager::SetCustomText(const QString& text) {
    const QString upper = text.toUpper();
    if (customTextInput && customTextInput->text() != upper) {
        const int caret = customTextInput->cursorPosition();
        customTextInput->setText(upper);
        customTextInput->setCursorPosition(caret);
    }
    if (game()) {
        game()->customText = upper;
        game()->SaveCustomText();
    }
}

void UIManager::HideNewCharValueChanged(bool) {
    saveSettings();
}

void UIManager::ShowXmitLightValueChanged(bool) {
    saveSettings();
}

void UIManager::toggleDoubleFlashMode() {
    GameManager* controller = game();
    if (UseDoubleFlash && UseDoubleFlash->isOn()) {
        if (controller)
            controller->setDoubleFlashActive(true);
    } else {
        if (controller) {
            controller->setDoubleFlashActive(false);
            controller->assessModeOn = false;
        }
        // Assessment needs the aid.
        if (UseAssessMode && UseAssessMode->isOn())
            UseAssessMode->setIsOn(false);
    }
    saveSettings();
}

void UIManager::toggleAssessMode() {
    GameManager* controller = game();
    if (UseAssessMode && UseAssessMode->isOn()) {
        if (controller) {
            controller->assessModeOn = true;
            controller->setDoubleFlashActive(true);
        }
        if (UseDoubleFlash && !UseDoubleFlash->isOn())
            UseDoubleFlash->setIsOn(true);
    } else if (controller) {
        controller->assessModeOn = false;
    }
    saveSettings();
}

void UIManager::toggleAdvanceSettings() {
    if (!advanceSettingsCanvasGroup)
        return;
    if (advanceSettingsCanvasGroup->opacity() == 0.0)
        advanceSettingsCanvasGroup->fade(1.0, kAdvancedFadeInSeconds, QEasingCurve::InCirc);
    else
        advanceSettingsCanvasGroup->fade(0.0, kAdvancedFadeOutSeconds, QEasingCurve::OutCirc);
}

// ---------------------------------------------------------------------------------------------
// Calibration, reset, displays and the window

void UIManager::Calibrate(const QString& value) {
    if (calibrateScreen)
        calibrateScreen->setCalibrationMode(value);
    ShowCalibrationPanel();
}

void UIManager::ShowCalibrationPanel() {
    show(calibrationScreen);
}

void UIManager::HideCalibrationPanel() {
    place(calibrationScreen, calibratePanelOffsetMin, calibratePanelOffsetMax);
}

void UIManager::ShowPopupScreen() {
    show(popupPanel);
}

void UIManager::HidePopupPanel() {
    place(popupPanel, popupPanelOffsetMin, popupPanelOffsetMax);
}

void UIManager::ResetToDefaults() {
    ClearDiffCharToggles();
    ResetPlayerPrefProsigns();
    if (GameManager* controller = game()) {
        controller->SetDefaults();
        if (!isMobileLayout())
            controller->SetUIControls();
    }
}

void UIManager::SwitchMonitor() {
    int next = currentMonitor + 1;
    if (next >= int(platform::Platform::current().displays().size()))
        next = 0;
    currentMonitor = next;
    SetMonitorIndex(next);
}

void UIManager::SetMonitorIndex(int newMonitorIndex) {
    const QList<QSize> displays = platform::Platform::current().displays();
    if (newMonitorIndex < 0 || newMonitorIndex >= int(displays.size()))
        newMonitorIndex = 0;
    platform::Platform::current().settings().setValue(displayPreferenceKey(), newMonitorIndex);
    QWidget* window = menuPanel ? menuPanel->window() : nullptr;
    if (!window || displays.isEmpty())
        return;
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (window->windowHandle() && newMonitorIndex < int(screens.size()))
        window->windowHandle()->setScreen(screens[newMonitorIndex]);
    // A full-screen window fills its new display by itself.
    if (!window->isFullScreen())
        window->resize(displays[newMonitorIndex]);
}

void UIManager::ExitApplication() {
    platform::Platform::current().quit();
}

void UIManager::MinimizeApplication() {
    if (windowsIcons)
        windowsIcons->window()->showMinimized();
}

// ---------------------------------------------------------------------------------------------
// Content files and the two lists of switches

void UIManager::InitFileList(const QString& fileName) {
    const auto read = [this](const QStringList& entries) {
        fillInstructionalList(entries);
        selectStoredInstructionalText();
    };
    const auto failed = [this](const QString& error) {
        showUnreadableInstructionalTexts(error);
        selectStoredInstructionalText();
    };
    platform::currentScheduler().start(this, Utils::GetFileList(fileName, read, failed));
}

// The student sees why there are no presets; choosing the one option means no text, as before.
void UIManager::showUnreadableInstructionalTexts(const QString& error) {
    if (!instructionalListDropDown || instructionalListDropDown->count() == 0)
        return;
    instructionalListDropDown->setItemText(0, m_instructionalUnreadable);
    instructionalListDropDown->setToolTip(error);
}

void UIManager::fillInstructionalList(const QStringList& entries) {
    instructonalWordList = entries;
    PopulateInstructionalDropDown(instructionalListDropDown);
}

// The only way the stored choice reaches the controller.
void UIManager::selectStoredInstructionalText() {
    if (!game() || !instructionalListDropDown || instructionalListDropDown->count() == 0)
        return;
    const int last = instructionalListDropDown->count() - 1;
    const int stored = std::clamp(game()->instructionalSectionIndex, 0, last);
    if (stored == instructionalListDropDown->currentIndex())
        return;
    {
        const QSignalBlocker quiet(instructionalListDropDown);
        instructionalListDropDown->setCurrentIndex(stored);
    }
    // Restoring the stored choice is no change of the student's, so nothing is stored again.
    game()->selectedInstructionalText = stored;
}

void UIManager::BuildProSignPanel() {
    emptyList(proSignsListPanel);
    AllProsignToggles.clear();
    LoadProSigns(kProSignsFile);
}

void UIManager::LoadProSigns(const QString& fileName) {
    platform::currentScheduler().start(this, Utils::GetFileList(fileName, [this](const QStringList& entries) {
                                           fillProSignPanel(entries);
                                       }));
}

void UIManager::fillProSignPanel(const QStringList& entries) {
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString& sign = entries[i];
        ToggleSwitch* entry = addListEntry(proSignsListPanel, m_proSignTemplate,
                                           QStringLiteral("Prosign_") + QString::number(i), sign);
        if (!entry)
            return;
        AllProsignToggles.append(entry);
        entry->valueChanged.subscribe([this, sign, entry](bool) { OnProSignChanged(sign, entry); });
    }
    if (dataFileExists() && game())
        LoadPlayerPrefProsigns(game()->ProSignsChecked);
}

ToggleSwitch* UIManager::addListEntry(QWidget* listPanel, const std::function<ToggleSwitch*(QWidget*)>& make,
                                      const QString& name, const QString& text) {
    if (!listPanel || !make)
        return nullptr;
    ToggleSwitch* entry = make(listPanel);
    entry->setObjectName(name);
    if (auto* data = entry->findChild<ListData*>())
        data->SetText(text);
    QWidget* row = entry->parentWidget() != listPanel ? entry->parentWidget() : entry;
    if (auto* grid = qobject_cast<QGridLayout*>(listPanel->layout())) {
        const int position = grid->count();
        grid->addWidget(row, position / kListColumns, position % kListColumns);
    }
    row->show();
    return entry;
}

void UIManager::emptyList(QWidget* listPanel) {
    if (!listPanel)
        return;
    const QList<QWidget*> rows = listPanel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* row : rows)
        delete row;
}

void UIManager::OnProSignChanged(const QString& prosignTxt, ToggleSwitch* curToggle) {
    qCInfo(lcUi).noquote() << "OnProSignChanged toggle: " + curToggle->objectName();
    if (curToggle->isOn()) {
        if (!ProSignsToInitialize.contains(prosignTxt))
            ProSignsToInitialize.append(prosignTxt);
    } else {
        ProSignsToInitialize.removeOne(prosignTxt);
    }
    if (!m_restoringSelection)
        saveSettings();
}

void UIManager::LoadPlayerPrefProsigns(const QStringList& checkedProsigns) {
    if (checkedProsigns.isEmpty())
        return;
    // The stored selection is being restored, not changed: it is not stored again.
    const QScopedValueRollback restoring(m_restoringSelection, true);
    for (ToggleSwitch* entry : std::as_const(AllProsignToggles)) {
        if (entry && checkedProsigns.contains(listText(entry)))
            entry->setIsOn(true);
    }
}

void UIManager::ResetPlayerPrefProsigns() {
    if (game())
        game()->ProSignsChecked.clear();
    for (ToggleSwitch* entry : std::as_const(AllProsignToggles)) {
        if (entry && entry->isOn())
            entry->setIsOn(false);
    }
    ProSignsToInitialize.clear();
}

void UIManager::BuildDiffCharPanel(int level) {
    emptyList(diffCharListPanel);
    DifficultCharToggles.removeAll(nullptr);
    // A level beyond the level list, as an old or edited data file may hold, shows every character.
    const int lastLevel = int(MorseCharacter::autoTrainerLevelList().size()) - 1;
    const int shownLevel = std::clamp(level, 0, lastLevel);
    diffCharItems.clear();
    for (int l = 0; l <= shownLevel; ++l)
        diffCharItems.append(MorseCharacter::getNewCharacter(l));
    for (qsizetype i = 0; i < diffCharItems.size(); ++i) {
        const QString character = diffCharItems[i];
        ToggleSwitch* entry = addListEntry(diffCharListPanel, m_diffCharTemplate,
                                           QStringLiteral("Diffchar_") + QString::number(i), character);
        if (!entry)
            return;
        DifficultCharToggles.append(entry);
        entry->valueChanged.subscribe(
            [this, character, entry](bool) { OnDifficultCharChanged(character, entry); });
    }
    if (dataFileExists() && game() && game()->isInitializing)
        LoadPlayerPrefDiffChars(game()->DifficultCharList);
}

void UIManager::ClearDiffCharToggles() {
    DifficultCharList.clear();
    DifficultCharToggles.clear();
}

void UIManager::OnDifficultCharChanged(const QString& diffCharText, ToggleSwitch* curToggle) {
    qCInfo(lcUi).noquote() << "OnDifficultCharChanged toggle: " + curToggle->objectName();
    if (curToggle->isOn()) {
        if (!DifficultCharList.contains(diffCharText))
            DifficultCharList.append(diffCharText);
    } else {
        DifficultCharList.removeOne(diffCharText);
    }
    if (!m_restoringSelection)
        saveSettings();
}

void UIManager::LoadPlayerPrefDiffChars(const QStringList& checkedDiffChars) {
    if (checkedDiffChars.isEmpty())
        return;
    const QScopedValueRollback restoring(m_restoringSelection, true);
    for (ToggleSwitch* entry : std::as_const(DifficultCharToggles)) {
        if (entry && checkedDiffChars.contains(listText(entry)))
            entry->setIsOn(true);
    }
}
