#pragma once

#include "platform/Task.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// What a suspended task waits for. Every kind resumes at a frame later than the one in which
// the task suspended, so a wait of 0 ends at the next frame.
struct WakeCondition {
    // SignalledOrTimePassed: whichever comes first, the signal or the due time.
    enum class Kind { NextFrame, TimePassed, NearestFrame, Signalled, SignalledOrTimePassed };
    Kind kind = Kind::NextFrame;
    double dueTime = 0.0;   // TimePassed, NearestFrame and SignalledOrTimePassed
    qint64 afterFrame = 0;  // the frame in which the task suspended
    bool signalled = false; // Signalled: set by whoever completes the wait
};

using TaskId = quint64;

// Owns the timed tasks and the named repeating calls, and resumes them from the frame loop.
// Tasks and repeating calls belong to a host object and end when it is destroyed.
class TaskScheduler {
public:
    TaskScheduler();
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Runs the task at once up to its first suspension, then resumes it on later frames.
    TaskId start(QObject* host, Task task);
    bool isRunning(TaskId id) const;
    int runningCount(const QObject* host) const;
    int runningCount() const { return int(m_tasks.size()); }
    void stopAll(const QObject* host);

    // A call of `call` after `delay` seconds and then every `period` seconds, on the frame
    // clock's absolute schedule, so that late frames never make it drift. A period of 0 or
    // less makes it a single call.
    void invokeRepeating(QObject* host, const QString& name, double delay, double period,
                         std::function<void()> call);
    void invoke(QObject* host, const QString& name, double delay, std::function<void()> call);
    void cancelInvoke(const QObject* host, const QString& name);
    void cancelInvoke(const QObject* host);
    bool isInvoking(const QObject* host, const QString& name) const;

    // Used by the awaitables of the running task.
    void suspendCurrent(std::coroutine_handle<> handle, const WakeCondition& condition);
    void signal(std::coroutine_handle<> handle);

    // Called by the frame loop: the frame's time at its start, then the resumption step. A frame
    // whose duration is no frame period (it ended a wait) leaves the guess of the next frame's
    // gap as it was.
    void beginFrame(double frameTime, qint64 frame);
    void resumeDue(double frameTime, double frameDuration, qint64 frame, bool durationIsFramePeriod = true);

    // Whether a task waits for the next frame, or its signal has come.
    bool needsNextFrame() const;
    // Frame-clock time of the earliest timed wait or call; infinite when none waits.
    double nextDueTime() const;
    // Called whenever work is started, scheduled or signalled, so that a waiting loop wakes.
    void setWorkScheduled(std::function<void()> notify) { m_workScheduled = std::move(notify); }
    double frameTime() const { return m_frameTime; }
    // The moment a wait or a call asked for now counts from: the frame's time within a frame,
    // the clock's own between frames (as the loop reports it).
    double now() const { return m_now ? m_now() : m_frameTime; }
    void setClock(std::function<double()> now) { m_now = std::move(now); }
    qint64 frame() const { return m_frame; }

private:
    struct TaskRecord;
    struct Repeating;

    TaskRecord* find(std::coroutine_handle<> handle);
    void watchHost(QObject* host);
    void onHostDestroyed(QObject* host);
    void resume(TaskRecord& record);
    void removeFinishedAndCancelled();
    void runDueCalls(double frameTime, qint64 frame);
    void notifyWorkScheduled() const;

    std::vector<std::unique_ptr<TaskRecord>> m_tasks;
    std::vector<std::unique_ptr<Repeating>> m_calls;
    std::vector<TaskRecord*> m_resumeStack;
    std::vector<QMetaObject::Connection> m_hostWatches;
    std::vector<const QObject*> m_watchedHosts;
    std::function<void()> m_workScheduled;
    TaskId m_lastId = 0;
    double m_frameTime = 0.0;
    std::function<double()> m_now;
    double m_previousFrameDuration = 0.0;
    qint64 m_frame = 0;
};

} // namespace platform
