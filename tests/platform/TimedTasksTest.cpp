/*
 * Checks when coroutine tasks on a frame loop resume, in what order, and what ends them early. A
 * test builds a FrameLoop and a ManualDriver, starts tasks for a QObject host, then steps frames
 * by hand, so frame numbers and times are exact. The coroutines write frame numbers, flags or log
 * lines through plain pointers into variables of the test, which must outlive the tasks. The
 * awaits are begun from three places, between frames, in a frame tick and in a resumed task,
 * because each meets the loop at a different point of its frame.
 */
#include "FrameTestObjects.h"
#include "platform/Awaitables.h"
#include "platform/FrameLoop.h"
#include "platform/ManualDriver.h"
#include "platform/Task.h"

#include <QTest>
#include <memory>

using namespace platform;
using platformtest::DestructionGuard;
using platformtest::frameNow;

namespace {

// Where the code that begins an await runs.
enum class Origin { BetweenFrames, FrameTick, ResumedTask };

enum class AwaitKind { Wait, NextFrame, NearestFrameFromNow };

// The meaning of value depends on the kind: a duration in seconds for Wait, an offset from the
// current frame's time for NearestFrameFromNow, and nothing for NextFrame. It has to be called
// when the await begins, since the offset is added to the loop's time at that moment.
FrameWait awaitable(AwaitKind kind, double value) {
    switch (kind) {
    case AwaitKind::Wait:
        return wait(value);
    case AwaitKind::NextFrame:
        return nextFrame();
    case AwaitKind::NearestFrameFromNow:
        return untilNearestFrame(FrameLoop::current()->time() + value);
    }
    return nextFrame();
}

// Frame numbers start at 0, so -1 marks a moment that has not come. framesWaited means something
// only once ended() is true; before that it is negative.
struct AwaitRecord {
    qint64 begunAt = -1;
    qint64 endedAt = -1;
    bool ended() const { return endedAt >= 0; }
    qint64 framesWaited() const { return endedAt - begunAt; }
};

// The optional first await moves the rest of the body into a resumed task. begunAt is taken after
// it, so that extra frame is not counted in framesWaited.
Task recordAwait(AwaitKind kind, double value, bool beginInAResumedTask, AwaitRecord* record) {
    if (beginInAResumedTask)
        co_await nextFrame();
    record->begunAt = frameNow();
    co_await awaitable(kind, value);
    record->endedAt = frameNow();
}

// Takes an absolute loop time, where NearestFrameFromNow in awaitable adds an offset to the
// current time.
Task recordNearestFrame(double time, AwaitRecord* record) {
    record->begunAt = frameNow();
    co_await untilNearestFrame(time);
    record->endedAt = frameNow();
}

// Begins the await from `origin` and returns once it has begun.
void beginAwait(Origin origin, ManualDriver& driver, QObject* host, AwaitKind kind, double value,
                AwaitRecord* record) {
    TaskScheduler& tasks = FrameLoop::current()->tasks();
    switch (origin) {
    case Origin::BetweenFrames:
        tasks.start(host, recordAwait(kind, value, false, record));
        return;
    case Origin::FrameTick:
        // Only registers the start; the step below runs the tick, so the await has begun by the
        // time this function returns.
        platformtest::runInNextFrameTick([&tasks, host, kind, value, record] {
            tasks.start(host, recordAwait(kind, value, false, record));
        });
        driver.step();
        return;
    case Origin::ResumedTask:
        // The task stops first at its leading nextFrame. The step resumes it, and the measured
        // await begins inside that frame: after 3 earlier frames, begunAt is 4.
        tasks.start(host, recordAwait(kind, value, true, record));
        driver.step();
        return;
    }
}

QString originName(Origin origin) {
    switch (origin) {
    case Origin::BetweenFrames:
        return QStringLiteral("between frames");
    case Origin::FrameTick:
        return QStringLiteral("in a frame tick");
    case Origin::ResumedTask:
        return QStringLiteral("in a resumed task");
    }
    return {};
}

// What a task leaves behind for the test to read. localsDestroyed tells that the coroutine's frame
// is gone, and resumed whether the code after its await ever ran, so a task that was ended can be
// told from one that finished.
struct TaskTrace {
    bool begun = false;
    bool resumed = false;
    bool localsDestroyed = false;
    int steps = 0;
};

// The guard is a local of the coroutine, so it is destroyed with the coroutine's frame, whether
// the body finishes or the task is ended while suspended.
Task guardedAwait(AwaitKind kind, double value, TaskTrace* trace) {
    DestructionGuard guard{&trace->localsDestroyed};
    trace->begun = true;
    co_await awaitable(kind, value);
    trace->resumed = true;
}

// Has no end of its own: such a task goes away only when something outside it ends it, which makes
// it fit for the tests of stopping and of hosts.
Task countFrames(TaskTrace* trace) {
    // Lives as long as the task's frame; its destruction is what the test watches.
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores)
    [[maybe_unused]] const DestructionGuard guard{&trace->localsDestroyed};
    for (;;) {
        co_await nextFrame();
        ++trace->steps;
    }
}

