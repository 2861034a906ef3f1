#pragma once

#include "platform/Event.h"
#include "platform/SceneObject.h"

#include <QPointer>
#include <QString>

class QPushButton;
class QWidget;

// The standard layout's reset confirmation. It asks its question at its first frame; confirming
// hides the popup and resets every setting to its default, cancelling only hides the popup.
// Both answers are announced first, to whoever listens.
class PopupScreen : public platform::SceneObject {
    Q_OBJECT
public:
    using PopupBtnClick = platform::Event<>::Handler;

    // `popupTextBox` is the question's label, or a box that holds it.
    PopupScreen(QPushButton* confirmBtn, QPushButton* cancelBtn, QWidget* popupTextBox,
                SceneObject* parent = nullptr);

    static inline platform::Event<> PopupConfirmEvent;
    static inline platform::Event<> PopupCancelEvent;

    static QString resetQuestion();

    void AddText(const QString& txt);
    void OnConfirm();
    void OnCancel();
    static void RemoveListeners();

    QPointer<QPushButton> ConfirmBtn;
    QPointer<QPushButton> CancelBtn;
    QPointer<QWidget> PopupTextBox;

protected:
    void start() override;
};
