#include "ui/widgets/FingerScroll.h"

#include "platform/FrameLoop.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleHints>
#include <QTouchEvent>
#include <algorithm>
#include <cmath>

namespace {

// The first finger of a touch, where it is in the viewport now.
QPointF firstFinger(const QTouchEvent& event) {
    return event.points().isEmpty() ? QPointF() : event.points().constFirst().position();
}

// A click gives the focus as a click of the mouse does: to the first widget up from the one
// under the finger that takes the focus by clicks.
void focusByClick(QWidget* target) {
    for (QWidget* widget = target; widget; widget = widget->parentWidget()) {
        if (widget->isEnabled() && (widget->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
            widget->setFocus(Qt::MouseFocusReason);
            return;
        }
        if (widget->isWindow())
            return;
    }
}

} // namespace

FingerScroll::FingerScroll(QAbstractScrollArea* area, platform::FrameLoop& loop)
    : QObject(area)
    , m_viewport(area->viewport())
    , m_bar(area->verticalScrollBar())
    , m_loop(loop) {
    area->viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    area->viewport()->installEventFilter(this);
    connect(&loop, &platform::FrameLoop::frameFinished, this, &FingerScroll::glideOn);
}

FingerScroll::~FingerScroll() {
    m_loop.releaseEveryFrame(this);
}

bool FingerScroll::eventFilter(QObject* watched, QEvent* event) {
    if (!m_viewport || watched != m_viewport.data())
        return false;
    switch (event->type()) {
    case QEvent::TouchBegin:
        touchBegan(*static_cast<QTouchEvent*>(event));
        break;
    case QEvent::TouchUpdate:
        touchMoved(*static_cast<QTouchEvent*>(event));
        break;
    case QEvent::TouchEnd:
        touchEnded(static_cast<QWidget*>(watched), *static_cast<QTouchEvent*>(event));
        break;
    case QEvent::TouchCancel:
        touchCancelled();
        break;
    default:
        return false;
    }
    event->accept();
    return true;
}

// While a finger is down the clock keeps its frames coming, so that the times the finger's
// moves are seen at tell its speed.
void FingerScroll::touchBegan(const QTouchEvent& event) {
    m_touch = m_gliding ? Touch::Caught : Touch::Pressed;
    stopGliding();
    m_pressedAt = firstFinger(event);
    m_valueAtPress = m_bar ? m_bar->value() : 0;
    m_samples.clear();
    note(m_pressedAt.y());
    m_loop.holdEveryFrame(this);
}

void FingerScroll::touchMoved(const QTouchEvent& event) {
    if (m_touch == Touch::None)
        return;
    const QPointF at = firstFinger(event);
    // A finger that moves away, also sideways, drags rather than taps.
    if (m_touch != Touch::Dragging) {
        const int dragDistance = QGuiApplication::styleHints()->startDragDistance();
        if ((at - m_pressedAt).manhattanLength() < dragDistance)
            return;
        m_touch = Touch::Dragging;
    }
    note(at.y());
    if (QScrollBar* scrollBar = m_bar)
        scrollBar->setValue(m_valueAtPress - int(std::lround(at.y() - m_pressedAt.y())));
}

void FingerScroll::touchEnded(QWidget* viewport, const QTouchEvent& event) {
    const Touch touch = std::exchange(m_touch, Touch::None);
    m_loop.releaseEveryFrame(this);
    const QPointF at = firstFinger(event);
    if (touch == Touch::Pressed) {
        clickAt(viewport, at, event.pointingDevice());
    } else if (touch == Touch::Dragging) {
        if (m_samples.empty() || m_samples.back().y != at.y())
            note(at.y());
        // The list moves against the finger's way down the screen.
        const double speed = -liftSpeed();
        if (std::abs(speed) >= kSlowestFling)
            glide(std::clamp(speed, -kFastestFling, kFastestFling));
    }
}

void FingerScroll::touchCancelled() {
    m_touch = Touch::None;
    m_loop.releaseEveryFrame(this);
}

// Only the moves that may still tell the speed at a lift are kept.
void FingerScroll::note(double y) {
    const double now = m_loop.time();
    std::erase_if(m_samples, [now](const Sample& sample) { return sample.time < now - 2.0 * kSpeedWindow; });
    if (!m_samples.empty() && m_samples.back().time == now)
        m_samples.back().y = y;
    else
        m_samples.push_back({now, y});
}

// The finger's speed down the screen over its last moves before it lifted, pixels per second;
// a finger that rested before lifting has none. A move is seen at the time of the frame before
// it, and a lift where the last move was tells nothing new: the speed is measured up to the last
// move, so that it comes out the same at any frame rate.
double FingerScroll::liftSpeed() const {
    if (m_samples.empty())
        return 0.0;
    const Sample& last = m_samples.back();
    if (m_loop.time() - last.time >= kRestBeforeLift)
        return 0.0;
    const auto first = std::find_if(m_samples.begin(), m_samples.end(), [&last](const Sample& sample) {
        return sample.time >= last.time - kSpeedWindow;
    });
    const double seconds = last.time - first->time;
    return seconds > 0.0 ? (last.y - first->y) / seconds : 0.0;
}

void FingerScroll::glide(double speed) {
    if (!m_bar)
        return;
    m_gliding = true;
    m_glideStart = m_loop.time();
    m_glideFrom = m_bar->value();
    m_glideSpeed = speed;
    m_loop.holdEveryFrame(this);
}

// The glide's way so far follows from the time since the finger lifted alone, so that every
// frame rate reaches the same place at the same moment.
void FingerScroll::glideOn() {
    QScrollBar* scrollBar = m_bar;
    if (!m_gliding || !scrollBar)
        return;
    const double direction = m_glideSpeed < 0.0 ? -1.0 : 1.0;
    const double stopsAfter = std::abs(m_glideSpeed) / kDeceleration;
    const double seconds = std::min(m_loop.time() - m_glideStart, stopsAfter);
    const double travelled = m_glideSpeed * seconds - direction * kDeceleration * seconds * seconds / 2.0;
    scrollBar->setValue(int(std::lround(m_glideFrom + travelled)));
    const bool atEnd = direction > 0.0 ? scrollBar->value() >= scrollBar->maximum()
                                       : scrollBar->value() <= scrollBar->minimum();
    if (seconds >= stopsAfter || atEnd)
        stopGliding();
}

void FingerScroll::stopGliding() {
    if (!m_gliding)
        return;
    m_gliding = false;
    m_loop.releaseEveryFrame(this);
}

// A tap is a click where the finger lifted, given to the control there as the mouse gives it.
void FingerScroll::clickAt(QWidget* viewport, QPointF inViewport, const QPointingDevice* device) {
    QPointer<QWidget> target = viewport->childAt(inViewport.toPoint());
    if (!target)
        return;
    const QPointF inWindow = viewport->mapTo(viewport->window(), inViewport);
    const QPointF global = viewport->mapToGlobal(inViewport);
    focusByClick(target);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        if (!target)
            return;
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent click(type, target->mapFrom(viewport, inViewport), inWindow, global, Qt::LeftButton, held,
                          Qt::NoModifier, device);
        QCoreApplication::sendEvent(target, &click);
    }
}
