#pragma once

#include "platform/Event.h"

#include <QPointer>
#include <QWidget>

class QLabel;

// A general message box with an OK button. It lives inside its window (its parent widget),
// which it opens when given a message and closes when OK is pressed. It can also show a time
// on a small clock panel.
class PopUpWindowController : public QWidget {
    Q_OBJECT
public:
    using OnButtonOKClickDelegate = platform::Event<>::Handler;

    explicit PopUpWindowController(QWidget* parent = nullptr);

    static inline platform::Event<> ButtonOKClickEvent;

    void SetSize(int width, int Height);
    void SetText(const QString& text);
    // Bound to the OK button by whoever builds the box.
    void OnOKButtonClick();
    void ShowClock(const QString& time);

    QPointer<QWidget> clockPanel;
    QPointer<QLabel> ScreenText;
};
