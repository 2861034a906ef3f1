#pragma once

#include "keying/CalibrationScreenWidgets.h"
#include "ui/keyboard/KeyboardLayoutDefinition.h"
#include "ui/layout/KeyDecoderSettingDefinition.h"
#include "ui/layout/SidetoneSettingsDefinition.h"

#include <QList>
#include <functional>

class GradingNote;
class NextLevelOffer;
class ExchangeLog;
class TimingStrip;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QWidget;
class SlidingPanel;
class TextEntryField;
class ToggleSwitch;
class TouchKeyArea;

// The widget tree of the mobile (touch) layout: a menu screen with a summary of the settings,
// eight settings screens that open over it one at a time, the transmit screen that covers the
// interface while a message is flashed or keyed, and the reset confirmation. Every screen fills
// the window while shown and rests out of sight while hidden. The controller binds behaviour
// to these widgets; this file holds none.
struct MobileLayoutDefinition {
    // Makes one entry of a list of switches inside `listPanel`: a switch whose label a ListData
    // on the switch sets; the entry starts off and is not yet added to the panel's layout.
    using SwitchTemplate = std::function<ToggleSwitch*(QWidget* listPanel)>;

    // A settings screen, the menu's button that opens it and its own button back to the menu.
    struct SettingsScreen {
        SlidingPanel* panel = nullptr;
        QPushButton* openButton = nullptr;
        QPushButton* backButton = nullptr;
    };

    // --- The menu screen.
    SlidingPanel* mobileMenuPanel = nullptr;
    // Tells a student who has not yet begun how the chosen kind of exercise starts.
    QLabel* firstStartHint = nullptr;
    QPushButton* transmitBtn = nullptr;
    // The summary of the settings: the level's figures, or the custom text's, above the rest.
    QWidget* lvlCharSplashPanel = nullptr;
    QWidget* customTextPanel = nullptr;
    QLabel* customTextSummary = nullptr;
    QLabel* exerciseKindText = nullptr;
    QLabel* wpmText = nullptr;
    QLabel* LightDistText = nullptr;
    QLabel* ModeText = nullptr;
    QLabel* LvlCharText = nullptr;
    QLabel* WordsLengthText = nullptr;
    QLabel* NewCharPctText = nullptr;
    QLabel* DiffCharFreqText = nullptr;
    QLabel* CharSpcText = nullptr;
    QLabel* WordSpcText = nullptr;
    QLabel* TransDelText = nullptr;

    QWidget* lastAssessmentGO = nullptr;
    QLabel* lastWpmTxt = nullptr;
    QLabel* lastLvlTxt = nullptr;
    QLabel* lastNumWordsTxt = nullptr;
    QLabel* lastScoreTxt = nullptr;
    QLabel* lastCsTxt = nullptr;

    // --- The eight settings screens, in the menu's order.
    SettingsScreen lvlCharScreen;
    SettingsScreen wpmScreen;
    SettingsScreen displaySettingsScreen;
    SettingsScreen spcSettingsScreen;
    SettingsScreen diffCharScreen;
    SettingsScreen modeScreen;
    SettingsScreen prosignsScreen;
    SettingsScreen settingsScreen;