// With 0 frames the body never suspends, so the task is already over when start returns.
Task finishAfterFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        co_await nextFrame();
}

// The action is taken by value so that it is kept in the coroutine's frame; a reference to the
// caller's temporary would dangle after the suspension.
Task runAfterNextFrame(std::function<void()> action) {
    co_await nextFrame();
    action();
}

Task markBeforeAndAfterSuspending(bool* before, bool* after) {
    *before = true;
    co_await nextFrame();
    *after = true;
}

enum class SelfEnding { StopsItsHostsTasks, DestroysItsHost };

// The task ends itself while its own body is running, either inside start, before any suspension,
// or in a frame after it was resumed. Its coroutine frame must stay alive until the next co_await,
// because the guard and trace are still in use after the host's tasks are stopped or the host is
// deleted.
Task endItselfThenSuspend(SelfEnding how, QObject* host, bool endBeforeFirstSuspension, TaskTrace* trace) {
    DestructionGuard guard{&trace->localsDestroyed};
    if (!endBeforeFirstSuspension)
        co_await nextFrame();
    if (how == SelfEnding::StopsItsHostsTasks)
        FrameLoop::current()->tasks().stopAll(host);
    else
        delete host;
    trace->begun = true; // the code up to the next suspension still runs
    // The task has been ended by now, so it should be destroyed at this suspension; the line below
    // records a resumption that must not happen.
    co_await nextFrame();
    trace->resumed = true;
}

// Writes lines such as "A@2", the task's name and the frame it resumed in. The name is a copy,
// since the task reads it in later frames.
Task logEachFrame(QString name, int frames, QStringList* log) {
    for (int i = 0; i < frames; ++i) {
        co_await nextFrame();
        log->append(QStringLiteral("%1@%2").arg(name).arg(frameNow()));
    }
}

Task logThenStartAnother(QObject* host, QStringList* log) {
    co_await nextFrame();
    log->append(QStringLiteral("B@%1").arg(frameNow()));
    // The log is passed as a parameter and not captured. The lambda object dies at the end of this
    // statement, while parameters are copied into the coroutine's frame and can still be used
    // after it suspends.
    FrameLoop::current()->tasks().start(host, [](QStringList* log) -> Task {
        log->append(QStringLiteral("D before suspending@%1").arg(frameNow()));
        co_await nextFrame();
        log->append(QStringLiteral("D@%1").arg(frameNow()));
    }(log));
    log->append(QStringLiteral("B after starting D@%1").arg(frameNow()));
    co_await nextFrame();
    log->append(QStringLiteral("B@%1").arg(frameNow()));
}

} // namespace

Q_DECLARE_METATYPE(Origin)
Q_DECLARE_METATYPE(AwaitKind)
Q_DECLARE_METATYPE(SelfEnding)

