#pragma once

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TextEntryField;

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

    // The binocular view over the ocean scene.
    QWidget* bigEyesPanel = nullptr;

    static StandardLayoutDefinition build(QWidget* canvas);
};
