#pragma once

#include "exercise/ShownSettings.h"
#include "morse/LayoutView.h"
#include "platform/Event.h"
#include "platform/SingleInstance.h"
#include "platform/Task.h"
#include "ui/layout/CheckLog.h"
#include "ui/standard/StandardControlsSync.h"
#include "ui/widgets/SlidingPanel.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <utility>

class CalibrateScreen;
class FadingGroup;
class GradingNote;
class NextLevelOffer;
class ExchangeLog;
class TimingStrip;
class PopupScreen;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TextEntryField;
class TimedHint;
class ToggleSwitch;
struct PlayerData;
struct StandardLayoutDefinition;

// Drives the standard (desktop) layout: turns the student's changes to its controls into the
// exercise controller's settings and stores them, slides its panels in and out, fades its
// groups, builds the procedural-sign and difficult-character lists, and turns presses into
// the class-level button events. It is the standard layout's view for the logic below.
class UIManager : public platform::SceneObject,
                  public platform::SingleInstance<UIManager>,
                  public LayoutView,
                  public ShownSettings {
    Q_OBJECT
public:
    explicit UIManager(const StandardLayoutDefinition& layout);
    ~UIManager() override;

    // The shown speed and delay: whole numbers in these ranges.
    static constexpr int kSlowestWpm = 1;
    static constexpr int kFastestWpm = 99;
    static constexpr int kShortestDelay = 0;
    static constexpr int kLongestDelay = 99;
    // Where the windowing layer finds the display to open on at the next start.
    static QString displayPreferenceKey();

    // Button handlers; the mobile layout's buttons of the same roles call them too.
    void TransmitButtonClicked();
    void TransmitContinuousButtonClicked();
    void CheckLogClicked();
    void DoubleFlashClicked();
    void CheckLogMenuBtnClicked();
    void CheckLogReplayBtnClicked();
    void CheckLogNextBtnClicked();
    void BinoButtonClicked();
    void CheckLogEntryTextClicked();
    void CheckLogValueChange();

    // Opens the menu of the active layout when it is closed, closes it when it is open.
    void ToggleMenu();
    bool isMenuOn = false;
    bool IsMouseOverGUI = false;
    int currentMonitor = 0;

    // --- Settings handlers; each ends by storing the settings.
    void SetGameMode();
    void SetTrainingMode();
    void setDetailsPanel();
    void SetBackgroundSelection();
    void SetAutoTrainerLevel();
    void SetConversationModeType();
    void SetNumOfWords();
    void SetNumOfCharWord();
    void SetNewCharFrequency();
    void SetDifficultCharFrequency();
    void SetCharSpacingIncrease();
    void SetWordSpacingIncrease();
    void SetTransmitLightDistance();
    void SetSelectedInstructionalText(int value);
    void SetWPM(const QString& value);
    void SetTCDealy(const QString& value);
    // Upper-cases the text in the field and in the controller; custom text is not stored.
    void SetCustomText(const QString& text);
    void HideNewCharValueChanged(bool value);
    void ShowXmitLightValueChanged(bool value);
    void toggleDoubleFlashMode();
    void toggleAssessMode();
    void toggleAdvanceSettings();
    void PopulateInstructionalDropDown(QComboBox* dropdown);
    // Writes what the active layout's settings controls show into the record: the option
    // indexes, the switches and the selected procedural signs and difficult characters.
    void writeShownSettingsInto(PlayerData& record) const override;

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

    // The reset confirmation: the reset button shows it, and it hides itself when answered.
    void ShowPopupScreen();
    void HidePopupPanel();
    // Puts every setting back to its default and shows the defaults in the controls.
    void ResetToDefaults();

    void SwitchMonitor();
    void SetMonitorIndex(int newMonitorIndex);
    void ExitApplication();
    void MinimizeApplication();

    // --- The procedural-sign and difficult-character lists.
    void BuildProSignPanel();
    void OnProSignChanged(const QString& prosignTxt, ToggleSwitch* curToggle);
    void LoadPlayerPrefProsigns(const QStringList& checkedProsigns);
    void ResetPlayerPrefProsigns();
    // The characters of levels 0 to `level`; a level beyond the level list shows all of them.
    void BuildDiffCharPanel(int level);
    void ClearDiffCharToggles();
    void OnDifficultCharChanged(const QString& diffCharText, ToggleSwitch* curToggle);
    void LoadPlayerPrefDiffChars(const QStringList& checkedDiffChars);
    // Start the timed tasks that read the instructional texts and the procedural signs.
    void InitFileList(const QString& fileName);
    void LoadProSigns(const QString& fileName);

    // A calibrated time as the dot and dash fields show it: two decimals and "(s)".
    static QString calibrationTimeText(float seconds);

    CheckLog checkLog() const;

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

    QPointer<SlidingPanel> menuPanel;
    QPointer<ToggleSwitch> practiceRecvMode;
    QPointer<ToggleSwitch> practiceXmitMode;
    QPointer<ToggleSwitch> conversationMode;
    QPointer<QComboBox> trainingModeDropdown;
    QPointer<QWidget> conversationModeTypePanel;
    QPointer<QComboBox> conversationModeType;
    QPointer<QWidget> trainingModeDetailsPanel;
    QPointer<SlidingPanel> autoTrainerSettingsPanel;
    QPointer<SlidingPanel> instructionalSettingsPanel;
    QPointer<SlidingPanel> customSettingsPanel;
    QPointer<QComboBox> autoTrainerLevel;
    QPointer<QComboBox> numOfWords;
    QPointer<QComboBox> numOfCharsWord;
    QPointer<QComboBox> newCharFrequency;
    QPointer<QComboBox> diffCharFrequency;
    QPointer<QComboBox> instructionalListDropDown;
    QPointer<QLineEdit> customTextInput;
    QPointer<QComboBox> charSpacingIncrease;
    QPointer<QComboBox> wordSpacingIncrease;
    QPointer<QComboBox> transmitLightDistance;
    QPointer<QComboBox> backgroundSelection;
    QPointer<QLineEdit> WPM;
    QPointer<QLineEdit> tcDelay;
    QPointer<ToggleSwitch> hideNewChar;
    QPointer<ToggleSwitch> ShowXmitLight;
    QPointer<ToggleSwitch> UseAssessMode;
    QPointer<ToggleSwitch> UseDoubleFlash;
    QPointer<QPushButton> advanceSettingsBtn;
    QPointer<QWidget> advanceSettingsPanel;
    QPointer<QWidget> XmitSettingsPanel;
    QPointer<QWidget> showXmitLightPanel;
    QPointer<QLineEdit> UIDotTime;
    QPointer<QLineEdit> UIDashTime;
    QPointer<QLabel> firstStartHint;
    QPointer<QPushButton> transmit;
    QPointer<QPushButton> transmitContinous;
    QPointer<QPushButton> resetBtn;
    QPointer<QWidget> switchMonitorPanel;
    QPointer<QPushButton> switchMonitorBtn;

    QPointer<QWidget> lastAssessmentGO;
    QPointer<QLabel> lastWpmTxt;
    QPointer<QLabel> lastLvlTxt;
    QPointer<QLabel> lastNumWordsTxt;
    QPointer<QLabel> lastScoreTxt;
    QPointer<QLabel> lastCsTxt;

    QPointer<SlidingPanel> checkLogPanel;
    QPointer<QLabel> morseCodeMessage;
    QPointer<TextEntryField> checkLogEntryInput;
    QPointer<QLabel> checkLogInputPlaceholder;
    QPointer<QLabel> checkLogPercent;
    QPointer<NextLevelOffer> nextLevelOffer;
    QPointer<GradingNote> gradingNote;
    QPointer<TimingStrip> timingStrip;
    QPointer<ExchangeLog> exchangeLog;
    QPointer<QLabel> effectiveSpeedText;
    QPointer<QPushButton> CheckLogBtn;
    QPointer<QPushButton> CheckLogReplayBtn;
    QPointer<QPushButton> CheckLogNextBtn;
    // The scene object that carries DoubleFlashBtn: shown and hidden as a whole.
    QPointer<QWidget> DoubleFlashBtnHolder;
    QPointer<QPushButton> DoubleFlashBtn;
    QPointer<QPushButton> MenuBtn;
    QPointer<QPushButton> binoBtn;
    QPointer<SlidingPanel> keyboardPanel;

    QPointer<QWidget> bigEyesPanel;
    QPointer<SlidingPanel> popupPanel;
    QPointer<PopupScreen> popupScreen;
    QPointer<QWidget> windowsIcons;

    QPointer<SlidingPanel> calibrationScreen;
    QPointer<QPushButton> calibrateDotBtn;
    QPointer<QPushButton> calibrateDashBtn;
    // The controller of calibrationScreen, wired when the interface scene is assembled.
    QPointer<CalibrateScreen> calibrateScreen;
    // Hidden at start-up; the key decoder lights it in conversation mode.
    QPointer<QWidget> conversationLamp;

    QPointer<QWidget> proSignsListPanel;
    QPointer<QWidget> diffCharListPanel;

    // The fading groups of the advanced settings, the three details panels and the
    // difficult-character settings.
    QPointer<FadingGroup> advanceSettingsCanvasGroup;
    QPointer<FadingGroup> autoTrainerSettingsCanvasGroup;
    QPointer<FadingGroup> instructionalSettingsCanvasGroup;
    QPointer<FadingGroup> customSettingsCanvasGroup;
    QPointer<FadingGroup> DiffCharCanvasGroup;

    // Hidden placements, recorded at creation.
    QPointF menuPanelOffsetMin, menuPanelOffsetMax;
    QPointF checkLogPanelOffsetMin, checkLogPanelOffsetMax;
    QPointF calibratePanelOffsetMin, calibratePanelOffsetMax;
    QPointF popupPanelOffsetMin, popupPanelOffsetMax;
    QPointF keyboardPanelOffsetMin, keyboardPanelOffsetMax;
    QPointF instructionalSettingsPanelOffsetMin, instructionalSettingsPanelOffsetMax;
    QPointF customSettingsPanelOffsetMin, customSettingsPanelOffsetMax;
    QPointF autoTrainerSettingsPanelOffsetMin, autoTrainerSettingsPanelOffsetMax;
    SlidingPanel::Placement checkLogPanelShown;

    // The selections of procedural signs and difficult characters, shared by both layouts.
    QStringList ProSignsToInitialize;
    QStringList DifficultCharList;
    QList<QPointer<ToggleSwitch>> AllProsignToggles;
    QList<QPointer<ToggleSwitch>> DifficultCharToggles;
    // The instructional texts, one per entry of the instructional file.
    QStringList instructonalWordList;
    // The characters of the difficult-character panel, in level order; the on-screen keyboard
    // offers the same ones.
    QStringList diffCharItems;

protected:
    void start() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void growCheckLogToShowItAll();
    // The check log's height follows the type of the window, so that its buttons, which grow
    // with the type, keep their room in it.
    void fitCheckLogToType(QSize window);
    qreal m_checkLogHeightAtBaseType = 0.0;

public:
    // The copy of the halted word ends with a space, ready for the next word.
    void endHaltedWordOfCopy();
    void showUsableCheckButton();
    void typeTheCopyAtOnce();

private:
    void supplyTheExerciseController();
    void takeFadingGroups(const StandardLayoutDefinition& layout);
    void recordHiddenPlacements();
    void bindButtons();
    void bindSettings();
    void bindKindSwitches();
    void onKindSwitched(ToggleSwitch* kind, bool on);
    void showCalibratedTimes();
    void refuseTypedNumber(QLineEdit* field, int inForce, TimedHint* hint, std::pair<int, int> range);
    void commitTypedNumbers();
    ToggleSwitch* addListEntry(QWidget* listPanel, const std::function<ToggleSwitch*(QWidget*)>& make,
                               const QString& name, const QString& text);
    void emptyList(QWidget* listPanel);
    void fillProSignPanel(const QStringList& entries);
    void fillInstructionalList(const QStringList& entries);
    void showUnreadableInstructionalTexts(const QString& error);
    void selectStoredInstructionalText();
    // The touch layout lists the same texts and shows the same choice.
    void showInstructionalChoiceInTouchLayout();
    platform::Task OnFocusCheckLogEntry();

    std::function<ToggleSwitch*(QWidget*)> m_proSignTemplate;
    std::function<ToggleSwitch*(QWidget*)> m_diffCharTemplate;
    void endFirstStartHint();

    QString m_receiveHint;
    // Set by the first press of a transmit button: from then on the student knows how to begin.
    bool m_exerciseBegun = false;
    QString m_instructionalUnreadable;
    TimedHint* m_speedHint;
    TimedHint* m_delayHint;
    bool m_settingKind = false;
    bool m_restoringSelection = false;
    StandardControlsSync m_controlsSync{*this};
};