class TimedTasksTest : public QObject {
    Q_OBJECT

private slots:
    void aWaitEndsAtTheFirstFrameAtWhichItsDurationHasPassed_data();
    void aWaitEndsAtTheFirstFrameAtWhichItsDurationHasPassed();
    void aWaitBegunBetweenFramesCountsFromThatMomentAfterTheLoopWaited_data();
    void aWaitBegunBetweenFramesCountsFromThatMomentAfterTheLoopWaited();
    void aWaitMeasuresFrameTimeNotFrameCount_data();
    void aWaitMeasuresFrameTimeNotFrameCount();
    void anAwaitNeverEndsInTheFrameInWhichItBegan_data();
    void anAwaitNeverEndsInTheFrameInWhichItBegan();
    void untilNearestFrameEndsAtTheFrameNearestItsTime_data();
    void untilNearestFrameEndsAtTheFrameNearestItsTime();

    void aStartedTaskRunsToItsFirstSuspensionBeforeStartReturns_data();
    void aStartedTaskRunsToItsFirstSuspensionBeforeStartReturns();
    void tasksResumeInTheOrderTheyWereStarted();
    void aTaskStartedByAnotherRunsAtOnceAndResumesFromTheNextFrame();

    void destroyingTheHostEndsItsSuspendedTaskWithoutResumingIt_data();
    void destroyingTheHostEndsItsSuspendedTaskWithoutResumingIt();
    void stopAllEndsTheTasksOfThatHostOnly_data();
    void stopAllEndsTheTasksOfThatHostOnly();
    void aTaskThatEndsIsRemoved_data();
    void aTaskThatEndsIsRemoved();
    void aTaskEndedFromInsideItselfStopsAtItsNextSuspension_data();
    void aTaskEndedFromInsideItselfStopsAtItsNextSuspension();
};

// The await begins one frame after framesBefore, in a resumed task. In the second row that is
// frame 8, and 0.1 s at 60 Hz ends it at frame 14.
void TimedTasksTest::aWaitEndsAtTheFirstFrameAtWhichItsDurationHasPassed_data() {
    QTest::addColumn<double>("frameDuration");
    QTest::addColumn<int>("framesBefore");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("framesWaited");

    QTest::newRow("half a second at 60 Hz is 30 frames") << 1.0 / 60 << 0 << 0.5 << 30;
    QTest::newRow("a tenth of a second at 60 Hz is 6 frames") << 1.0 / 60 << 7 << 0.1 << 6;
    QTest::newRow("one frame at 60 Hz") << 1.0 / 60 << 3 << 1.0 / 60 << 1;
    QTest::newRow("ten seconds at 144 Hz") << 1.0 / 144 << 0 << 10.0 << 1440;
    // Neither 0.7 nor 0.1 is exact in binary, so the sum of seven frames may fall just short of
    // the wait. The rounding must not cost an eighth frame.
    QTest::newRow("0.7 s in frames of 0.1 s") << 0.1 << 2 << 0.7 << 7;
    QTest::newRow("3 s in frames of 1/7 s") << 1.0 / 7 << 5 << 3.0 << 21;
    QTest::newRow("between two frames rounds up") << 1.0 / 60 << 0 << 0.51 << 31;
    // The other side of that tolerance: an excess of a microsecond is real time and must not be
    // swallowed as rounding.
    QTest::newRow("a microsecond past a frame needs one more") << 1.0 / 60 << 0 << 0.5 + 1e-6 << 31;
    QTest::newRow("less than a frame ends at the next") << 1.0 / 60 << 0 << 0.004 << 1;
    // 216000 frames are an hour at 60 Hz, so small rounding errors in the frame time have had long
    // to add up before the wait begins.
    QTest::newRow("half a second after an hour at 60 Hz") << 1.0 / 60 << 216000 << 0.5 << 30;
}

