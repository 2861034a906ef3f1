/*
 * Runs coroutines and named callbacks on the frame clock. A task's awaitable calls suspendCurrent,
 * which files a wake condition that resumeDue tests on later frames. Within a frame, due tasks are
 * resumed first and due callbacks run after them. Stopping and cancelling mark entries, and a
 * sweep drops them once that cannot pull them from under running code. Between frames,
 * needsNextFrame and nextDueTime say how long a loop may sleep, and the work-scheduled callback
 * tells it that the answers may have changed.
 */
#include "platform/TaskScheduler.h"

#include "platform/LogCategories.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {
// Frame times are sums of frame durations; a wait that is due "now" must not slip a frame
// because of the last bit of a double.
constexpr double timeTolerance = 1e-9;
} // namespace

struct TaskScheduler::TaskRecord {
    TaskId id = 0;
    std::coroutine_handle<> handle;
    const QObject* host = nullptr;
    WakeCondition wake;
    bool suspended = false;
    bool cancelled = false;
};

struct TaskScheduler::Repeating {
    const QObject* host = nullptr;
    QString name;
    double dueTime = 0.0;
    double period = 0.0;
    std::function<void()> call;
    qint64 afterFrame = 0;
    bool cancelled = false;
};

TaskScheduler::TaskScheduler() = default;

TaskScheduler::~TaskScheduler() {
    // The watches capture this, so they go first: a host that dies later, or while a task's locals
    // are destroyed, must not reach the scheduler.
    for (const QMetaObject::Connection& watch : m_hostWatches)
        QObject::disconnect(watch);
    for (const auto& record : m_tasks)
        record->handle.destroy();
}

void TaskScheduler::beginFrame(double frameTime, qint64 frame) {
    m_frameTime = frameTime;
    m_frame = frame;
}

TaskId TaskScheduler::start(QObject* host, Task task) {
    auto record = std::make_unique<TaskRecord>();
    record->id = ++m_lastId;
    record->handle = task.release();
    record->host = host;
    TaskRecord& started = *record;
    // The record is listed before the first resume because suspendCurrent looks it up by handle.
    // It lives on the heap, so the reference stays valid when the task starts others and m_tasks
    // grows.
    m_tasks.push_back(std::move(record));
    watchHost(host);
    resume(started);
    // The sweep frees the record of a task that has already finished, so the id is copied first.
    const TaskId id = started.id;
    removeFinishedAndCancelled();
    notifyWorkScheduled();
    return id;
}

bool TaskScheduler::isRunning(TaskId id) const {
    return std::any_of(m_tasks.begin(), m_tasks.end(), [id](const auto& record) {
        return record->id == id && !record->cancelled && !record->handle.done();
    });
}

int TaskScheduler::runningCount(const QObject* host) const {
    return int(std::count_if(m_tasks.begin(), m_tasks.end(), [host](const auto& record) {
        return record->host == host && !record->cancelled && !record->handle.done();
    }));
}

void TaskScheduler::stopAll(const QObject* host) {
    for (const auto& record : m_tasks) {
        if (record->host == host)
            record->cancelled = true;
    }
    removeFinishedAndCancelled();
}

void TaskScheduler::invokeRepeating(QObject* host, const QString& name, double delay, double period,
                                    std::function<void()> call) {
    auto repeating = std::make_unique<Repeating>();
    repeating->host = host;
    repeating->name = name;
    repeating->dueTime = now() + delay;
    repeating->period = period;
    repeating->call = std::move(call);
    repeating->afterFrame = m_frame;
    m_calls.push_back(std::move(repeating));
    watchHost(host);
    notifyWorkScheduled();
}

void TaskScheduler::invoke(QObject* host, const QString& name, double delay, std::function<void()> call) {
    invokeRepeating(host, name, delay, 0.0, std::move(call));
}

// Several calls may share a host and name, and each match is marked. The entries stay until the
// sweep in runDueCalls, as this may be called from inside one of them.
void TaskScheduler::cancelInvoke(const QObject* host, const QString& name) {
    for (const auto& repeating : m_calls) {
        if (repeating->host == host && repeating->name == name)
            repeating->cancelled = true;
    }
}

