#pragma once

#include <limits>

namespace platform {

// What the frame loop needs of its driver after a frame: frames at the display's rate, one
// frame by a deadline of the frame clock, or nothing until something wakes it.
struct FrameNeed {
    enum class Reason {
        Nothing,        // no frame until an input event or new work wakes the loop
        Deadline,       // a timed wait or a call falls due at dueTime
        FrameRequested, // an input event asked for one frame
        EndOfFrameWork, // destruction or after-frame actions are pending
        Keyboard,       // a key is held, or a change waits for the next frame
        WaitingTask,    // a task waits for the next frame, or its signal has come
        Tween,          // a tween runs
        FirstStart,     // an object waits for its first-frame start
        ObjectAsks,     // a scene object wants every frame
        Held,           // a holder (a view that animates while shown) wants every frame
    };

    Reason reason = Reason::Nothing;
    // Frame-clock time of the earliest deadline; infinite when there is none.
    double dueTime = std::numeric_limits<double>::infinity();

    bool everyFrame() const { return reason != Reason::Nothing && reason != Reason::Deadline; }
};

} // namespace platform