void TimedTasksTest::aWaitEndsAtTheFirstFrameAtWhichItsDurationHasPassed() {
    QFETCH(double, frameDuration);
    QFETCH(int, framesBefore);
    QFETCH(double, seconds);
    QFETCH(int, framesWaited);

    AwaitRecord record;
    FrameLoop loop;
    ManualDriver driver(loop, frameDuration);
    driver.setDeliversEvents(false);
    QObject host;
    driver.step(framesBefore);

    beginAwait(Origin::ResumedTask, driver, &host, AwaitKind::Wait, seconds, &record);
    // The limit of five spare frames turns a wait that never ends into a failure instead of an
    // endless loop.
    QVERIFY(driver.stepUntil([&] { return record.ended(); }, framesWaited + 5));

    QCOMPARE(record.framesWaited(), qint64(framesWaited));
}

void TimedTasksTest::aWaitMeasuresFrameTimeNotFrameCount_data() {
    QTest::addColumn<QList<double>>("frameDurations");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("endingFrame");

    // Frame time goes 0.01, 0.02, 0.52, so 0.1 s has first passed at frame 3. In the last row it
    // goes 0.3, 0.32, 0.34, 0.36, and 0.35 s has passed at frame 4.
    QTest::newRow("short frames, then a long one") << QList<double>{0.01, 0.01, 0.5, 0.01} << 0.1 << 3;
    QTest::newRow("frames that add up to exactly the wait") << QList<double>{0.05, 0.05, 0.05} << 0.1 << 2;
    QTest::newRow("one long frame covers the whole wait") << QList<double>{5.0, 0.01} << 2.0 << 1;
    QTest::newRow("a long frame, then short ones") << QList<double>{0.3, 0.02, 0.02, 0.02} << 0.35 << 4;
}

void TimedTasksTest::aWaitMeasuresFrameTimeNotFrameCount() {
    QFETCH(QList<double>, frameDurations);
    QFETCH(double, seconds);
    QFETCH(int, endingFrame);

    AwaitRecord record;
    FrameLoop loop;
    ManualDriver driver(loop);
    QObject host;
    beginAwait(Origin::BetweenFrames, driver, &host, AwaitKind::Wait, seconds, &record);

    for (double duration : frameDurations) {
        if (record.ended())
            break;
        driver.step(1, duration);
    }

    // The wait begins before the first frame, at frame 0, so the ending frame is also the number
    // of frames waited. If the durations run out first, endedAt is still -1 and the comparison
    // fails.
    QCOMPARE(record.endedAt, qint64(endingFrame));
}

void TimedTasksTest::anAwaitNeverEndsInTheFrameInWhichItBegan_data() {
    QTest::addColumn<Origin>("origin");
    QTest::addColumn<AwaitKind>("kind");
    QTest::addColumn<double>("value");

    struct Await {
        const char* name;
        AwaitKind kind;
        double value;
    };
    // The next frame is the right end for all of these: they are due at once, in the past, or
    // sooner than a frame lasts. One expected value therefore serves each of them from each
    // origin.
    const Await awaits[] = {
        {"wait(0)", AwaitKind::Wait, 0.0},
        {"wait(-1)", AwaitKind::Wait, -1.0},
        {"wait of a nanosecond", AwaitKind::Wait, 1e-9},
        {"nextFrame()", AwaitKind::NextFrame, 0.0},
        {"untilNearestFrame(now)", AwaitKind::NearestFrameFromNow, 0.0},
        {"untilNearestFrame(a second ago)", AwaitKind::NearestFrameFromNow, -1.0},
    };
    for (Origin origin : {Origin::BetweenFrames, Origin::FrameTick, Origin::ResumedTask}) {
        for (const Await& await : awaits) {
            QTest::addRow("%s begun %s", await.name, qPrintable(originName(origin)))
                << origin << await.kind << await.value;
        }
    }
}

