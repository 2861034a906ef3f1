#include "platform/FrameAnimationDriver.h"

#include "platform/FrameLoop.h"

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QSet>
#include <QVariant>
#include <cmath>

namespace platform {

namespace {
// An animation that never ends and changes nothing. Whenever the only animations running are
// pauses (a QPauseAnimation, the pause of a sequence), Qt stops the driver and times the pause
// on the wall clock; one running animation of another kind keeps every pause on the frame clock.
class Heartbeat : public QAbstractAnimation {
public:
    int duration() const override { return -1; }

protected:
    void updateCurrentTime(int /*currentTime*/) override {}
};
QSet<const QAbstractAnimation*>& runningTweens() {
    static QSet<const QAbstractAnimation*> tweens;
    return tweens;
}

const char* const kWatchedTween = "morselightWatchedTween";
} // namespace

void FrameAnimationDriver::watchTween(QAbstractAnimation* tween) {
    if (!tween || tween->property(kWatchedTween).toBool())
        return;
    tween->setProperty(kWatchedTween, true);
    const auto follow = [tween](QAbstractAnimation::State state) {
        if (state == QAbstractAnimation::Running) {
            runningTweens().insert(tween);
            if (FrameLoop* loop = FrameLoop::current())
                loop->wake();
        } else {
            runningTweens().remove(tween);
        }
    };
    QObject::connect(tween, &QAbstractAnimation::stateChanged, tween,
                     [follow](QAbstractAnimation::State state, QAbstractAnimation::State) { follow(state); });
    QObject::connect(tween, &QObject::destroyed, [tween] { runningTweens().remove(tween); });
    follow(tween->state());
}

int FrameAnimationDriver::tweensRunning() {
    return int(runningTweens().size());
}

FrameAnimationDriver::FrameAnimationDriver(FrameLoop* loop)
    : m_loop(loop) {}

FrameAnimationDriver::~FrameAnimationDriver() = default;

void FrameAnimationDriver::activate() {
    install();
    if (!QCoreApplication::instance())
        return;
    m_heartbeat = std::make_unique<Heartbeat>();
    m_heartbeat->start();
    // Qt starts the heartbeat through a queued call that queues another, and as it starts its
    // animation clock it reads the wall clock once. Settling that now, and letting the heartbeat
    // take the first step, leaves no wall time for the first step of a tween.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    advanceFrame();
}

void FrameAnimationDriver::deactivate() {
    m_heartbeat.reset();
    uninstall();
}

// Qt adds this to the moment the driver started, so it counts from the start, not from zero.
qint64 FrameAnimationDriver::elapsed() const {
    return frameTimeMs() - m_startMs;
}

void FrameAnimationDriver::start() {
    m_startMs = frameTimeMs();
    QAnimationDriver::start();
}

qint64 FrameAnimationDriver::frameTimeMs() const {
    return qint64(std::llround(m_loop->time() * 1000.0));
}

void FrameAnimationDriver::advanceFrame() {
    if (isRunning())
        advance();
}

} // namespace platform
