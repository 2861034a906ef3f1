#include "ui/standard/UIManager.h"

#include "exercise/GameManager.h"
#include "keying/CalibrateScreen.h"
#include "ui/layout/LayoutManager.h"
#include "ui/mobile/MobileManager.h"
#include "ui/standard/StandardLayoutDefinition.h"
#include "ui/widgets/TextEntryField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace {

bool isMobileLayout() {
    return LayoutManager::instance && LayoutManager::instance->currentLayout() == LayoutModes::MOBILE;
}

void setShown(QWidget* widget, bool shown) {
    if (widget)
        widget->setVisible(shown);
}

void saveSettings() {
    if (GameManager::instance)
        GameManager::instance->SavePlayerPrefs();
}

} // namespace

UIManager::UIManager(const StandardLayoutDefinition& layout)
    : SceneObject(QStringLiteral("UIManager"))
    , menuPanel(layout.menuPanel)
    , practiceRecvMode(layout.practiceRecvMode)
    , practiceXmitMode(layout.practiceXmitMode)
    , conversationMode(layout.conversationMode)
    , trainingModeDropdown(layout.trainingModeDropdown)
    , conversationModeType(layout.conversationModeType)
    , autoTrainerLevel(layout.autoTrainerLevel)
    , numOfWords(layout.numOfWords)
    , numOfCharsWord(layout.numOfCharsWord)
    , newCharFrequency(layout.newCharFrequency)
    , diffCharFrequency(layout.diffCharFrequency)
    , instructionalListDropDown(layout.instructionalListDropDown)
    , charSpacingIncrease(layout.charSpacingIncrease)
    , wordSpacingIncrease(layout.wordSpacingIncrease)
    , transmitLightDistance(layout.transmitLightDistance)
    , backgroundSelection(layout.backgroundSelection)
    , hideNewChar(layout.hideNewChar)
    , ShowXmitLight(layout.ShowXmitLight)
    , UseAssessMode(layout.UseAssessMode)
    , UIDotTime(layout.UIDotTime)
    , UIDashTime(layout.UIDashTime)
    , transmit(layout.transmit)
    , transmitContinous(layout.transmitContinous)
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
    , keyboardPanel(layout.keyboardPanel)
    , bigEyesPanel(layout.bigEyesPanel)
    , calibrationScreen(layout.calibrationScreen)
    , calibrateDotBtn(layout.calibrateDotBtn)
    , calibrateDashBtn(layout.calibrateDashBtn)
    , conversationLamp(layout.conversationLamp) {
    claimInstance(this);
    bindButtons();
    bindSwitches();
}

UIManager::~UIManager() {
    releaseInstance(this);
}

void UIManager::start() {
    setShown(MenuBtn, false);
    setShown(CheckLogNextBtn, false);
    setShown(conversationLamp, false);
    HideCalibrationPanel();
    setShown(bigEyesPanel, false);
    ToggleMenu();
    showCalibratedTimes();
}

void UIManager::bindButtons() {
    connect(transmit, &QPushButton::clicked, this, &UIManager::TransmitButtonClicked);
    connect(transmitContinous, &QPushButton::clicked, this, &UIManager::TransmitContinuousButtonClicked);
    connect(CheckLogBtn, &QPushButton::clicked, this, &UIManager::CheckLogClicked);
    connect(DoubleFlashBtn, &QPushButton::clicked, this, &UIManager::DoubleFlashClicked);
    connect(MenuBtn, &QPushButton::clicked, this, &UIManager::CheckLogMenuBtnClicked);
    connect(CheckLogReplayBtn, &QPushButton::clicked, this, &UIManager::CheckLogReplayBtnClicked);
    connect(CheckLogNextBtn, &QPushButton::clicked, this, &UIManager::CheckLogNextBtnClicked);
    connect(calibrateDotBtn, &QPushButton::clicked, this, [this] { Calibrate(QStringLiteral("Dot")); });
    connect(calibrateDashBtn, &QPushButton::clicked, this, [this] { Calibrate(QStringLiteral("Dash")); });
}

void UIManager::bindSwitches() {
    connect(hideNewChar, &QCheckBox::toggled, this, &UIManager::HideNewCharValueChanged);
    connect(ShowXmitLight, &QCheckBox::toggled, this, &UIManager::ShowXmitLightValueChanged);
}

void UIManager::showCalibratedTimes() {
    if (!GameManager::instance)
        return;
    if (UIDotTime)
        UIDotTime->setText(calibrationTimeText(GameManager::instance->UserDotTime()));
    if (UIDashTime)
        UIDashTime->setText(calibrationTimeText(GameManager::instance->UserDashTime()));
}

QString UIManager::calibrationTimeText(float seconds) {
    // Two decimals with the thousands grouped, whatever the student's own locale.
    static const QLocale numbers(QLocale::English, QLocale::UnitedStates);
    return numbers.toString(double(seconds), 'f', 2) + QStringLiteral("(s)");
}

void UIManager::TransmitButtonClicked() {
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

void UIManager::ToggleMenu() {
    if (!isMobileLayout()) {
        setShown(menuPanel, !isMenuOn);
    } else if (MobileManager* mobile = MobileManager::instance) {
        if (isMenuOn)
            mobile->HideMobileMenuScreen();
        else
            mobile->ShowMobileMenuScreen();
    }
    isMenuOn = !isMenuOn;
}

void UIManager::ShowCheckLogPanel() {
    if (LayoutManager::instance)
        setShown(LayoutManager::instance->CurCheckLogPanel(), true);
}

void UIManager::HideCheckLogPanel() {
    if (!isMobileLayout())
        setShown(checkLogPanel, false);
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
    setShown(keyboardPanel, true);
}

void UIManager::HideKeyboardPanel() {
    setShown(keyboardPanel, false);
}

void UIManager::Calibrate(const QString& value) {
    if (calibrateScreen)
        calibrateScreen->setCalibrationMode(value);
    ShowCalibrationPanel();
}

void UIManager::ShowCalibrationPanel() {
    setShown(calibrationScreen, true);
}

void UIManager::HideCalibrationPanel() {
    setShown(calibrationScreen, false);
}

void UIManager::HideNewCharValueChanged(bool) {
    saveSettings();
}

void UIManager::ShowXmitLightValueChanged(bool) {
    saveSettings();
}

// The layout work gives the popup its shown and hidden placements; showing and hiding it is
// what the popup needs meanwhile.
void UIManager::ShowPopupScreen() {
    setShown(popupPanel, true);
}

void UIManager::HidePopupPanel() {
    setShown(popupPanel, false);
}

// The layout work adds the clearing of both selections and the pushing of the defaults into
// the controls.
void UIManager::ResetToDefaults() {
    if (GameManager::instance)
        GameManager::instance->SetDefaults();
}
