#include "ui/mobile/MobileManager.h"

#include "exercise/GameManager.h"
#include "ui/mobile/MobileLayoutDefinition.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/TextEntryField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

void setShown(QWidget* widget, bool shown) {
    if (widget)
        widget->setVisible(shown);
}

// A notification of the control that runs a handler of the standard layout controller, which
// serves both layouts.
template <typename Control, typename Notification>
void forward(Control* control, Notification notification, QObject* context, void (UIManager::*handler)()) {
    if (!control)
        return;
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
    forward(dropdown, &QComboBox::currentIndexChanged, context, handler);
}

} // namespace

MobileManager::MobileManager(const MobileLayoutDefinition& layout)
    : SceneObject(QStringLiteral("MobileManager"))
    , mobileMenuPanel(layout.mobileMenuPanel)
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
    , xmitHeaderText(layout.xmitHeaderText)
    , xmitMenuBtn(layout.xmitMenuBtn)
    , checkLogPanel(layout.checkLogPanel)
    , checkLogEntryInput(layout.checkLogEntryInput)
    , checkLogInputPlaceholder(layout.checkLogInputPlaceholder)
    , morseCodeMessage(layout.morseCodeMessage)
    , checkLogPercent(layout.checkLogPercent)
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
    bindButtons(layout);
}

MobileManager::~MobileManager() {
    releaseInstance(this);
}

void MobileManager::bindButtons(const MobileLayoutDefinition& layout) {
    forwardTo(layout.transmitBtn, this, &UIManager::TransmitButtonClicked);
    forwardTo(layout.CheckLogBtn, this, &UIManager::CheckLogClicked);
    connect(layout.checkLogEntryInput, &QLineEdit::returnPressed, this, [button = layout.CheckLogBtn] {
        if (button->isVisible() && button->isEnabled() && UIManager::instance)
            UIManager::instance->CheckLogClicked();
    });
    forwardTo(layout.CheckLogReplayBtn, this, &UIManager::CheckLogReplayBtnClicked);
    forwardTo(layout.CheckLogNextBtn, this, &UIManager::CheckLogNextBtnClicked);
    forwardTo(layout.doubleFlashBtn, this, &UIManager::DoubleFlashClicked);
    connect(xmitMenuBtn, &QPushButton::clicked, this, &MobileManager::XmitPanelMenuBtnClicked);
    forwardChoiceTo(charSpcIncDropdown, this, &UIManager::SetCharSpacingIncrease);
    forwardChoiceTo(wordSpcIncDropdown, this, &UIManager::SetWordSpacingIncrease);
    forwardChoiceTo(lightOptionsDropdown, this, &UIManager::SetBackgroundSelection);
    forwardChoiceTo(transLightDistDropdown, this, &UIManager::SetTransmitLightDistance);
}

void MobileManager::start() {
    connect(hideNewCharTs, &QCheckBox::toggled, this, &MobileManager::HideNewCharValueChanged);
    connect(assessModeTS, &QCheckBox::toggled, this, &MobileManager::AssessModeValueChanged);
}

void MobileManager::ShowMobileMenuScreen() {
    HideTransScreenBody();
    setShown(checkLogPanel, false);
    setShown(mobileMenuPanel, true);
}

void MobileManager::HideMobileMenuScreen() {
    setShown(mobileMenuPanel, false);
}

void MobileManager::ShowXmitPanel() {
    const bool autoTrainer =
        GameManager::instance && GameManager::instance->data.trainingMode == TrainingModes::AUTO_TRAINER;
    if (xmitHeaderText)
        xmitHeaderText->setText(autoTrainer ? QStringLiteral("Auto Trainer") : QStringLiteral("Custom Text"));
    ShowTransScreenBody();
}

void MobileManager::ShowTransScreenBody() {
    setShown(transScreenGO, true);
}

void MobileManager::HideTransScreenBody() {
    setShown(transScreenGO, false);
}

void MobileManager::XmitPanelMenuBtnClicked() {
    if (!MenuButtonClickEvent.hasSubscribers())
        return;
    MenuButtonClickEvent.raise();
    HideTransScreenBody();
}

bool MobileManager::MobileAssessModeOn() const {
    return assessModeTS && assessModeTS->isChecked();
}

void MobileManager::HideNewCharValueChanged(bool) {
    if (GameManager::instance)
        GameManager::instance->SavePlayerPrefs();
}

void MobileManager::AssessModeValueChanged(bool value) {
    if (!GameManager::instance)
        return;
    GameManager::instance->assessModeOn = value;
    GameManager::instance->SavePlayerPrefs();
}
