#pragma once

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TextEntryField;

// The widgets of the calibration screen inside its panel; the calibration controller drives them.
struct CalibrationScreenWidgets {
    QLabel* screenText = nullptr;
    // Its first child is the caption label.
    QPushButton* calibrateBtn = nullptr;
    QPushButton* closeButton = nullptr;
    QLineEdit* currentCalibrationTime = nullptr;
    QCheckBox* step1 = nullptr;
    QCheckBox* step2 = nullptr;
    QCheckBox* step3 = nullptr;
};

// The widget tree of the standard (desktop) layout: what is where, with its texts and option
// lists. The controller binds behaviour to these widgets; this file holds none.
struct StandardLayoutDefinition {
    // The menu: exercise kind, message source, settings and the transmit buttons.
    QWidget* menuPanel = nullptr;
    QCheckBox* practiceRecvMode = nullptr;
    QCheckBox* practiceXmitMode = nullptr;
    QCheckBox* conversationMode = nullptr;
    QComboBox* trainingModeDropdown = nullptr;
    QComboBox* conversationModeType = nullptr;
    QComboBox* autoTrainerLevel = nullptr;
    QComboBox* numOfWords = nullptr;
    QComboBox* numOfCharsWord = nullptr;
    QComboBox* newCharFrequency = nullptr;
    QComboBox* diffCharFrequency = nullptr;
    QComboBox* instructionalListDropDown = nullptr;
    QComboBox* charSpacingIncrease = nullptr;
    QComboBox* wordSpacingIncrease = nullptr;
    QComboBox* transmitLightDistance = nullptr;
    QComboBox* backgroundSelection = nullptr;
    QCheckBox* hideNewChar = nullptr;
    QCheckBox* ShowXmitLight = nullptr;
    QCheckBox* UseAssessMode = nullptr;
    QLineEdit* UIDotTime = nullptr;
    QLineEdit* UIDashTime = nullptr;
    QPushButton* transmit = nullptr;
    QPushButton* transmitContinous = nullptr;

    QWidget* lastAssessmentGO = nullptr;
    QLabel* lastWpmTxt = nullptr;
    QLabel* lastLvlTxt = nullptr;
    QLabel* lastNumWordsTxt = nullptr;
    QLabel* lastScoreTxt = nullptr;
    QLabel* lastCsTxt = nullptr;

    QWidget* checkLogPanel = nullptr;
    QLabel* morseCodeMessage = nullptr;
    TextEntryField* checkLogEntryInput = nullptr;
    QLabel* checkLogInputPlaceholder = nullptr;
    QLabel* checkLogPercent = nullptr;
    QPushButton* CheckLogBtn = nullptr;
    QPushButton* CheckLogReplayBtn = nullptr;
    QPushButton* CheckLogNextBtn = nullptr;
    QWidget* DoubleFlashBtnHolder = nullptr;
    QPushButton* DoubleFlashBtn = nullptr;
    QPushButton* MenuBtn = nullptr;
    // The on-screen keyboard below the check log, and the check-log button that shows it.
    QWidget* keyboardPanel = nullptr;
    QPushButton* ShowKeyboardBtn = nullptr;

    // The binocular view over the ocean scene.
    QWidget* bigEyesPanel = nullptr;

    // The calibration screen, opened from the menu by the two calibration buttons.
    QWidget* calibrationScreen = nullptr;
    CalibrationScreenWidgets calibration;
    QPushButton* calibrateDotBtn = nullptr;
    QPushButton* calibrateDashBtn = nullptr;
    // Lights while the student holds the key in conversation mode.
    QWidget* conversationLamp = nullptr;

    static StandardLayoutDefinition build(QWidget* canvas);
};
