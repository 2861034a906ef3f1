#pragma once

#include <QObject>

class QWheelEvent;
class QWidget;

// A dropdown, slider or number field takes the mouse wheel only once it has the focus, as
// well-behaved forms do; otherwise the wheel scrolls the panel the control sits in, so that a
// student scrolling a long menu never changes a setting on the way. Watches the window itself,
// so controls made after it are covered too.
class WheelScrollsUnfocusedControls : public QObject {
    Q_OBJECT
public:
    // Watches `window`'s own window-system window; the window must have been shown.
    static void watch(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WheelScrollsUnfocusedControls(QWidget* window);
    bool redirect(const QWheelEvent& wheel);

    QWidget* m_window;
};
