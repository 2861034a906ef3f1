#pragma once

#include <functional>

namespace platform {

class FrameLoop;

// Runs frames on request, for tests and benchmarks: nothing depends on the wall clock.
class ManualDriver {
public:
    explicit ManualDriver(FrameLoop& loop, double frameDuration = 1.0 / 60.0);

    double frameDuration() const { return m_frameDuration; }
    void setFrameDuration(double seconds) { m_frameDuration = seconds; }
    // Whether pending Qt events (network replies, queued signals) are delivered before each frame.
    void setDeliversEvents(bool delivers) { m_deliversEvents = delivers; }

    void step(int frames = 1);
    void step(int frames, double frameDuration);
    // Runs frames until at least `seconds` of frame time have passed.
    void stepSeconds(double seconds);
    // Runs frames until `done` holds, at most `maxFrames`; returns whether it held.
    bool stepUntil(const std::function<bool()>& done, int maxFrames);

private:
    void runOne(double duration);

    FrameLoop& m_loop;
    double m_frameDuration;
    bool m_deliversEvents = true;
};

} // namespace platform
