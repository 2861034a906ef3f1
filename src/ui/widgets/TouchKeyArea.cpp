/*
 * Turns touches and mouse presses on the widget into presses and releases of the space bar in the
 * frame loop's keyboard. Both inputs end in hold() and letGo(), which share m_held, so presses and
 * releases go out in pairs whatever order the events come in. Painting reads the same flag to show
 * the held state.
 */
#include "ui/widgets/TouchKeyArea.h"

#include "platform/FrameLoop.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTouchEvent>

namespace {

platform::Keyboard* snapshot() {
    // Without a running frame loop there is no keyboard to press; the area then still changes its
    // held state and picture.
    platform::FrameLoop* loop = platform::FrameLoop::current();
    return loop ? &loop->keyboard() : nullptr;
}

const QColor kHintColour(0xe3, 0xea, 0xf4, 150);
const QColor kHeldColour(0xff, 0xe6, 0xb5, 60);
const QColor kEdgeColour(0xe3, 0xea, 0xf4, 90);
constexpr qreal kCornerRadius = 16.0;

} // namespace

TouchKeyArea::TouchKeyArea(const QString& hint, QWidget* parent)
    : QWidget(parent)
    , m_hint(hint) {
    // Without this attribute Qt sends the widget no touch events. Having no focus policy leaves
    // the keyboard focus where it was when the area is pressed.
    setAttribute(Qt::WA_AcceptTouchEvents);
    setFocusPolicy(Qt::NoFocus);
}

// The first finger down holds the key; the last one up, or a touch the system takes back,
// lets it go.
bool TouchKeyArea::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::TouchBegin:
        hold();
        // Qt sends the updates and the end of a touch to the widget that accepted its beginning.
        event->accept();
        return true;
    case QEvent::TouchUpdate:
        event->accept();
        return true;
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        letGo();
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}

void TouchKeyArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || event->source() != Qt::MouseEventNotSynthesized) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    hold();
}

void TouchKeyArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || event->source() != Qt::MouseEventNotSynthesized) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    letGo();
}

// A key area that goes out of sight while held would otherwise hold the key for ever.
void TouchKeyArea::hideEvent(QHideEvent* event) {
    letGo();
    QWidget::hideEvent(event);
}

void TouchKeyArea::setHintShown(bool shown) {
    m_hintShown = shown;
    update();
}

void TouchKeyArea::hold() {
    // A second press while held, such as the mouse joining a finger, sends nothing.
    if (m_held)
        return;
    m_held = true;
    if (platform::Keyboard* keys = snapshot())
        keys->press(Qt::Key_Space);
    update();
}

void TouchKeyArea::letGo() {
    if (!m_held)
        return;
    m_held = false;
    if (platform::Keyboard* keys = snapshot())
        keys->release(Qt::Key_Space);
    update();
}

void TouchKeyArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The dashed pen is 2 wide and centred on the outline, so an inset of 1 keeps its outer half
    // inside the widget.
    const QRectF area = QRectF(rect()).adjusted(1.0, 1.0, -1.0, -1.0);
    QPainterPath outline;
    outline.addRoundedRect(area, kCornerRadius, kCornerRadius);
    if (m_held)
        painter.fillPath(outline, kHeldColour);
    if (!m_hintShown)
        return;
    QPen edge(kEdgeColour, 2.0, Qt::DashLine);
    painter.setPen(edge);
    painter.drawPath(outline);
    painter.setPen(kHintColour);
    painter.drawText(area.adjusted(8.0, 8.0, -8.0, -8.0), Qt::AlignHCenter | Qt::AlignBottom, m_hint);
}
