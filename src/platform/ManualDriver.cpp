/*
 * Runs the loop's frames one by one on the caller's thread, each through runOne(). Time from
 * idle() gathers in m_idle, which the loop reads as its clock between frames and the next frame
 * then uses up.
 */
#include "platform/ManualDriver.h"

#include "platform/FrameLoop.h"

#include <QCoreApplication>

namespace platform {

ManualDriver::ManualDriver(FrameLoop& loop, double frameDuration)
    : m_loop(loop)
    , m_liveLoop(&loop)
    , m_frameDuration(frameDuration) {
    m_loop.setElapsedSinceFrame([this] { return m_idle; });
}

// A driver may outlive its loop, as a benchmark's may.
ManualDriver::~ManualDriver() {
    if (m_liveLoop)
        m_liveLoop->setElapsedSinceFrame({});
}

void ManualDriver::step(int frames) {
    step(frames, m_frameDuration);
}

void ManualDriver::step(int frames, double frameDuration) {
    for (int i = 0; i < frames; ++i)
        runOne(frameDuration);
}

void ManualDriver::stepSeconds(double seconds) {
    // The slack absorbs rounding: sixty frames of 1/60 s may add up to just under 1.0, which would
    // otherwise cost a 61st frame.
    const double end = m_loop.time() + seconds - 1e-9;
    while (m_loop.time() < end)
        runOne(m_frameDuration);
}

bool ManualDriver::stepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done())
            return true;
        runOne(m_frameDuration);
    }
    return done();
}

void ManualDriver::runOne(double duration) {
    if (m_deliversEvents && QCoreApplication::instance())
        QCoreApplication::processEvents();
    // The wait replaces the asked duration: after idle(2.0), step(3) runs one frame of 2 s and two
    // of the usual length.
    if (m_idle > 0.0) {
        const double waited = m_idle;
        m_idle = 0.0;
        m_loop.runFrame(waited, FrameLoop::FrameStart::AfterWait);
        return;
    }
    m_loop.runFrame(duration);
}

} // namespace platform