void TaskScheduler::cancelInvoke(const QObject* host) {
    for (const auto& repeating : m_calls) {
        if (repeating->host == host)
            repeating->cancelled = true;
    }
}

bool TaskScheduler::isInvoking(const QObject* host, const QString& name) const {
    return std::any_of(m_calls.begin(), m_calls.end(), [&](const auto& repeating) {
        return repeating->host == host && repeating->name == name && !repeating->cancelled;
    });
}

void TaskScheduler::suspendCurrent(std::coroutine_handle<> handle, const WakeCondition& condition) {
    TaskRecord* record = find(handle);
    Q_ASSERT_X(record, "TaskScheduler", "a task awaited outside the scheduler");
    if (!record)
        return;
    // The whole condition is replaced, so a signal left from an earlier wait does not end this
    // one.
    record->wake = condition;
    record->wake.afterFrame = m_frame;
    record->suspended = true;
}

void TaskScheduler::signal(std::coroutine_handle<> handle) {
    if (TaskRecord* record = find(handle)) {
        record->wake.signalled = true;
        notifyWorkScheduled();
    }
}

bool TaskScheduler::needsNextFrame() const {
    return std::any_of(m_tasks.begin(), m_tasks.end(), [](const auto& record) {
        if (record->cancelled || !record->suspended || record->handle.done())
            return false;
        const WakeCondition& wake = record->wake;
        // A wait still without its signal asks for no frame here; its time limit, if it has one,
        // is reported by nextDueTime.
        const bool waitsForSignal = wake.kind == WakeCondition::Kind::Signalled ||
                                    wake.kind == WakeCondition::Kind::SignalledOrTimePassed;
        return wake.kind == WakeCondition::Kind::NextFrame || (waitsForSignal && wake.signalled);
    });
}

double TaskScheduler::nextDueTime() const {
    double earliest = std::numeric_limits<double>::infinity();
    for (const auto& record : m_tasks) {
        const WakeCondition& wake = record->wake;
        const bool timed = wake.kind == WakeCondition::Kind::TimePassed ||
                           wake.kind == WakeCondition::Kind::NearestFrame ||
                           wake.kind == WakeCondition::Kind::SignalledOrTimePassed;
        if (timed && record->suspended && !record->cancelled && !record->handle.done())
            earliest = std::min(earliest, wake.dueTime);
    }
    for (const auto& repeating : m_calls) {
        if (!repeating->cancelled)
            earliest = std::min(earliest, repeating->dueTime);
    }
    return earliest;
}

void TaskScheduler::notifyWorkScheduled() const {
    if (m_workScheduled)
        m_workScheduled();
}

static bool isDue(const WakeCondition& wake, double frameTime, double nextFrameGap, qint64 frame) {
    if (frame <= wake.afterFrame)
        return false;
    switch (wake.kind) {
    case WakeCondition::Kind::NextFrame:
        return true;
    case WakeCondition::Kind::TimePassed:
        // Ten steps of 0.1 add up to 0.9999999999999999 in doubles; without the tolerance a wait
        // due at 1.0 would miss that frame.
        return frameTime + timeTolerance >= wake.dueTime;
    // With a gap of 0.016, a frame at 1.000 takes a wait due at 1.007 but leaves one due at 1.009
    // to the next frame.
    case WakeCondition::Kind::NearestFrame:
        // This frame is the nearest to the due time when the next one, about one frame
        // duration away, would be farther from it.
        return frameTime + nextFrameGap * 0.5 + timeTolerance >= wake.dueTime;
    case WakeCondition::Kind::Signalled:
        return wake.signalled;
    case WakeCondition::Kind::SignalledOrTimePassed:
        return wake.signalled || frameTime + timeTolerance >= wake.dueTime;
    }
    return false;
}

