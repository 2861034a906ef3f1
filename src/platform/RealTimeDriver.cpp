#include "platform/RealTimeDriver.h"

#include "platform/FrameLoop.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {
// A wait shorter than this is not worth stopping the timer for.
constexpr double kShortestWaitInPeriods = 1.0;
// QTimer takes an int of milliseconds; an hour is as good as for ever to a waiting loop.
constexpr double kLongestTimedWaitSeconds = 3600.0;
} // namespace

RealTimeDriver::RealTimeDriver(FrameLoop& loop, QObject* parent)
    : QObject(parent)
    , m_loop(loop)
    , m_liveLoop(&loop) {
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &RealTimeDriver::tick);
    m_deadline.setTimerType(Qt::PreciseTimer);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &RealTimeDriver::resumeTicking);
    connect(&m_loop, &FrameLoop::wakeRequested, this, &RealTimeDriver::wake);
}

RealTimeDriver::~RealTimeDriver() {
    stop();
}

void RealTimeDriver::start(double framesPerSecond) {
    const double rate = framesPerSecond > 1.0 ? framesPerSecond : 60.0;
    m_period = 1.0 / rate;
    m_timer.setInterval(std::max(1, int(std::floor(1000.0 / rate))));
    m_clock.start();
    m_lastNs = 0;
    m_loop.setElapsedSinceFrame([this] { return double(m_clock.nsecsElapsed() - m_lastNs) / 1e9; });
    m_running = true;
    m_waiting = false;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
    m_timer.start();
}

void RealTimeDriver::stop() {
    if (m_liveLoop)
        m_liveLoop->setElapsedSinceFrame({});
    m_running = false;
    m_waiting = false;
    m_timer.stop();
    m_deadline.stop();
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

std::optional<double> RealTimeDriver::waitAfterFrame(const FrameNeed& need, double frameTime,
                                                     double framePeriod) {
    if (need.everyFrame())
        return std::nullopt;
    if (need.reason == FrameNeed::Reason::Nothing)
        return std::numeric_limits<double>::infinity();
    const double wait = need.dueTime - kLeadFrames * framePeriod - frameTime;
    if (wait < kShortestWaitInPeriods * framePeriod)
        return std::nullopt;
    return wait;
}

void RealTimeDriver::tick() {
    const qint64 now = m_clock.nsecsElapsed();
    const double duration = double(now - m_lastNs) / 1e9;
    m_lastNs = now;
    const FrameLoop::FrameStart start =
        m_waiting ? FrameLoop::FrameStart::AfterWait : FrameLoop::FrameStart::Steady;
    m_waiting = false;
    m_loop.runFrame(duration, start);
    if (m_running)
        planNextFrame();
}

void RealTimeDriver::planNextFrame() {
    const std::optional<double> wait = waitAfterFrame(m_loop.nextFrameNeed(), m_loop.time(), m_period);
    if (!wait) {
        if (!m_timer.isActive())
            m_timer.start();
        return;
    }
    m_timer.stop();
    m_waiting = true;
    if (!std::isfinite(*wait)) {
        m_deadline.stop();
        return;
    }
    // The wait counts from the start of the frame that just ran.
    const double spent = double(m_clock.nsecsElapsed() - m_lastNs) / 1e9;
    const double remaining = std::clamp(*wait - spent, 0.0, kLongestTimedWaitSeconds);
    m_deadline.start(int(std::floor(remaining * 1000.0)));
}

// Work that arrives during a frame is seen by planNextFrame at the frame's end; between frames
// it resumes ticking once the event that brought it has been handled.
void RealTimeDriver::wake() {
    if (!m_waiting || !m_running || m_loop.inFrame() || m_resumeQueued)
        return;
    m_resumeQueued = true;
    QMetaObject::invokeMethod(this, &RealTimeDriver::resumeTicking, Qt::QueuedConnection);
}

void RealTimeDriver::resumeTicking() {
    m_resumeQueued = false;
    if (!m_running || !m_waiting)
        return;
    m_deadline.stop();
    m_timer.start();
    tick();
}

bool RealTimeDriver::isInput(const QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

// Frame ticks poll state that input changes (the keyboard, Alt chords), so every input event
// gets at least the frame after it.
bool RealTimeDriver::eventFilter(QObject* watched, QEvent* event) {
    if (isInput(event))
        m_loop.requestFrame();
    return QObject::eventFilter(watched, event);
}

} // namespace platform
