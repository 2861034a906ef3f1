/*
 * Filters the wheel events of a native window before Qt hands them to the widgets. The value
 * control under the pointer is looked up first; if it lacks the focus, the event is consumed and a
 * copy goes to the viewport of the scroll area around it. Other events take their usual way.
 */
#include "ui/widgets/WheelScrollsUnfocusedControls.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QWheelEvent>
#include <QWindow>

namespace {

// The control under the pointer that would turn the wheel into a change of its value.
QWidget* valueControlAt(QWidget* widget) {
    // The pointer may be over an inner part, such as a number field's text, so the parents are
    // searched too. A null widget skips the loop and gives null.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w))
            return w;
        // A scroll bar scrolls: it is what the wheel is for.
        if (qobject_cast<QAbstractSlider*>(w) && !qobject_cast<QAbstractScrollArea*>(w->parentWidget()) &&
            !w->inherits("QScrollBar"))
            return w;
        // A scroll area reached first takes the wheel itself, so controls further out do not
        // count.
        if (qobject_cast<QAbstractScrollArea*>(w))
            return nullptr;
    }
    return nullptr;
}

QAbstractScrollArea* scrollAreaAround(QWidget* widget) {
    for (QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
            return area;
    }
    return nullptr;
}

} // namespace

void WheelScrollsUnfocusedControls::watch(QWidget* window) {
    // The native handle exists only once the window has been created; without it nothing is
    // watched.
    if (!window || !window->windowHandle())
        return;
    // The filter is a child of the window, which deletes it.
    window->windowHandle()->installEventFilter(new WheelScrollsUnfocusedControls(window));
}

WheelScrollsUnfocusedControls::WheelScrollsUnfocusedControls(QWidget* window)
    : QObject(window)
    , m_window(window) {}

bool WheelScrollsUnfocusedControls::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel)
        return redirect(*static_cast<QWheelEvent*>(event));
    return QObject::eventFilter(watched, event);
}

bool WheelScrollsUnfocusedControls::redirect(const QWheelEvent& wheel) {
    QWidget* under = m_window->childAt(wheel.position().toPoint());
    QWidget* control = valueControlAt(under);
    if (!control || control->hasFocus())
        return false;
    QAbstractScrollArea* area = scrollAreaAround(control);
    if (!area)
        return true; // nothing to scroll: the wheel does nothing rather than change the value
    QWidget* viewport = area->viewport();
    // The wheel's position is relative to the window, while the viewport expects its own
    // coordinates.
    const QPointF at = viewport->mapFrom(m_window, wheel.position().toPoint());
    QWheelEvent scroll(at, wheel.globalPosition(), wheel.pixelDelta(), wheel.angleDelta(), wheel.buttons(),
                       wheel.modifiers(), wheel.phase(), wheel.inverted(), wheel.source());
    QApplication::sendEvent(viewport, &scroll);
    return true;
}
