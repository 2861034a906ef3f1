/*
 * Turns a wait into the condition on which the current loop's scheduler wakes a task; nothing is
 * suspended until the returned value is awaited.
 */
#include "platform/Awaitables.h"

#include "platform/FrameLoop.h"

namespace platform {

TaskScheduler& currentScheduler() {
    FrameLoop* loop = FrameLoop::current();
    Q_ASSERT_X(loop, "currentScheduler", "timed tasks need a running frame loop");
    return loop->tasks();
}

FrameWait wait(double seconds) {
    WakeCondition condition;
    condition.kind = WakeCondition::Kind::TimePassed;
    // Fixed when wait() is called, so a value awaited later has already used up part of its time.
    condition.dueTime = currentScheduler().now() + seconds;
    return FrameWait(condition);
}

FrameWait nextFrame() {
    return FrameWait(WakeCondition{});
}

FrameWait untilNearestFrame(double time) {
    WakeCondition condition;
    condition.kind = WakeCondition::Kind::NearestFrame;
    condition.dueTime = time;
    return FrameWait(condition);
}

} // namespace platform
