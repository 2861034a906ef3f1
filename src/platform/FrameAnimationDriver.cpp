#include "platform/FrameAnimationDriver.h"

#include "platform/FrameLoop.h"

#include <cmath>

namespace platform {

FrameAnimationDriver::FrameAnimationDriver(FrameLoop* loop) : m_loop(loop) {}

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
