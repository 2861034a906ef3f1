#include "platform/RealTimeDriver.h"

#include "platform/FrameLoop.h"

#include <cmath>

namespace platform {

RealTimeDriver::RealTimeDriver(FrameLoop& loop, QObject* parent)
    : QObject(parent)
    , m_loop(loop) {
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &RealTimeDriver::tick);
}

void RealTimeDriver::start(double framesPerSecond) {
    const double rate = framesPerSecond > 1.0 ? framesPerSecond : 60.0;
    m_timer.setInterval(std::max(1, int(std::floor(1000.0 / rate))));
    m_clock.start();
    m_lastNs = 0;
    m_timer.start();
}

void RealTimeDriver::stop() {
    m_timer.stop();
}

void RealTimeDriver::tick() {
    const qint64 now = m_clock.nsecsElapsed();
    const double duration = double(now - m_lastNs) / 1e9;
    m_lastNs = now;
    m_loop.runFrame(duration);
}

} // namespace platform
