#pragma once

#include "platform/Event.h"
#include "platform/SingleInstance.h"

#include <QPointer>
#include <QStringList>

class CalibrateScreen;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TextEntryField;
struct StandardLayoutDefinition;

// Drives the standard (desktop) layout: holds its controls, turns presses into the class-level
// button events, opens and closes the menu and the check log, and shows or hides the
// check-log input.
class UIManager : public platform::SceneObject, public platform::SingleInstance<UIManager> {
    Q_OBJECT
public:
    using ButtonEvent = platform::Event<>;

    explicit UIManager(const StandardLayoutDefinition& layout);
    ~UIManager() override;

    static inline ButtonEvent TransmitButtonClickEvent;
    static inline ButtonEvent TransmitButtonContinuousClickEvent;
    static inline ButtonEvent TransmitnLightDistanceChangedEvent;
    static inline ButtonEvent CheckLogButtonClickEvent;
    static inline ButtonEvent DoubleFlashButtonClickEvent;
    static inline ButtonEvent CheckLogEntryTextClickEvent;
    static inline ButtonEvent MenuButtonClickEvent;
    static inline ButtonEvent BinoButtonClickEvent;
    static inline ButtonEvent CheckLogReplayButtonClickEvent;
    static inline ButtonEvent CheckLogNextButtonClickEvent;

    // Button handlers; the mobile layout's buttons of the same roles call them too.
    void TransmitButtonClicked();
    void TransmitContinuousButtonClicked();
    void CheckLogClicked();
    void DoubleFlashClicked();
    void CheckLogMenuBtnClicked();
    void CheckLogReplayBtnClicked();
    void CheckLogNextBtnClicked();

    // Opens the menu of the active layout when it is closed, closes it when it is open.
    void ToggleMenu();
    bool isMenuOn = false;

    void ShowCheckLogPanel();
    void HideCheckLogPanel();
    void DisableCheckLogInputBox();
    void EnableCheckLogInputBox();
    void ShowKeyboardPanel();
    void HideKeyboardPanel();

    // Opens the calibration screen in `value` mode: "Dot" calibrates the dot, any other the dash.
    void Calibrate(const QString& value);
    void ShowCalibrationPanel();
    void HideCalibrationPanel();

    // Switches whose change only stores the settings: the record keeps their state.
    void HideNewCharValueChanged(bool value);
    void ShowXmitLightValueChanged(bool value);

    // The reset confirmation: the reset button shows it, and it hides itself when answered.
    void ShowPopupScreen();
    void HidePopupPanel();
    // Puts every setting back to its default.
    void ResetToDefaults();

    // A calibrated time as the dot and dash fields show it: two decimals and "(s)".
    static QString calibrationTimeText(float seconds);

    QPointer<QWidget> menuPanel;
    QPointer<QCheckBox> practiceRecvMode;
    QPointer<QCheckBox> practiceXmitMode;
    QPointer<QCheckBox> conversationMode;
    QPointer<QComboBox> trainingModeDropdown;
    QPointer<QComboBox> conversationModeType;
    QPointer<QComboBox> autoTrainerLevel;
    QPointer<QComboBox> numOfWords;
    QPointer<QComboBox> numOfCharsWord;
    QPointer<QComboBox> newCharFrequency;
    QPointer<QComboBox> diffCharFrequency;
    QPointer<QComboBox> instructionalListDropDown;
    QPointer<QComboBox> charSpacingIncrease;
    QPointer<QComboBox> wordSpacingIncrease;
    QPointer<QComboBox> transmitLightDistance;
    QPointer<QComboBox> backgroundSelection;
    QPointer<QCheckBox> hideNewChar;
    QPointer<QCheckBox> ShowXmitLight;
    QPointer<QCheckBox> UseAssessMode;
    QPointer<QLineEdit> UIDotTime;
    QPointer<QLineEdit> UIDashTime;
    QPointer<QPushButton> transmit;
    QPointer<QPushButton> transmitContinous;

    QPointer<QWidget> lastAssessmentGO;
    QPointer<QLabel> lastWpmTxt;
    QPointer<QLabel> lastLvlTxt;
    QPointer<QLabel> lastNumWordsTxt;
    QPointer<QLabel> lastScoreTxt;
    QPointer<QLabel> lastCsTxt;

    QPointer<QWidget> checkLogPanel;
    QPointer<QLabel> morseCodeMessage;
    QPointer<TextEntryField> checkLogEntryInput;
    QPointer<QLabel> checkLogInputPlaceholder;
    QPointer<QLabel> checkLogPercent;
    QPointer<QPushButton> CheckLogBtn;
    QPointer<QPushButton> CheckLogReplayBtn;
    QPointer<QPushButton> CheckLogNextBtn;
    // The scene object that carries DoubleFlashBtn: shown and hidden as a whole.
    QPointer<QWidget> DoubleFlashBtnHolder;
    QPointer<QPushButton> DoubleFlashBtn;
    QPointer<QPushButton> MenuBtn;
    QPointer<QWidget> keyboardPanel;

    QPointer<QWidget> bigEyesPanel;
    QPointer<QWidget> popupPanel;

    QPointer<QWidget> calibrationScreen;
    QPointer<QPushButton> calibrateDotBtn;
    QPointer<QPushButton> calibrateDashBtn;
    // The controller of calibrationScreen, wired when the interface scene is assembled.
    QPointer<CalibrateScreen> calibrateScreen;
    // Hidden at start-up; the key decoder lights it in conversation mode.
    QPointer<QWidget> conversationLamp;

    // The selections of procedural signs and difficult characters, shared by both layouts.
    QStringList ProSignsToInitialize;
    QStringList DifficultCharList;
    // The instructional texts, one per line of the instructional file.
    QStringList instructonalWordList;
    // The characters of the difficult-character panel, in level order; the on-screen keyboard
    // offers the same ones.
    QStringList diffCharItems;

protected:
    void start() override;

private:
    void bindButtons();
    void bindSwitches();
    void showCalibratedTimes();
};
