#pragma once

#include "platform/Event.h"
#include "platform/SingleInstance.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
struct MobileLayoutDefinition;

// Drives the mobile (touch) layout; holds its controls.
class MobileManager : public platform::SceneObject, public platform::SingleInstance<MobileManager> {
    Q_OBJECT
public:
    explicit MobileManager(const MobileLayoutDefinition& layout);
    ~MobileManager() override;

    static inline platform::Event<> MenuButtonClickEvent;

    QPointer<QWidget> checkLogPanel;
    QPointer<QLineEdit> checkLogEntryInput;
    QPointer<QLabel> checkLogInputPlaceholder;
    QPointer<QPushButton> CheckLogBtn;
    QPointer<QWidget> checkLogBtnGO;
    QPointer<QWidget> checkLogInput;
    QPointer<QWidget> replayXmitBtnGO;
    QPointer<QWidget> nextXmitBtnGO;
    QPointer<QWidget> doubleFlashBtn;
    QPointer<QWidget> checkLogAnswerBox;
};