void TimedTasksTest::anAwaitNeverEndsInTheFrameInWhichItBegan() {
    QFETCH(Origin, origin);
    QFETCH(AwaitKind, kind);
    QFETCH(double, value);

    AwaitRecord record;
    FrameLoop loop;
    ManualDriver driver(loop);
    QObject host;
    driver.step(3);

    beginAwait(origin, driver, &host, kind, value, &record);
    QVERIFY(driver.stepUntil([&] { return record.ended(); }, 5));

    // Zero would mean that the await ended in its own frame, and two that it missed a frame. Begun
    // between frames after the three steps, it goes from frame 3 to frame 4.
    QCOMPARE(record.framesWaited(), qint64(1));
}

void TimedTasksTest::untilNearestFrameEndsAtTheFrameNearestItsTime_data() {
    QTest::addColumn<double>("frameDuration");
    QTest::addColumn<double>("time");
    QTest::addColumn<int>("endingFrame");

    // Frames of 0.1 s end at 0.1, 0.2, ...; the half-frame point between frames 5 and 6 is 0.55.
    QTest::newRow("on a frame") << 0.1 << 0.5 << 5;
    QTest::newRow("before the half-frame point: the earlier frame") << 0.1 << 0.54 << 5;
    QTest::newRow("after the half-frame point: the later frame") << 0.1 << 0.56 << 6;
    // 0.7001 s is 7.001 frames, so the nearest is 7. A wait of that length from time 0 would round
    // up to frame 8.
    QTest::newRow("just past a frame: that frame") << 0.1 << 0.7001 << 7;
    QTest::newRow("at 60 Hz, 0.45 frame past 1 s") << 1.0 / 60 << 1.0 + 0.45 / 60 << 60;
    QTest::newRow("at 60 Hz, 0.55 frame past 1 s") << 1.0 / 60 << 1.0 + 0.55 / 60 << 61;
    // 0.02 s lies nearest to frame 0, which is the current one. An await cannot end in the frame
    // it began in, so frame 1 is expected.
    QTest::newRow("nearest to the current frame: the next one") << 0.1 << 0.02 << 1;
}

void TimedTasksTest::untilNearestFrameEndsAtTheFrameNearestItsTime() {
    QFETCH(double, frameDuration);
    QFETCH(double, time);
    QFETCH(int, endingFrame);

    AwaitRecord record;
    FrameLoop loop;
    ManualDriver driver(loop, frameDuration);
    QObject host;
    // Started before any step, when the loop's time is 0, so the absolute time in the row counts
    // from the first frame's start.
    loop.tasks().start(&host, recordNearestFrame(time, &record));
    QVERIFY(driver.stepUntil([&] { return record.ended(); }, endingFrame + 5));

    QCOMPARE(record.endedAt, qint64(endingFrame));
}

void TimedTasksTest::aStartedTaskRunsToItsFirstSuspensionBeforeStartReturns_data() {
    QTest::addColumn<Origin>("origin");
    for (Origin origin : {Origin::BetweenFrames, Origin::FrameTick, Origin::ResumedTask})
        QTest::addRow("started %s", qPrintable(originName(origin))) << origin;
}

void TimedTasksTest::aStartedTaskRunsToItsFirstSuspensionBeforeStartReturns() {
    QFETCH(Origin, origin);

    bool ranBeforeSuspending = false;
    bool ranAfterResuming = false;
    bool ranBeforeSuspendingWhenStartReturned = false;
    // Starts out true so that the check below fails if startAndLook never ran.
    bool ranAfterResumingWhenStartReturned = true;
    qint64 startedInFrame = -1;
    FrameLoop loop;
    ManualDriver driver(loop);
    QObject host;
    auto startAndLook = [&] {
        startedInFrame = frameNow();
        loop.tasks().start(&host, markBeforeAndAfterSuspending(&ranBeforeSuspending, &ranAfterResuming));
        // The flags are copied right after start returns, because the frame in progress may go on
        // and the originals may change before the test can look.
        ranBeforeSuspendingWhenStartReturned = ranBeforeSuspending;
        ranAfterResumingWhenStartReturned = ranAfterResuming;
    };
    switch (origin) {
    case Origin::BetweenFrames:
        startAndLook();
        break;
    case Origin::FrameTick:
        platformtest::runInNextFrameTick(startAndLook);
        driver.step();
        break;
    case Origin::ResumedTask:
        loop.tasks().start(&host, runAfterNextFrame(startAndLook));
        driver.step();
        break;
    }

    QVERIFY(ranBeforeSuspendingWhenStartReturned);
    QVERIFY(!ranAfterResumingWhenStartReturned);
    // A tick or a resumed task already belongs to the new frame: both origins give 1 here after
    // their step, and a start between frames gives 0.
    QCOMPARE(startedInFrame, loop.frameCount());
    driver.step();
    QVERIFY(ranAfterResuming);
}

