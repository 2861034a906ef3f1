#pragma once

#include "platform/FrameNeed.h"
#include "platform/Keyboard.h"
#include "platform/TaskScheduler.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class FrameAnimationDriver;
class SceneObject;

// Owns the frame clock and runs one frame at a time, in a fixed order:
// keyboard snapshot, first-frame starts, frame ticks, timed tasks and repeating calls, tweens,
// end-of-frame destruction, the actions deferred to after the frame (scene switches), repaint.
// A driver decides when frames run: in real time, or stepped by hand in tests. The real-time
// driver asks nextFrameNeed() after each frame and waits while nothing needs one; whatever
// brings new work between frames emits wakeRequested.
class FrameLoop : public QObject {
    Q_OBJECT
public:
    explicit FrameLoop(QObject* parent = nullptr);
    ~FrameLoop() override;

    // The loop that runs the program; the newest one that is still alive.
    static FrameLoop* current();

    // Seconds since the loop began; constant within a frame.
    double time() const { return m_time; }
    // The frame time within a frame; between frames, the time the next frame would have if it
    // ran now. A wait asked for by a click counts from the click, however long the loop has
    // waited for it.
    double now() const;
    // The driver's clock since the start of the last frame, read between frames.
    void setElapsedSinceFrame(std::function<double()> elapsed) { m_elapsedSinceFrame = std::move(elapsed); }
    // Duration of the current frame, seconds.
    double deltaTime() const { return m_deltaTime; }
    qint64 frameCount() const { return m_frame; }
    bool inFrame() const { return m_inFrame; }

    // A frame that ends a wait of the driver lasts as long as the wait; its duration says
    // nothing of how soon the next frame comes.
    enum class FrameStart { Steady, AfterWait };
    void runFrame(double duration, FrameStart start = FrameStart::Steady);
    bool frameFollowsWait() const { return m_frameStart == FrameStart::AfterWait; }

    // Asked between frames: whether the next frame is needed at once, by a deadline, or not at all.
    FrameNeed nextFrameNeed() const;
    // At least one more frame, as after an input event.
    void requestFrame();
    // Frames keep coming while any holder holds; a destroyed holder lets go by itself.
    void holdEveryFrame(const QObject* holder);
    void releaseEveryFrame(const QObject* holder);
    void setHoldsEveryFrame(const QObject* holder, bool holds);
    // Tells a waiting driver that new work came in between frames.
    void wake();

    TaskScheduler& tasks() { return m_tasks; }
    Keyboard& keyboard() { return m_keyboard; }

    // Scene objects register themselves at construction.
    void addObject(SceneObject* object);
    void removeObject(SceneObject* object);
    // Destroyed at the end of the current frame (or of the next one when called between frames).
    void destroyAtEndOfFrame(QObject* object);
    // Runs after the current frame's destruction step, or after the next frame when called
    // between frames; used for scene switches.
    void afterFrame(std::function<void()> action);

signals:
    // The frame's logic is done: views repaint what changed.
    void frameFinished();
    // New work came in: a waiting driver looks at nextFrameNeed() again.
    void wakeRequested();

private:
    void runFirstFrameStarts();
    void runFrameTicks();
    void runEndOfFrameDestruction();
    void runAfterFrameActions();
    bool anObjectWaitsToStart() const;
    bool anObjectAsksEveryFrame() const;
    bool aHolderHolds() const;

    TaskScheduler m_tasks;
    Keyboard m_keyboard;
    std::unique_ptr<FrameAnimationDriver> m_animationDriver;
    std::vector<QPointer<SceneObject>> m_objects;
    std::vector<QPointer<QObject>> m_pendingDestruction;
    std::vector<std::function<void()>> m_afterFrame;
    std::vector<QPointer<const QObject>> m_everyFrameHolders;
    std::function<double()> m_elapsedSinceFrame;
    double m_time = 0.0;
    double m_timeError = 0.0; // what the running sum of frame durations has lost to rounding
    double m_deltaTime = 0.0;
    qint64 m_frame = 0;
    bool m_inFrame = false;
    bool m_frameRequested = false;
    FrameStart m_frameStart = FrameStart::Steady;
};

} // namespace platform
