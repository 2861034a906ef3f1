#pragma once

#include <QAnimationDriver>

namespace platform {

class FrameLoop;

// Advances Qt's animations (fades, slides, colour tweens) from the frame clock instead of the
// wall clock, so that tweens move in step with frames, also when tests step the clock by hand.
class FrameAnimationDriver : public QAnimationDriver {
    Q_OBJECT
public:
    explicit FrameAnimationDriver(FrameLoop* loop);
    qint64 elapsed() const override;
    void advanceFrame();

protected:
    void start() override;

private:
    qint64 frameTimeMs() const;

    FrameLoop* m_loop;
    qint64 m_startMs = 0;
};

} // namespace platform