void TimedTasksTest::tasksResumeInTheOrderTheyWereStarted() {
    QStringList log;
    FrameLoop loop;
    ManualDriver driver(loop);
    QObject first;
    QObject second;
    // The hosts alternate, so resuming host by host would give A, C, B. The expected log shows
    // that only the order of starting counts.
    loop.tasks().start(&second, logEachFrame(QStringLiteral("A"), 2, &log));
    loop.tasks().start(&first, logEachFrame(QStringLiteral("B"), 2, &log));
    loop.tasks().start(&second, logEachFrame(QStringLiteral("C"), 2, &log));

    // The third frame adds no lines, since each task is done after two.
    driver.step(3);

    QCOMPARE(log, (QStringList{"A@1", "B@1", "C@1", "A@2", "B@2", "C@2"}));
}

void TimedTasksTest::aTaskStartedByAnotherRunsAtOnceAndResumesFromTheNextFrame() {
    QStringList log;
    FrameLoop loop;
    ManualDriver driver(loop);
    QObject host;
    loop.tasks().start(&host, logEachFrame(QStringLiteral("A"), 2, &log));
    loop.tasks().start(&host, logThenStartAnother(&host, &log));
    loop.tasks().start(&host, logEachFrame(QStringLiteral("C"), 2, &log));

    driver.step(3);

    // D runs up to its first suspension within B's turn, ahead of C. It was started last, so in
    // frame 2 it resumes after C.
    QCOMPARE(log, (QStringList{"A@1", "B@1", "D before suspending@1", "B after starting D@1", "C@1", "A@2",
                               "B@2", "C@2", "D@2"}));
    QCOMPARE(loop.tasks().runningCount(), 0);
}

void TimedTasksTest::destroyingTheHostEndsItsSuspendedTaskWithoutResumingIt_data() {
    QTest::addColumn<AwaitKind>("kind");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("destroyedInAFrameTick");

    for (bool inTick : {false, true}) {
        const char* when = inTick ? "in the frame tick before the task would resume" : "between frames";
        QTest::addRow("waiting for ten seconds, host destroyed %s", when)
            << AwaitKind::Wait << 10.0 << inTick;
        QTest::addRow("waiting for nothing, host destroyed %s", when) << AwaitKind::Wait << 0.0 << inTick;
        QTest::addRow("waiting for the next frame, host destroyed %s", when)
            << AwaitKind::NextFrame << 0.0 << inTick;
        QTest::addRow("waiting for the nearest frame, host destroyed %s", when)
            << AwaitKind::NearestFrameFromNow << 0.0 << inTick;
    }
}

