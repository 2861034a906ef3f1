#pragma once

#include "platform/FrameLoop.h"

#include <QPointer>
#include <functional>

namespace platform {

// Runs frames on request, for tests and benchmarks: nothing depends on the wall clock.
class ManualDriver {
public:
    explicit ManualDriver(FrameLoop& loop, double frameDuration = 1.0 / 60.0);
    ~ManualDriver();
    ManualDriver(const ManualDriver&) = delete;
    ManualDriver& operator=(const ManualDriver&) = delete;

    double frameDuration() const { return m_frameDuration; }
    void setFrameDuration(double seconds) { m_frameDuration = seconds; }
    // Whether pending Qt events (network replies, queued signals) are delivered before each frame.
    void setDeliversEvents(bool delivers) { m_deliversEvents = delivers; }

    void step(int frames = 1);
    void step(int frames, double frameDuration);
    // Runs frames until at least `seconds` of frame time have passed.
    void stepSeconds(double seconds);
    // Lets `seconds` pass with no frame, as the real-time driver waits while nothing needs one:
    // what happens meanwhile (a click) happens that much later than the last frame, and the
    // next frame lasts as long as the wait.
    void idle(double seconds) { m_idle += seconds; }
    // Runs frames until `done` holds, at most `maxFrames`; returns whether it held.
    bool stepUntil(const std::function<bool()>& done, int maxFrames);

private:
    void runOne(double duration);

    FrameLoop& m_loop;
    QPointer<FrameLoop> m_liveLoop;
    double m_frameDuration;
    bool m_deliversEvents = true;
    double m_idle = 0.0;
};

} // namespace platform
