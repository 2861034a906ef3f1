#pragma once

#include "platform/Event.h"
#include "platform/SingleInstance.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;
class TextEntryField;
struct MobileLayoutDefinition;

// Drives the mobile (touch) layout: holds its controls, opens its menu screen and its
// transmit screen, and hands the presses of its buttons to the shared handlers.
class MobileManager : public platform::SceneObject, public platform::SingleInstance<MobileManager> {
    Q_OBJECT
public:
    explicit MobileManager(const MobileLayoutDefinition& layout);
    ~MobileManager() override;

    static inline platform::Event<> MenuButtonClickEvent;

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
