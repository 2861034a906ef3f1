#pragma once

#include "platform/Event.h"
#include "platform/SingleInstance.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
struct StandardLayoutDefinition;

// Drives the standard (desktop) layout: holds its controls, turns presses into the class-level
// button events, and shows or hides the check-log input.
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

    void TransmitButtonClicked();
    void TransmitContinuousButtonClicked();
    void CheckLogClicked();
    void DoubleFlashClicked();
    void CheckLogMenuBtnClicked();
    void CheckLogReplayBtnClicked();
    void CheckLogNextBtnClicked();

    void DisableCheckLogInputBox();
    void EnableCheckLogInputBox();

    QPointer<QWidget> menuPanel;
    QPointer<QPushButton> transmit;
    QPointer<QPushButton> transmitContinous;
    QPointer<QWidget> checkLogPanel;
    QPointer<QLabel> morseCodeMessage;
    QPointer<QLineEdit> checkLogEntryInput;
    QPointer<QLabel> checkLogInputPlaceholder;
    QPointer<QLabel> checkLogPercent;
    QPointer<QPushButton> CheckLogBtn;
    QPointer<QPushButton> CheckLogReplayBtn;
    QPointer<QPushButton> CheckLogNextBtn;
    // The scene object that carries DoubleFlashBtn: shown and hidden as a whole.
    QPointer<QWidget> DoubleFlashBtnHolder;
    QPointer<QPushButton> DoubleFlashBtn;
    QPointer<QPushButton> MenuBtn;

private:
    void bindButtons();
};
