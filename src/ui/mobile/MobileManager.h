#pragma once

#include "morse/LayoutView.h"
#include "platform/Event.h"
#include "platform/SingleInstance.h"
#include "ui/layout/CheckLog.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class CalibrateScreen;
class KeyboardMgr;
class MobileControlsSync;
class GradingNote;
class NextLevelOffer;
class ExchangeLog;
class TimingStrip;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class SlidingPanel;
class TextEntryField;
class ToggleSwitch;
class TouchKeyArea;
struct MobileLayoutDefinition;

// Drives the mobile (touch) layout: holds its controls, opens its menu screen, its settings
// screens one at a time over the menu and its transmit screen, and hands the presses of its
// buttons to the shared handlers. It is the touch layout's view for the logic below.
class MobileManager : public platform::SceneObject,
                      public platform::SingleInstance<MobileManager>,
                      public LayoutView {
    Q_OBJECT
public:
    explicit MobileManager(const MobileLayoutDefinition& layout);
    ~MobileManager() override;

    // Its own, not the standard menu button's.
    static inline ButtonEvent& MenuButtonClickEvent = XmitScreenMenuButtonClickEvent;

    void ShowMobileMenuScreen();
    void HideMobileMenuScreen();
    // Every screen but the menu back at its hidden placement, the check log closed.
    void HideAllScreens();
    void ShowLvlCharPanel();
    void HideLvlCharPanel();
    void ShowWpmPanel();
    void HideWpmPanel();
    void ShowDisplaySettingsPanel();
    void HideDisplaySettingsPanel();
    void ShowSpcSettingsPanel();
    void HideSpcSettingsPanel();
    void ShowDiffCharPanel();
    void HideDiffCharPanel();
    void ShowModeSettingsPanel();
    void HideModeSettingsPanel();
    void ShowProsignsPanel();
    void HideProsignsPanel();
    void ShowSettingsPanel();
    void HideSettingsPanel();
    void ShowResetConfirm();
    void HideResetConfirm();
    // The transmit screen, headed by the kind of message it carries.
    void ShowXmitPanel();
    void ShowTransScreenBody();
    void HideTransScreenBody();
    // Whether the transmit screen draws its backdrop, its window frame and its body.
    bool transScreenImagesShown() const;
    // The transmit screen's menu button: back to the menu, when someone listens.
    void XmitPanelMenuBtnClicked();

    bool MobileAssessModeOn() const;
    void HideNewCharValueChanged(bool value);
    void AssessModeValueChanged(bool value);

    // --- Setting handlers: each changes one setting, updates its summary text and saves.
    void SetWPM();
    void SetTCDealy();
    void SetTransmitLightDistance();
    void SetAutoTrainerLevel();
    void UpdateLvlCharText();
    void SetTrainingMode();
    void SetNumOfWords();
    void SetNumOfCharWord();
    void SetNewCharFrequency();
    void SetDifficultCharFrequency();

    // --- The difficult-character panel: a switch for every character taught up to `level`.
    void BuildDiffCharPanel(int level);
    void LoadPlayerPrefDiffChars(const QStringList& checkedDiffChars);
    void OnDifficultCharChanged(const QString& diffCharText, ToggleSwitch* curToggle);
    void ClearDiffCharToggles();
    // --- The procedural-sign panel, read from its content file.
    void BuildProSignPanel();
    void LoadProSigns(const QString& fileName);
    void OnProSignChanged(const QString& prosignTxt, ToggleSwitch* curToggle);
    void LoadPlayerPrefProsigns(const QStringList& checkedProsigns);
    void ResetPlayerPrefProsigns();

    // The reset confirmation's Reset: every setting to its default, both selections emptied.
    void ResetToDefaults();

    // --- The exercise the transmit button starts: receive or transmit practice, or conversation.
    void SetExerciseKind();
    void SetConversationType();
    // The instructional text at that option of the standard layout's list, which keeps the choice.
    void chooseInstructionalText(int option);
    // Offers the options of the standard layout's instructional list, with its choice, quietly.
    void showInstructionalTexts(const QComboBox& offered);
    // The student's own text, in capitals, as the custom messages play it.
    void SetCustomText(const QString& text);
    void typeIntoCustomText(const QString& characters);
    void eraseLastOfCustomText();
    // Shows the parts of the mode screen and of the summary that the exercise in force asks for.
    void showExerciseSettings();
    // "Dot" calibrates the dot, any other mode the dash; the calibration screen opens over the mode
    // screen, and closing it returns there.
    void Calibrate(const QString& mode);
    void ShowCalibrationPanel();
    void HideCalibrationPanel();

    CheckLog checkLog() const;
    // The touch layout's check-log controls as a new play finds them.
    void hideCheckLogControlsForNewPlay();

    // --- The layout's view (see LayoutView).
    QComboBox* levelControl() const override;
    QComboBox* trainingModeControl() const override;
    QComboBox* lightDistanceControl() const override;
    QComboBox* wordSpacingControl() const override;
    QComboBox* charSpacingControl() const override;
    QComboBox* backgroundControl() const override;
    QWidget* checkLogPanelControl() const override;
    QLineEdit* copyEntryControl() const override;
    QWidget* doubleFlashControl() const override;
    QPushButton* checkButtonControl() const override;
    QLabel* copyPlaceholderControl() const override;
    QWidget* lastAssessmentControl() const override;
    QLabel* lastWpmControl() const override;
    QLabel* lastLevelControl() const override;
    QLabel* lastGroupsControl() const override;
    QLabel* lastScoreControl() const override;
    QLabel* lastCharSpacingControl() const override;
    int wordCountOptions() const override;
    int groupLengthOptions() const override;
    QStringList instructionalTexts() const override;
    QStringList selectedProSigns() const override;
    QStringList selectedDifficultCharacters() const override;
    bool menuIsOpen() const override;
    void toggleMenu() override;
    void toggleBigEyes() override;
    void showMenuButton(bool shown) override;
    void showExerciseControls(bool doubleFlashAid) override;
    void offerNextMessage(bool offered) override;
    void withdrawNextMessage() override;
    void setReplayUsable(bool usable) override;
    void requestReplay() override;
    void hideCheckButtonForReplay(bool doubleFlashAid) override;
    void showDefaultExerciseKind() override;
    void showCalibratedDotTime(float seconds) override;
    void showCalibratedDashTime(float seconds) override;
    void closeCalibration() override;
    void hideResetQuestion() override;
    void resetToDefaults() override;
    void showCheckLogPanel() override;
    void hideCheckLogPanel() override;
    std::optional<QString> copyText() const override;
    void clearCopy() override;
    void clearPercentage() override;
    void showMessage(const QString& text) override;
    void showPrompt(const QString& text) override;
    void showKeyedCopy(const QString& text) override;
    void clearConversationText() override;
    void setCopyEntryInteractive(bool interactive) override;
    void setCopyEntryInteractiveOnArrival(bool interactive) override;
    void setCheckLogInputOpen(bool open) override;
    void setCheckButtonUsable(bool usable) override;
    void offerCheckOfKeyedCopy() override;
    void offerCheckBeforeEndSign() override;
    void showAnswerBox() override;
    void showGradedCopy(const QString& colouredCopy, const QString& percentText) override;
    void showGradingMethod(const QString& method, const QString& alignmentOffer) override;
    void restoreCheckLogSize() override;
    void offerNextLevel(const QString& notice, const QString& buttonCaption) override;
    void withdrawNextLevelOffer() override;
    void showKeyingTiming(const KeyedWordTiming& timing) override;
    void clearKeyingTiming() override;
    void holdRoomForKeyingTiming(bool held) override;
    bool haltsEveryWord() const override;
    void showDoubleFlashButton(bool shown) override;
    void dimCheckButtonForHalts() override;
    void offerCheckWhilePaused() override;
    void offerCheckAfterPlay() override;
    void openCheckLogAtHalt() override;
    void closeCheckLogToResume() override;
    void resetCheckLogForNewPlay() override;
    void showEffectiveSpeed(const QString& text) override;
    bool fillsControlsFromLoadedSettings() const override;
    bool offersOceanScenes() const override;
    bool offersFlashlights() const override;
    bool keyingLightsLamp() const override;
    void showConversationLamp(bool lit) override;

    // The screens, and the hidden placement of each as the layout placed it.
    QPointer<SlidingPanel> mobileMenuPanel;
    QPointer<SlidingPanel> lvlCharPanel;
    QPointer<SlidingPanel> wpmScreenPanel;
    QPointer<SlidingPanel> displaySettingsPanel;
    QPointer<SlidingPanel> spcSettingsPanel;
    QPointer<SlidingPanel> diffCharPanel;
    QPointer<SlidingPanel> modePanel;
    QPointer<SlidingPanel> prosignsPanel;
    QPointer<SlidingPanel> settingsPanel;
    QPointF mobileMenuPanelOffsetMin, mobileMenuPanelOffsetMax;
    QPointF lvlCharPanelOffsetMin, lvlCharPanelOffsetMax;
    QPointF wpmScreenPanelOffsetMin, wpmScreenPanelOffsetMax;
    QPointF displaySettingsPanelOffsetMin, displaySettingsPanelOffsetMax;
    QPointF spcSettingsPanelOffsetMin, spcSettingsPanelOffsetMax;
    QPointF diffCharScreenPanelOffsetMin, diffCharScreenPanelOffsetMax;
    QPointF modeScreenPanelOffsetMin, modeScreenPanelOffsetMax;
    QPointF prosignsPanelOffsetMin, prosignsPanelOffsetMax;
    QPointF settingsPanelOffsetMin, settingsPanelOffsetMax;
    QPointF transScreenOffsetMin, transScreenOffsetMax;

    QPointer<QWidget> resetConfirmPanel;
    QPointer<QWidget> customTextPanel;
    QPointer<QWidget> lvlCharSplashPanel;
    QPointer<QLabel> wpmText;
    QPointer<QLabel> LightDistText;
    QPointer<QLabel> ModeText;
    QPointer<QLabel> LvlCharText;
    QPointer<QLabel> WordsLengthText;
    QPointer<QLabel> NewCharPctText;
    QPointer<QLabel> DiffCharFreqText;
    QPointer<QLabel> CharSpcText;
    QPointer<QLabel> WordSpcText;
    QPointer<QLabel> TransDelText;

    QPointer<QLineEdit> wpmInput;
    QPointer<QLabel> effectiveSpeedText;
    QPointer<QLineEdit> transDelInput;
    QPointer<QWidget> diffCharListPanel;
    QPointer<QWidget> prosignsListPanel;
    // Make one entry of the difficult-character and procedural-sign lists inside the list.
    std::function<ToggleSwitch*(QWidget* listPanel)> diffCharTemplate;
    std::function<ToggleSwitch*(QWidget* listPanel)> prosignTemplate;
    // The characters of the difficult-character panel, in panel order; the on-screen keyboard
    // offers them.
    QStringList diffCharItems;
    QList<QPointer<ToggleSwitch>> DifficultCharToggles;
    QList<QPointer<ToggleSwitch>> AllProsignToggles;

    QPointer<QPushButton> transmitBtn;
    QPointer<QComboBox> trainingModeMobileDropdown;
    QPointer<QComboBox> kochLvlDropdown;
    QPointer<QComboBox> numWordsDropdown;
    QPointer<QComboBox> charWordDropdown;
    QPointer<QComboBox> newCharFreqDropdown;
    QPointer<QComboBox> diffCharFreqDropdown;
    QPointer<QComboBox> charSpcIncDropdown;
    QPointer<QComboBox> wordSpcIncDropdown;
    QPointer<QComboBox> transLightDistDropdown;
    QPointer<QComboBox> lightOptionsDropdown;
    QPointer<ToggleSwitch> hideNewCharTs;
    QPointer<ToggleSwitch> assessModeTS;

    QPointer<QComboBox> exerciseKindDropdown;
    QPointer<QLabel> exerciseKindText;
    QPointer<QLabel> firstStartHint;
    // Set by the first press of Transmit: from then on the student knows how to begin.
    bool m_exerciseBegun = false;
    QPointer<QWidget> instructionalTextRow;
    QPointer<QComboBox> instructionalTextDropdown;
    QPointer<QWidget> customTextRow;
    QPointer<QLineEdit> customTextInput;
    QPointer<QLabel> customTextSummary;
    QPointer<QWidget> conversationTypeRow;
    QPointer<QComboBox> conversationTypeDropdown;
    QPointer<QWidget> keyingRow;
    QPointer<QLabel> dotTimeText;
    QPointer<QLabel> dashTimeText;
    QPointer<QPushButton> calibrateDotBtn;
    QPointer<QPushButton> calibrateDashBtn;
    QPointer<SlidingPanel> calibrationPanel;
    QPointF calibrationPanelOffsetMin, calibrationPanelOffsetMax;
    QPointer<TouchKeyArea> calibrationKeyArea;
    // The calibration of the touch layout's own screen; the scene makes it.
    QPointer<CalibrateScreen> calibrateScreen;

    QPointer<QWidget> lastAssessmentGO;
    QPointer<QLabel> lastWpmTxt;
    QPointer<QLabel> lastLvlTxt;
    QPointer<QLabel> lastNumWordsTxt;
    QPointer<QLabel> lastScoreTxt;
    QPointer<QLabel> lastCsTxt;

    QPointer<SlidingPanel> transScreenGO;
    QPointer<QWidget> transScreenWindowGO;
    QPointer<QWidget> transScreenBodyGO;
    QPointer<QLabel> xmitHeaderText;
    QPointer<QPushButton> xmitMenuBtn;
    QPointer<TouchKeyArea> xmitKeyArea;
    QPointer<QWidget> keyboardPanel;

    QPointer<QWidget> checkLogPanel;
    QPointer<TextEntryField> checkLogEntryInput;
    QPointer<QLabel> checkLogInputPlaceholder;
    QPointer<QLabel> morseCodeMessage;
    QPointer<QLabel> checkLogPercent;
    QPointer<NextLevelOffer> nextLevelOffer;
    QPointer<GradingNote> gradingNote;
    QPointer<TimingStrip> timingStrip;
    QPointer<ExchangeLog> exchangeLog;
    QPointer<QPushButton> CheckLogBtn;
    QPointer<QPushButton> CheckLogReplayBtn;
    QPointer<QPushButton> CheckLogNextBtn;
    QPointer<QWidget> checkLogBtnGO;
    QPointer<QWidget> checkLogInput;
    QPointer<QWidget> replayXmitBtnGO;
    QPointer<QWidget> nextXmitBtnGO;
    QPointer<QWidget> doubleFlashBtn;
    QPointer<QWidget> checkLogAnswerBox;

protected:
    void start() override;

private:
    void recordHiddenPlacements();
    void bindButtons(const MobileLayoutDefinition& layout);
    void bindScreenButtons(const MobileLayoutDefinition& layout);
    void showScreen(SlidingPanel* screen);
    static void stretch(SlidingPanel* screen);
    static void place(SlidingPanel* screen, QPointF offsetMin, QPointF offsetMax);
    void showTransScreenImages(bool shown);
    void showKeyboardPanel(bool shown);
    void bindSettingHandlers(const MobileLayoutDefinition& layout);
    void bindExerciseControls(const MobileLayoutDefinition& layout);
    void bindCustomTextKeys(const MobileLayoutDefinition& layout);
    void restoreTypedSettingShown(QLineEdit* input, int inForce);
    bool takeChosenOption(QPointer<QComboBox> MobileManager::*dropdown);
    void fillProSignPanel(const QStringList& signs);
    static ToggleSwitch* addListEntry(QWidget* listPanel, const std::function<ToggleSwitch*(QWidget*)>& make,
                                      const QString& name, const QString& text);
    static void emptyList(QWidget* listPanel);

    QPointer<KeyboardMgr> m_keyboard;
    std::unique_ptr<MobileControlsSync> m_controlsSync;
    bool m_restoringSelection = false;
    platform::Event<bool>::Handle m_hideNewCharHandle = 0;
    platform::Event<bool>::Handle m_assessModeHandle = 0;
};
