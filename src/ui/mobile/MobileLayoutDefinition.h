#pragma once

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;
class TextEntryField;

// The widget tree of the mobile (touch) layout: the menu screen with the settings, and the
// transmit screen that covers the interface while a message is flashed or keyed.
struct MobileLayoutDefinition {
    QWidget* mobileMenuPanel = nullptr;
    QPushButton* transmitBtn = nullptr;
    QComboBox* trainingModeMobileDropdown = nullptr;
    QComboBox* kochLvlDropdown = nullptr;
    QComboBox* numWordsDropdown = nullptr;
    QComboBox* charWordDropdown = nullptr;
    QComboBox* newCharFreqDropdown = nullptr;
    QComboBox* diffCharFreqDropdown = nullptr;
    QComboBox* charSpcIncDropdown = nullptr;
    QComboBox* wordSpcIncDropdown = nullptr;
    QComboBox* transLightDistDropdown = nullptr;
    QComboBox* lightOptionsDropdown = nullptr;
    QCheckBox* hideNewCharTs = nullptr;
    QCheckBox* assessModeTS = nullptr;

    QWidget* lastAssessmentGO = nullptr;
    QLabel* lastWpmTxt = nullptr;
    QLabel* lastLvlTxt = nullptr;
    QLabel* lastNumWordsTxt = nullptr;
    QLabel* lastScoreTxt = nullptr;
    QLabel* lastCsTxt = nullptr;

    QWidget* transScreenGO = nullptr;
    QLabel* xmitHeaderText = nullptr;
    QPushButton* xmitMenuBtn = nullptr;

    QWidget* checkLogPanel = nullptr;
    QWidget* checkLogInput = nullptr;
    TextEntryField* checkLogEntryInput = nullptr;
    QLabel* checkLogInputPlaceholder = nullptr;
    QWidget* checkLogAnswerBox = nullptr;
    QLabel* morseCodeMessage = nullptr;
    QLabel* checkLogPercent = nullptr;
    QPushButton* CheckLogBtn = nullptr;
    QWidget* checkLogBtnGO = nullptr;
    QPushButton* CheckLogReplayBtn = nullptr;
    QWidget* replayXmitBtnGO = nullptr;
    QPushButton* CheckLogNextBtn = nullptr;
    QWidget* nextXmitBtnGO = nullptr;
    QPushButton* doubleFlashBtn = nullptr;

    static MobileLayoutDefinition build(QWidget* canvas);
};
