#pragma once

#include "platform/TaskScheduler.h"

#include <coroutine>

namespace platform {

// The scheduler of the frame loop that is running the program.
TaskScheduler& currentScheduler();

// co_await on the value of wait(), nextFrame() or untilNearestFrame() inside a Task.
class FrameWait {
public:
    explicit FrameWait(WakeCondition condition)
        : m_condition(condition) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        currentScheduler().suspendCurrent(handle, m_condition);
    }
    void await_resume() const noexcept {}

private:
    WakeCondition m_condition;
};

// Ends at the first frame at which at least `seconds` have passed since the frame in which the
// wait began; a wait of 0 or less ends at the next frame.
FrameWait wait(double seconds);

// Ends at the next frame.
FrameWait nextFrame();

// Ends at the frame nearest to the absolute frame time `time`, but never before the next frame.
FrameWait untilNearestFrame(double time);

} // namespace platform
