#pragma once

#include "keying/CalibrationScreenWidgets.h"
#include "ui/layout/KeyDecoderSettingDefinition.h"
#include "ui/layout/SidetoneSettingsDefinition.h"
#include "ui/widgets/SlidingPanel.h"

#include <QString>
#include <QStringList>
#include <functional>

class QCheckBox;
class GradingNote;
class NextLevelOffer;
class ExchangeLog;
class TimingStrip;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TextEntryField;
class ToggleSwitch;

// How a fading group starts.
struct FadingGroupStart {
    qreal opacity = 1.0;
    bool interactive = true;
};

// The widget tree of the standard (desktop) layout: what is where, with its texts and option
// lists. The controller binds behaviour to these widgets; this file holds none.
struct StandardLayoutDefinition {
    // Makes one entry of a list of switches inside `listPanel`: a switch whose label a ListData
    // on the switch sets; the entry starts off and is not yet added to the panel's layout.
    using SwitchTemplate = std::function<ToggleSwitch*(QWidget* listPanel)>;

    // The menu: exercise kind, message source, settings and the transmit buttons.
    SlidingPanel* menuPanel = nullptr;
    ToggleSwitch* practiceRecvMode = nullptr;
    ToggleSwitch* practiceXmitMode = nullptr;
    ToggleSwitch* conversationMode = nullptr;
    QComboBox* trainingModeDropdown = nullptr;
    QWidget* conversationModeTypePanel = nullptr;
    QComboBox* conversationModeType = nullptr;
    // Whether the conversation screen shows the reply the station waits for.
    ToggleSwitch* showExpectedReply = nullptr;

    // The details of the message source: one sliding panel per source inside one area.
    QWidget* trainingModeDetailsPanel = nullptr;
    SlidingPanel* autoTrainerSettingsPanel = nullptr;
    SlidingPanel* instructionalSettingsPanel = nullptr;
    SlidingPanel* customSettingsPanel = nullptr;
    FadingGroupStart detailsGroupStart;
    QComboBox* autoTrainerLevel = nullptr;
    QComboBox* numOfWords = nullptr;
    QComboBox* numOfCharsWord = nullptr;
    QComboBox* newCharFrequency = nullptr;
    ToggleSwitch* hideNewChar = nullptr;
    // The difficult-character settings, dimmed while the auto trainer does not use them.
    QWidget* diffCharGroup = nullptr;
    FadingGroupStart diffCharGroupStart;
    QComboBox* diffCharFrequency = nullptr;
    QWidget* diffCharListPanel = nullptr;
    SwitchTemplate diffCharTemplate;
    QComboBox* instructionalListDropDown = nullptr;
    QLineEdit* customTextInput = nullptr;

    // Speed, delay, background and the aids.
    QLineEdit* WPM = nullptr;
    QLineEdit* tcDelay = nullptr;
    // Below the speed and the delay, in room kept for them: their accepted ranges, shown for a
    // while after a refusal.
    QLabel* WPMRangeHint = nullptr;
    QLabel* tcDelayRangeHint = nullptr;
    // Below the speed: the character speed and the effective speed at the spacing in force.
    QLabel* effectiveSpeedText = nullptr;
    QComboBox* backgroundSelection = nullptr;
    ToggleSwitch* UseDoubleFlash = nullptr;
    ToggleSwitch* UseAssessMode = nullptr;
    ToggleSwitch* gradeByAlignment = nullptr;
    // The tone that may sound with the light.
    SidetoneSettingsDefinition sidetone;
    QPushButton* advanceSettingsBtn = nullptr;
    QWidget* advanceSettingsPanel = nullptr;
    FadingGroupStart advanceGroupStart;
    QComboBox* charSpacingIncrease = nullptr;
    QComboBox* wordSpacingIncrease = nullptr;
    QComboBox* transmitLightDistance = nullptr;

    // Transmit practice and conversation.
    QWidget* XmitSettingsPanel = nullptr;
    KeyDecoderSettingDefinition keyDecoder;
    QLineEdit* UIDotTime = nullptr;
    QLineEdit* UIDashTime = nullptr;
    QPushButton* calibrateDotBtn = nullptr;
    QPushButton* calibrateDashBtn = nullptr;
    QWidget* showXmitLightPanel = nullptr;
    ToggleSwitch* ShowXmitLight = nullptr;

    QWidget* proSignsListPanel = nullptr;
    SwitchTemplate proSignTemplate;

    QWidget* lastAssessmentGO = nullptr;
    QLabel* lastWpmTxt = nullptr;
    QLabel* lastLvlTxt = nullptr;
    QLabel* lastNumWordsTxt = nullptr;
    QLabel* lastScoreTxt = nullptr;
    QLabel* lastCsTxt = nullptr;

    QPushButton* resetBtn = nullptr;
    // Opens the progress screen.
    QPushButton* progressBtn = nullptr;
    QWidget* switchMonitorPanel = nullptr;
    QPushButton* switchMonitorBtn = nullptr;
    // Tells a student who has not yet begun how the chosen kind of exercise starts.
    QLabel* firstStartHint = nullptr;
    QPushButton* transmit = nullptr;
    QPushButton* transmitContinous = nullptr;

    // The check log along the bottom, beside the menu.
    SlidingPanel* checkLogPanel = nullptr;
    SlidingPanel::Placement checkLogShown;
    QLabel* morseCodeMessage = nullptr;
    TextEntryField* checkLogEntryInput = nullptr;
    QLabel* checkLogInputPlaceholder = nullptr;
    QLabel* checkLogPercent = nullptr;
    NextLevelOffer* nextLevelOffer = nullptr;
    GradingNote* gradingNote = nullptr;
    TimingStrip* timingStrip = nullptr;
    ExchangeLog* exchangeLog = nullptr;
    QPushButton* CheckLogBtn = nullptr;
    QPushButton* CheckLogReplayBtn = nullptr;
    QPushButton* CheckLogNextBtn = nullptr;
    QWidget* DoubleFlashBtnHolder = nullptr;
    QPushButton* DoubleFlashBtn = nullptr;
    QPushButton* MenuBtn = nullptr;
    QPushButton* binoBtn = nullptr;
    // The on-screen keyboard, and the check-log button that shows it.
    SlidingPanel* keyboardPanel = nullptr;
    QPushButton* ShowKeyboardBtn = nullptr;

    // The binocular view over the ocean scene.
    QWidget* bigEyesPanel = nullptr;

    // The calibration screen, opened from the menu by the two calibration buttons.
    SlidingPanel* calibrationScreen = nullptr;
    CalibrationScreenWidgets calibration;

    // The reset confirmation.
    SlidingPanel* popupPanel = nullptr;
    QLabel* popupText = nullptr;
    // Below the question: what else a reset puts back.
    QLabel* popupNote = nullptr;
    QPushButton* popupConfirmBtn = nullptr;
    QPushButton* popupCancelBtn = nullptr;

    // Exit and minimise, offered on Windows desktops only.
    QWidget* windowsIcons = nullptr;
    QPushButton* exitBtn = nullptr;
    QPushButton* minimizeBtn = nullptr;

    // Lights while the student holds the key in conversation mode.
    QWidget* conversationLamp = nullptr;

    // Texts the controller writes.
    QString receiveHint;
    // Shown in the instructional dropdown when the instructional texts cannot be read.
    QString instructionalUnreadable;
    QString speedRangeHint;
    QString delayRangeHint;
    double rangeHintSeconds = 0.0;

    static StandardLayoutDefinition build(QWidget* canvas);
    // What the range hint of a refused speed or delay says.
    static QString refusedNumberHint(int lowest, int highest, int kept);
};