void TaskScheduler::resumeDue(double frameTime, double frameDuration, qint64 frame,
                              bool durationIsFramePeriod) {
    beginFrame(frameTime, frame);
    // A single late frame does not slow the frames after it, so the shorter of the last two
    // durations is the better guess of when the next frame comes.
    double nextFrameGap =
        m_previousFrameDuration > 0.0 ? std::min(frameDuration, m_previousFrameDuration) : frameDuration;
    // After a frame of 0.016, a late one of 0.050 gives a gap of 0.016. A duration that is no
    // frame period is not kept, and is used only while no earlier one is known.
    if (durationIsFramePeriod)
        m_previousFrameDuration = frameDuration;
    else if (m_previousFrameDuration > 0.0)
        nextFrameGap = m_previousFrameDuration;
    // A resumed task may start or stop others, which moves or removes entries of m_tasks, so ids
    // are walked and looked up afresh. Tasks started meanwhile are not in the list; start has
    // already given them their first run.
    std::vector<TaskId> order;
    order.reserve(m_tasks.size());
    for (const auto& record : m_tasks)
        order.push_back(record->id);
    for (TaskId id : order) {
        auto it = std::find_if(m_tasks.begin(), m_tasks.end(),
                               [id](const auto& record) { return record->id == id; });
        if (it == m_tasks.end())
            continue;
        TaskRecord& record = **it;
        if (record.cancelled || !record.suspended || record.handle.done())
            continue;
        if (isDue(record.wake, frameTime, nextFrameGap, frame))
            resume(record);
    }
    removeFinishedAndCancelled();
    runDueCalls(frameTime, frame);
}

void TaskScheduler::runDueCalls(double frameTime, qint64 frame) {
    // The pointers outlast calls that add entries, since unique_ptr holds each entry in place and
    // the erase comes after the loop.
    std::vector<Repeating*> due;
    for (const auto& repeating : m_calls) {
        if (!repeating->cancelled && frame > repeating->afterFrame &&
            frameTime + timeTolerance >= repeating->dueTime)
            due.push_back(repeating.get());
    }
    for (Repeating* repeating : due) {
        if (repeating->cancelled)
            continue;
        // The next time is set before the call and counts from the due time, not the frame: due at
        // 1.0 with a period of 0.1 and run at 1.35, it is next due at 1.1 and catches up by one
        // call per frame. A single call is marked first, so inside it the same name can be
        // scheduled again.
        if (repeating->period > 0.0)
            repeating->dueTime += repeating->period;
        else
            repeating->cancelled = true;
        repeating->call();
    }
    std::erase_if(m_calls, [](const auto& repeating) { return repeating->cancelled; });
}

TaskScheduler::TaskRecord* TaskScheduler::find(std::coroutine_handle<> handle) {
    for (const auto& record : m_tasks) {
        if (record->handle == handle)
            return record.get();
    }
    return nullptr;
}

void TaskScheduler::resume(TaskRecord& record) {
    record.suspended = false;
    m_resumeStack.push_back(&record);
    record.handle.resume();
    m_resumeStack.pop_back();
    // Awaitables that use the scheduler have set suspended through suspendCurrent by now. Without
    // it no wake condition would ever resume the task, so it is marked for the sweep.
    if (!record.handle.done() && !record.suspended) {
        qCWarning(lcPlatform) << "A timed task suspended on something the frame loop does not resume";
        record.cancelled = true;
    }
}

void TaskScheduler::removeFinishedAndCancelled() {
    std::erase_if(m_tasks, [this](const std::unique_ptr<TaskRecord>& record) {
        // A task on the resume stack is still executing further up, and a running coroutine may be
        // neither asked done() nor destroyed. It waits for a sweep after its resume has returned.
        const bool onStack =
            std::find(m_resumeStack.begin(), m_resumeStack.end(), record.get()) != m_resumeStack.end();
        if (onStack || !(record->cancelled || record->handle.done()))
            return false;
        record->handle.destroy();
        return true;
    });
}

void TaskScheduler::watchHost(QObject* host) {
    // A null host has nothing to watch; its tasks last until they finish or stopAll is given null.
    if (!host || std::find(m_watchedHosts.begin(), m_watchedHosts.end(), host) != m_watchedHosts.end())
        return;
    m_watchedHosts.push_back(host);
    m_hostWatches.push_back(
        QObject::connect(host, &QObject::destroyed, [this](QObject* gone) { onHostDestroyed(gone); }));
}

void TaskScheduler::onHostDestroyed(QObject* host) {
    // Forgetting the address lets a new object created there be watched in its turn.
    std::erase(m_watchedHosts, host);
    stopAll(host);
    cancelInvoke(host);
}

} // namespace platform