void TimedTasksTest::destroyingTheHostEndsItsSuspendedTaskWithoutResumingIt() {
    QFETCH(AwaitKind, kind);
    QFETCH(double, value);
    QFETCH(bool, destroyedInAFrameTick);

    TaskTrace trace;
    TaskTrace otherHostsTrace;
    FrameLoop loop;
    ManualDriver driver(loop);
    QObject otherHost;
    // A plain pointer, because the test deletes the host itself at a chosen moment, in one case
    // from inside a frame tick.
    auto* host = new QObject;
    loop.tasks().start(host, guardedAwait(kind, value, &trace));
    loop.tasks().start(&otherHost, countFrames(&otherHostsTrace));
    QVERIFY(trace.begun);

    bool destroyedBeforeTheTaskStep = false;
    if (destroyedInAFrameTick) {
        platformtest::runInNextFrameTick([&] {
            delete host;
            // Read inside the tick, before the tasks' turn in that frame. After the step it could
            // no longer be told whether the task ended with its host or later in the frame.
            destroyedBeforeTheTaskStep = trace.localsDestroyed;
        });
        driver.step();
        QVERIFY(destroyedBeforeTheTaskStep);
    } else {
        delete host;
        QVERIFY(trace.localsDestroyed);
    }
    QCOMPARE(loop.tasks().runningCount(), 1);

    driver.step(5);
    QVERIFY(!trace.resumed);
    QVERIFY(!otherHostsTrace.localsDestroyed);
    // The other host's task shows that the loop went on running. The tick case used one frame
    // more: 1 + 5 = 6.
    QCOMPARE(otherHostsTrace.steps, destroyedInAFrameTick ? 6 : 5);
}

void TimedTasksTest::stopAllEndsTheTasksOfThatHostOnly_data() {
    QTest::addColumn<bool>("stoppedInAFrameTick");
    QTest::newRow("stopped between frames") << false;
    QTest::newRow("stopped in a frame tick") << true;
}

void TimedTasksTest::stopAllEndsTheTasksOfThatHostOnly() {
    QFETCH(bool, stoppedInAFrameTick);

    TaskTrace stopped[2];
    TaskTrace kept[2];
    FrameLoop loop;
    ManualDriver driver(loop);
    QObject stoppedHost;
    QObject keptHost;
    // Tasks of the two hosts are started in turn, so stopping one host has to take out entries
    // that lie between those to be kept.
    for (int i = 0; i < 2; ++i) {
        loop.tasks().start(&stoppedHost, countFrames(&stopped[i]));
        loop.tasks().start(&keptHost, countFrames(&kept[i]));
    }
    driver.step(2);

    if (stoppedInAFrameTick) {
        platformtest::runInNextFrameTick([&] { loop.tasks().stopAll(&stoppedHost); });
        driver.step();
    } else {
        loop.tasks().stopAll(&stoppedHost);
    }
    driver.step(3);

    QCOMPARE(loop.tasks().runningCount(&stoppedHost), 0);
    QCOMPARE(loop.tasks().runningCount(&keptHost), 2);
    for (int i = 0; i < 2; ++i) {
        QVERIFY(stopped[i].localsDestroyed);
        // Still 2 when stopped in a tick: the tick comes before the tasks resume, so the third
        // frame no longer reaches them. The kept tasks count 2 + 1 + 3 = 6 in that case, and 2 + 3
        // = 5 otherwise.
        QCOMPARE(stopped[i].steps, 2);
        QVERIFY(!kept[i].localsDestroyed);
        QCOMPARE(kept[i].steps, stoppedInAFrameTick ? 6 : 5);
    }
}

void TimedTasksTest::aTaskThatEndsIsRemoved_data() {
    QTest::addColumn<int>("frames");
    QTest::newRow("ends before its first suspension") << 0;
    QTest::newRow("ends after one frame") << 1;
    QTest::newRow("ends after five frames") << 5;
}

void TimedTasksTest::aTaskThatEndsIsRemoved() {
    QFETCH(int, frames);

    FrameLoop loop;
    ManualDriver driver(loop);
    QObject host;
    const TaskId id = loop.tasks().start(&host, finishAfterFrames(frames));
    driver.step(frames - 1);
    // The last frame is held back to show that the task is still there just before it ends. With 5
    // frames it runs through the fourth and is gone after the fifth. With 0 it ended inside start,
    // so there is no running state to look at, but its id can still be asked about.
    if (frames > 0) {
        QVERIFY(loop.tasks().isRunning(id));
        QCOMPARE(loop.tasks().runningCount(&host), 1);
        driver.step();
    }

    QVERIFY(!loop.tasks().isRunning(id));
    QCOMPARE(loop.tasks().runningCount(&host), 0);
    QCOMPARE(loop.tasks().runningCount(), 0);
}