    // Level and characters.
    QComboBox* kochLvlDropdown = nullptr;
    QComboBox* numWordsDropdown = nullptr;
    QComboBox* charWordDropdown = nullptr;
    QComboBox* newCharFreqDropdown = nullptr;
    ToggleSwitch* hideNewCharTs = nullptr;
    // Speed.
    QLineEdit* wpmInput = nullptr;
    // Below the speed: the character speed and the effective speed at the spacing in force.
    QLabel* effectiveSpeedText = nullptr;
    QLineEdit* transDelInput = nullptr;
    // Display.
    QComboBox* lightOptionsDropdown = nullptr;
    QComboBox* transLightDistDropdown = nullptr;
    // Spacing.
    QComboBox* charSpcIncDropdown = nullptr;
    QComboBox* wordSpcIncDropdown = nullptr;
    // Difficult characters.
    QComboBox* diffCharFreqDropdown = nullptr;
    QWidget* diffCharListPanel = nullptr;
    SwitchTemplate diffCharTemplate;
    // Mode: the kind of exercise the transmit button starts, and where its messages come from.
    QComboBox* exerciseKindDropdown = nullptr;
    QComboBox* trainingModeMobileDropdown = nullptr;
    // Shown while the messages are instructional texts: which one, by its title.
    QWidget* instructionalTextRow = nullptr;
    QComboBox* instructionalTextMobileDropdown = nullptr;
    // Shown while the messages are the student's own text: the text and keys to type it with.
    QWidget* customTextRow = nullptr;
    QLineEdit* customTextInput = nullptr;
    QList<QPushButton*> customTextKeys;
    QPushButton* customTextSpaceKey = nullptr;
    QPushButton* customTextBackspaceKey = nullptr;
    // Shown in conversation.
    QWidget* conversationTypeRow = nullptr;
    QComboBox* conversationTypeDropdown = nullptr;
    // Shown while the student keys: the calibrated dot and dash, and the way to calibrate them.
    QWidget* keyingRow = nullptr;
    QLabel* dotTimeText = nullptr;
    QLabel* dashTimeText = nullptr;
    KeyDecoderSettingDefinition keyDecoder;
    QPushButton* calibrateDotBtn = nullptr;
    QPushButton* calibrateDashBtn = nullptr;
    // Procedural signs.
    QWidget* prosignsListPanel = nullptr;
    SwitchTemplate prosignTemplate;
    // General settings.
    ToggleSwitch* assessModeTS = nullptr;
    ToggleSwitch* gradeByAlignmentTS = nullptr;
    SidetoneSettingsDefinition sidetone;
    QPushButton* resetBtn = nullptr;
    // The menu's button to the progress screen, below those of the settings screens.
    QPushButton* progressBtn = nullptr;

    // --- The calibration screen, opened from the mode screen; its Back returns there.
    SettingsScreen calibrationScreen;
    CalibrationScreenWidgets calibration;
    TouchKeyArea* calibrationKeyArea = nullptr;

    // --- The reset confirmation, over everything.
    QWidget* resetConfirmPanel = nullptr;
    QPushButton* resetConfirmBtn = nullptr;
    QPushButton* resetCancelBtn = nullptr;

    // --- The transmit screen: its own backdrop, the window over the light and the body below.
    SlidingPanel* transScreenGO = nullptr;
    QWidget* transScreenWindowGO = nullptr;
    QWidget* transScreenBodyGO = nullptr;
    QLabel* xmitHeaderText = nullptr;
    QPushButton* xmitMenuBtn = nullptr;
    // Held with a finger, it keys as the space bar does.
    TouchKeyArea* xmitKeyArea = nullptr;

    QWidget* checkLogPanel = nullptr;
    QWidget* checkLogInput = nullptr;
    TextEntryField* checkLogEntryInput = nullptr;
    QLabel* checkLogInputPlaceholder = nullptr;
    QWidget* checkLogAnswerBox = nullptr;
    QLabel* morseCodeMessage = nullptr;
    QLabel* checkLogPercent = nullptr;
    NextLevelOffer* nextLevelOffer = nullptr;
    GradingNote* gradingNote = nullptr;
    TimingStrip* timingStrip = nullptr;
    ExchangeLog* exchangeLog = nullptr;
    QPushButton* CheckLogBtn = nullptr;
    QWidget* checkLogBtnGO = nullptr;
    QPushButton* CheckLogReplayBtn = nullptr;
    QWidget* replayXmitBtnGO = nullptr;
    QPushButton* CheckLogNextBtn = nullptr;
    QWidget* nextXmitBtnGO = nullptr;
    QPushButton* doubleFlashBtn = nullptr;

    // The on-screen keyboard below the check log, shown by the check log's keyboard button.
    QWidget* keyboardPanel = nullptr;
    QPushButton* ShowKeyboardBtn = nullptr;
    KeyboardLayoutDefinition keyboard;

    // Every area that scrolls, so that the controller lets a finger swipe it.
    QList<QScrollArea*> scrollAreas;

    static MobileLayoutDefinition build(QWidget* canvas);
};
