#pragma once

#include <QAnimationDriver>
#include <memory>

class QAbstractAnimation;

namespace platform {

class FrameLoop;

// Advances Qt's animations (fades, slides, colour tweens) from the frame clock instead of the
// wall clock, so that tweens move in step with frames, also when tests step the clock by hand.
class FrameAnimationDriver : public QAnimationDriver {
    Q_OBJECT
public:
    explicit FrameAnimationDriver(FrameLoop* loop);
    ~FrameAnimationDriver() override;
    qint64 elapsed() const override;
    // Makes this Qt's animation driver, and keeps it running until deactivated.
    void activate();
    void deactivate();
    void advanceFrame();

    // Qt tells no count of its running animations, so the program's tweens are watched here:
    // while one runs the frame loop keeps its frames coming, and one that starts wakes it.
    static void watchTween(QAbstractAnimation* tween);
    static int tweensRunning();

protected:
    void start() override;

private:
    qint64 frameTimeMs() const;

    FrameLoop* m_loop;
    qint64 m_startMs = 0;
    std::unique_ptr<QAbstractAnimation> m_heartbeat;
};

} // namespace platform