void TimedTasksTest::aTaskEndedFromInsideItselfStopsAtItsNextSuspension_data() {
    QTest::addColumn<SelfEnding>("how");
    QTest::addColumn<bool>("beforeFirstSuspension");

    for (bool early : {true, false}) {
        const char* when = early ? "before its first suspension" : "after resuming";
        QTest::addRow("stops its host's tasks %s", when) << SelfEnding::StopsItsHostsTasks << early;
        QTest::addRow("destroys its host %s", when) << SelfEnding::DestroysItsHost << early;
    }
}

void TimedTasksTest::aTaskEndedFromInsideItselfStopsAtItsNextSuspension() {
    QFETCH(SelfEnding, how);
    QFETCH(bool, beforeFirstSuspension);

    TaskTrace trace;
    FrameLoop loop;
    ManualDriver driver(loop);
    auto* host = new QObject;
    // Owns the host only when the task leaves it alive; in the other case the task deletes it, and
    // a second owner would delete it twice.
    std::unique_ptr<QObject> survivingHost(how == SelfEnding::StopsItsHostsTasks ? host : nullptr);
    const TaskId id =
        loop.tasks().start(host, endItselfThenSuspend(how, host, beforeFirstSuspension, &trace));
    if (!beforeFirstSuspension)
        driver.step();

    QVERIFY(trace.begun);
    // Checked before any further step: the ended task must be destroyed at the suspension itself,
    // inside start or the one step above, and not at a later frame.
    QVERIFY(trace.localsDestroyed);
    QVERIFY(!loop.tasks().isRunning(id));
    QCOMPARE(loop.tasks().runningCount(), 0);
    driver.step(3);
    QVERIFY(!trace.resumed);
}

// The loop runs no frame while nothing needs one; a click then starts a wait long after the last
// frame, and the wait counts from the click, not from that frame.
void TimedTasksTest::aWaitBegunBetweenFramesCountsFromThatMomentAfterTheLoopWaited_data() {
    QTest::addColumn<double>("idle");
    QTest::addColumn<double>("waitSeconds");
    QTest::newRow("asked 0.3 s after the last frame") << 0.3 << 3.0;
    // The idle time is longer than the wait, so counting from the last frame would end it at the
    // very next one.
    QTest::newRow("asked 4 s after the last frame") << 4.0 << 3.0;
    QTest::newRow("asked a minute after, for a short wait") << 60.0 << 0.5;
}

void TimedTasksTest::aWaitBegunBetweenFramesCountsFromThatMomentAfterTheLoopWaited() {
    QFETCH(double, idle);
    QFETCH(double, waitSeconds);
    FrameLoop loop;
    ManualDriver driver(loop);
    driver.step(10);
    driver.idle(idle);
    const double asked = loop.now();
    // Idling moves now() on while time() stays at the last frame. This gap is what the test needs:
    // with 4 s idle and a 3 s wait, the end is due 7 s after that frame.
    QCOMPARE(asked, loop.time() + idle);
    QObject host;
    double endedAt = -1.0;
    loop.tasks().start(&host, [](double seconds, double* ended) -> Task {
        co_await wait(seconds);
        *ended = FrameLoop::current()->time();
    }(waitSeconds, &endedAt));

    // The result is not checked here: if the limit is reached, endedAt is still -1 and the next
    // check fails.
    driver.stepUntil([&endedAt] { return endedAt >= 0.0; }, 10000);

    QVERIFY2(endedAt >= asked + waitSeconds - 1e-9, "the wait ended early");
    // The first frame at or after the due time comes less than one frame duration later, so this
    // bound is strict. The bound above allows a nanosecond for rounding.
    QVERIFY2(endedAt < asked + waitSeconds + driver.frameDuration(), "the wait ended a frame late or more");
}

QTEST_GUILESS_MAIN(TimedTasksTest)
#include "TimedTasksTest.moc"
