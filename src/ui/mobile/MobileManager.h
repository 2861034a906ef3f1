#pragma once

#include "morse/LayoutView.h"
#include "platform/Event.h"
#include "platform/SingleInstance.h"
#include "ui/layout/CheckLog.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TextEntryField;
struct MobileLayoutDefinition;

// Drives the mobile (touch) layout: holds its controls, opens its menu screen and its
// transmit screen, and hands the presses of its buttons to the shared handlers. It is the
// touch layout's view for the logic below.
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
    // The transmit screen, headed by the kind of message it carries.
    void ShowXmitPanel();
    void ShowTransScreenBody();
    void HideTransScreenBody();
    // The transmit screen's menu button: back to the menu, when someone listens.
    void XmitPanelMenuBtnClicked();

    bool MobileAssessModeOn() const;
    void HideNewCharValueChanged(bool value);
    void AssessModeValueChanged(bool value);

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
    void showAnswerBox() override;
    void showGradedCopy(const QString& colouredCopy, const QString& percentText) override;
    void restoreCheckLogSize() override;
    bool haltsEveryWord() const override;
    void showDoubleFlashButton(bool shown) override;
    void dimCheckButtonForHalts() override;
    void offerCheckWhilePaused() override;
    void offerCheckAfterPlay() override;
    void openCheckLogAtHalt() override;
    void closeCheckLogToResume() override;
    void resetCheckLogForNewPlay() override;
    bool fillsControlsFromLoadedSettings() const override;
    bool offersOceanScenes() const override;
    bool offersFlashlights() const override;
    bool keyingLightsLamp() const override;
    void showConversationLamp(bool lit) override;

    QPointer<QWidget> mobileMenuPanel;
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
    QPointer<QCheckBox> hideNewCharTs;
    QPointer<QCheckBox> assessModeTS;

    QPointer<QWidget> lastAssessmentGO;
    QPointer<QLabel> lastWpmTxt;
    QPointer<QLabel> lastLvlTxt;
    QPointer<QLabel> lastNumWordsTxt;
    QPointer<QLabel> lastScoreTxt;
    QPointer<QLabel> lastCsTxt;

    QPointer<QWidget> transScreenGO;
    QPointer<QLabel> xmitHeaderText;
    QPointer<QPushButton> xmitMenuBtn;

    QPointer<QWidget> checkLogPanel;
    QPointer<TextEntryField> checkLogEntryInput;
    QPointer<QLabel> checkLogInputPlaceholder;
    QPointer<QLabel> morseCodeMessage;
    QPointer<QLabel> checkLogPercent;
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
    void bindButtons(const MobileLayoutDefinition& layout);
};
