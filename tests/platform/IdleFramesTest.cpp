/*
 * Checks what a frame loop says about its need for another frame, and how long a real-time driver
 * may then sleep. Most table rows carry a setup function that changes a Situation between two
 * frames; the test then steps the clock and reads nextFrameNeed(), or counts wakeRequested
 * signals. The wait calculation is also tested alone, with made-up needs. The last test joins the
 * parts: the need gives a wait, one long frame ends it, and ordinary frames follow until the task
 * resumes. The tests that use a loop step it first, so that new work meets a loop already running.
 */
#include "FrameTestObjects.h"
#include "platform/Awaitables.h"
#include "platform/FrameAnimationDriver.h"
#include "platform/FrameLoop.h"
#include "platform/ManualDriver.h"
#include "platform/RealTimeDriver.h"
#include "platform/Task.h"

#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>
#include <cmath>
#include <functional>
#include <memory>

using namespace platform;
using Reason = FrameNeed::Reason;

namespace {

// The step of every clock here: 60 steps move the loop by one second, and the rows work out their
// remaining times from that.
constexpr double kFrame = 1.0 / 60.0;

// A scene object that asks for every frame while its flag is set, as the key decoder does
// while it listens.
class AskingObject : public SceneObject {
public:
    // Set from the start, so a new object asks at once; a row clears it to check that an object
    // which does not ask leaves the loop idle.
    bool asks = true;
    bool needsEveryFrame() const override { return asks; }
};

// Waits until someone signals it, as a task waiting for a web reply does.
struct SignalWait {
    // Not owned. It points to a place outside the coroutine, where the setup finds the handle to
    // pass to signal(), so that place must outlive the wait.
    std::coroutine_handle<>* handle;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> suspended) {
        *handle = suspended;
        // This kind of condition is given no time, so the loop has no deadline to report while the
        // task waits: it needs no frame until signal() is called with the stored handle.
        WakeCondition condition;
        condition.kind = WakeCondition::Kind::Signalled;
        currentScheduler().suspendCurrent(suspended, condition);
    }
    void await_resume() const noexcept {}
};

Task waitFor(double seconds) {
    co_await wait(seconds);
}

// Stores the number of the frame in which the task resumed. The target must outlive the task, and
// its starting value shows that the task is still waiting.
Task waitNearest(double time, qint64* resumedAt) {
    co_await untilNearestFrame(time);
    *resumedAt = FrameLoop::current()->frameCount();
}

// Never finishes: after each resumption it waits for the next frame again, so the need is still
// there however many frames a row runs.
Task waitNextFrames() {
    for (;;)
        co_await nextFrame();
}

Task waitForSignal(std::coroutine_handle<>* handle) {
    co_await SignalWait{handle};
}

// What a row sets up between frames; it may keep what it made alive in the fixture.
struct Situation {
    // The loop comes first because the clock is bound to it. Members are destroyed in reverse
    // order, so the kept objects, the host and the clock all go while the loop still exists.
    FrameLoop loop;
    ManualDriver clock{loop, kFrame};
    QObject host;
    // A setup's local objects die when it returns unless they are moved here. The row with a
    // destroyed holder leaves its object out for that reason.
    std::vector<std::unique_ptr<QObject>> kept;
    std::coroutine_handle<> signalHandle;
};

using Setup = std::function<void(Situation&)>;

} // namespace

// Columns of test data need types known to Qt's meta-type system. The macro specialises a Qt
// template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Reason)

class IdleFramesTest : public QObject {
    Q_OBJECT
private slots:
    void theLoopTellsWhatNeedsTheNextFrame_data();
    void theLoopTellsWhatNeedsTheNextFrame();
    void workArrivingBetweenFramesWakesAWaitingDriver_data();
    void workArrivingBetweenFramesWakesAWaitingDriver();
    void theDriverWaitsUntilTwoFramesBeforeADeadline_data();
    void theDriverWaitsUntilTwoFramesBeforeADeadline();
    void theFrameNearestTheDueTimeIsTheSameAfterAWait_data();
    void theFrameNearestTheDueTimeIsTheSameAfterAWait();
};

void IdleFramesTest::theLoopTellsWhatNeedsTheNextFrame_data() {
    QTest::addColumn<Setup>("setup");
    // Frames run between the setup and the question; 0 asks in the same gap in which the work
    // arrived.
    QTest::addColumn<int>("framesAfter");
    QTest::addColumn<Reason>("reason");
    QTest::addColumn<double>("dueIn"); // seconds after the last frame; < 0: no deadline

    QTest::newRow("an idle loop") << Setup([](Situation&) {}) << 0 << Reason::Nothing << -1.0;
    QTest::newRow("a task waiting 5 s")
        << Setup([](Situation& s) { s.loop.tasks().start(&s.host, waitFor(5.0)); }) << 0 << Reason::Deadline
        << 5.0;
    // 60 frames are one second, so 4 s of the 5 are left: the deadline stays fixed while the
    // loop's time moves towards it.
    QTest::newRow("a task waiting 5 s, a second later")
        << Setup([](Situation& s) { s.loop.tasks().start(&s.host, waitFor(5.0)); }) << 60 << Reason::Deadline
        << 5.0 - 60 * kFrame;
    QTest::newRow("a task waiting for the next frame")
        << Setup([](Situation& s) { s.loop.tasks().start(&s.host, waitNextFrames()); }) << 3
        << Reason::WaitingTask << -1.0;
    QTest::newRow("a task waiting for a signal that has not come")
        << Setup([](Situation& s) { s.loop.tasks().start(&s.host, waitForSignal(&s.signalHandle)); }) << 1
        << Reason::Nothing << -1.0;
    // Once signalled, the task needs a frame to resume in. No frame runs after the signal, so that
    // need must still be open.
    QTest::newRow("a task whose signal came") << Setup([](Situation& s) {
        s.loop.tasks().start(&s.host, waitForSignal(&s.signalHandle));
        s.loop.tasks().signal(s.signalHandle);
    }) << 0 << Reason::WaitingTask << -1.0;
    // The first call is 3 s away; the interval of 2 s counts only after it.
    QTest::newRow("a repeating call every 2 s, first in 3 s") << Setup([](Situation& s) {
        s.loop.tasks().invokeRepeating(&s.host, QStringLiteral("beat"), 3.0, 2.0, [] {});
    }) << 0 << Reason::Deadline << 3.0;
    // 31 frames are about 0.517 s, just past the first call at 0.5 s. The next is due at 0.5 + 2.0
    // = 2.5 s after the setup, about 1.983 s away. Counting from the frame that made the call
    // would give a later time, and the tolerance is tight enough to show it.
    QTest::newRow("a repeating call after its first call") << Setup([](Situation& s) {
        s.loop.tasks().invokeRepeating(&s.host, QStringLiteral("beat"), 0.5, 2.0, [] {});
    }) << 31 << Reason::Deadline << 2.5 - 31 * kFrame;
    QTest::newRow("a cancelled call") << Setup([](Situation& s) {
        s.loop.tasks().invoke(&s.host, QStringLiteral("once"), 3.0, [] {});
        s.loop.tasks().cancelInvoke(&s.host, QStringLiteral("once"));
    }) << 1 << Reason::Nothing << -1.0;
    // 10 frames take about 167 ms of the tween's 1000 ms, so it is still running when the loop is
    // asked.
    QTest::newRow("a tween running") << Setup([](Situation& s) {
        auto tween = std::make_unique<QVariantAnimation>();
        tween->setStartValue(0.0);
        tween->setEndValue(1.0);
        tween->setDuration(1000);
        FrameAnimationDriver::watchTween(tween.get());
        tween->start();
        s.kept.push_back(std::move(tween));
    }) << 10 << Reason::Tween << -1.0;
    // 12 frames take 200 ms, twice the tween's length, so it has ended and must no longer keep the
    // frames coming.
    QTest::newRow("a tween that has ended") << Setup([](Situation& s) {
        auto tween = std::make_unique<QVariantAnimation>();
        tween->setStartValue(0.0);
        tween->setEndValue(1.0);
        tween->setDuration(100);
        FrameAnimationDriver::watchTween(tween.get());
        tween->start();
        s.kept.push_back(std::move(tween));
    }) << 12 << Reason::Nothing << -1.0;
    QTest::newRow("a key held") << Setup([](Situation& s) { s.loop.keyboard().press(Qt::Key_Space); }) << 5
                                << Reason::Keyboard << -1.0;
    // Without a frame the press has not reached the snapshot yet; the queued change alone must ask
    // for the frame that will show it.
    QTest::newRow("a key change queued")
        << Setup([](Situation& s) { s.loop.keyboard().press(Qt::Key_M); }) << 0 << Reason::Keyboard << -1.0;
    // The step between press and release lets one frame see the key held. Of the two frames that
    // follow, the first shows the key coming up and the second clears that, which leaves nothing
    // to do.
    QTest::newRow("a key pressed and let go") << Setup([](Situation& s) {
        s.loop.keyboard().press(Qt::Key_Space);
        s.clock.step();
        s.loop.keyboard().release(Qt::Key_Space);
    }) << 2 << Reason::Nothing << -1.0;
    // Two frames take the object past its first start, so the reason must come from its asking and
    // not from FirstStart.
    QTest::newRow("an object asking for every frame")
        << Setup([](Situation& s) { s.kept.push_back(std::make_unique<AskingObject>()); }) << 2
        << Reason::ObjectAsks << -1.0;
    // An inactive object counts neither for its flag nor for a first start it has not had.
    QTest::newRow("an inactive object asking for every frame") << Setup([](Situation& s) {
        auto object = std::make_unique<AskingObject>();
        object->setActive(false);
        s.kept.push_back(std::move(object));
    }) << 2 << Reason::Nothing << -1.0;
    QTest::newRow("an object that stopped asking") << Setup([](Situation& s) {
        auto object = std::make_unique<AskingObject>();
        object->asks = false;
        s.kept.push_back(std::move(object));
    }) << 2 << Reason::Nothing << -1.0;
    QTest::newRow("an object waiting for its first start")
        << Setup([](Situation& s) { s.kept.push_back(std::make_unique<SceneObject>()); }) << 0
        << Reason::FirstStart << -1.0;
    QTest::newRow("an object started")
        << Setup([](Situation& s) { s.kept.push_back(std::make_unique<SceneObject>()); }) << 1
        << Reason::Nothing << -1.0;
    QTest::newRow("a holder holding") << Setup([](Situation& s) {
        auto holder = std::make_unique<QObject>();
        s.loop.holdEveryFrame(holder.get());
        s.kept.push_back(std::move(holder));
    }) << 3 << Reason::Held << -1.0;
    // The holder dies at the end of the setup without calling releaseEveryFrame(), so the loop
    // itself must drop the hold of a destroyed object.
    QTest::newRow("a holder destroyed while holding") << Setup([](Situation& s) {
        auto holder = std::make_unique<QObject>();
        s.loop.holdEveryFrame(holder.get());
    }) << 1 << Reason::Nothing << -1.0;
    QTest::newRow("a holder that let go") << Setup([](Situation& s) {
        auto holder = std::make_unique<QObject>();
        s.loop.holdEveryFrame(holder.get());
        s.loop.releaseEveryFrame(holder.get());
        s.kept.push_back(std::move(holder));
    }) << 1 << Reason::Nothing << -1.0;
    // The host is the parent, so the object has an owner even though no frame runs here to carry
    // out the destruction.
    QTest::newRow("a destruction pending")
        << Setup([](Situation& s) { s.loop.destroyAtEndOfFrame(new QObject(&s.host)); }) << 0
        << Reason::EndOfFrameWork << -1.0;
    QTest::newRow("an after-frame action pending")
        << Setup([](Situation& s) { s.loop.afterFrame([] {}); }) << 0 << Reason::EndOfFrameWork << -1.0;
    QTest::newRow("a frame requested")
        << Setup([](Situation& s) { s.loop.requestFrame(); }) << 0 << Reason::FrameRequested << -1.0;
    // A request is good for one frame: the frame it asked for uses it up.
    QTest::newRow("a frame requested, after that frame")
        << Setup([](Situation& s) { s.loop.requestFrame(); }) << 1 << Reason::Nothing << -1.0;
    // With a key held the reason is Keyboard, and the -1 also demands an infinite due time: the
    // task's deadline is not passed along beside a need for every frame.
    QTest::newRow("a held key outranks a deadline") << Setup([](Situation& s) {
        s.loop.tasks().start(&s.host, waitFor(5.0));
        s.loop.keyboard().press(Qt::Key_Space);
    }) << 1 << Reason::Keyboard << -1.0;
}

void IdleFramesTest::theLoopTellsWhatNeedsTheNextFrame() {
    QFETCH(Setup, setup);
    QFETCH(int, framesAfter);
    QFETCH(Reason, reason);
    QFETCH(double, dueIn);
    Situation situation;
    situation.clock.step(2);
    // The loop must be idle before the setup runs; otherwise a reason found later could come from
    // something other than the row's own work.
    QCOMPARE(situation.loop.nextFrameNeed().reason, Reason::Nothing);

    setup(situation);
    situation.clock.step(framesAfter);

    const FrameNeed need = situation.loop.nextFrameNeed();
    QCOMPARE(need.reason, reason);
    // A negative dueIn stands for no deadline, which the loop reports as an infinite due time.
    // Other rows compare the time left, since dueIn counts from the last frame and not from the
    // setup.
    if (dueIn < 0.0)
        QVERIFY(std::isinf(need.dueTime));
    else
        QVERIFY2(
            std::abs(need.dueTime - situation.loop.time() - dueIn) < 1e-6,
            qPrintable(QStringLiteral("due at %1, now %2").arg(need.dueTime).arg(situation.loop.time())));
}

void IdleFramesTest::workArrivingBetweenFramesWakesAWaitingDriver_data() {
    QTest::addColumn<Setup>("setup");
    QTest::newRow("a task started") << Setup(
        [](Situation& s) { s.loop.tasks().start(&s.host, waitFor(5.0)); });
    QTest::newRow("a call scheduled")
        << Setup([](Situation& s) { s.loop.tasks().invoke(&s.host, QStringLiteral("once"), 5.0, [] {}); });
    // Starting the task wakes the driver too, which would satisfy the outer test by itself. The
    // inner spy is made after the start and a frame, so it counts the signal alone, and exactly
    // one wake is expected.
    QTest::newRow("a task signalled") << Setup([](Situation& s) {
        s.loop.tasks().start(&s.host, waitForSignal(&s.signalHandle));
        s.clock.step();
        QSignalSpy spy(&s.loop, &FrameLoop::wakeRequested);
        s.loop.tasks().signal(s.signalHandle);
        QCOMPARE(spy.count(), 1);
    });
    QTest::newRow("an object added") << Setup(
        [](Situation& s) { s.kept.push_back(std::make_unique<SceneObject>()); });
    // Creating the object may already ask for a wake, so this row also counts on its own, from
    // after the frame, and checks that activation gives exactly one.
    QTest::newRow("an object activated") << Setup([](Situation& s) {
        auto object = std::make_unique<SceneObject>();
        object->setActive(false);
        s.clock.step();
        QSignalSpy spy(&s.loop, &FrameLoop::wakeRequested);
        object->setActive(true);
        QCOMPARE(spy.count(), 1);
        s.kept.push_back(std::move(object));
    });
    QTest::newRow("a key pressed") << Setup([](Situation& s) { s.loop.keyboard().press(Qt::Key_Space); });
    QTest::newRow("a tween started") << Setup([](Situation& s) {
        auto tween = std::make_unique<QVariantAnimation>();
        tween->setStartValue(0.0);
        tween->setEndValue(1.0);
        tween->setDuration(500);
        FrameAnimationDriver::watchTween(tween.get());
        tween->start();
        s.kept.push_back(std::move(tween));
    });
    QTest::newRow("a holder holding") << Setup([](Situation& s) {
        auto holder = std::make_unique<QObject>();
        s.loop.holdEveryFrame(holder.get());
        s.kept.push_back(std::move(holder));
    });
    QTest::newRow("a frame requested") << Setup([](Situation& s) { s.loop.requestFrame(); });
}

void IdleFramesTest::workArrivingBetweenFramesWakesAWaitingDriver() {
    QFETCH(Setup, setup);
    Situation situation;
    situation.clock.step(2);
    // Attached after the first two frames, so that only wakes caused by the setup are counted.
    QSignalSpy wakes(&situation.loop, &FrameLoop::wakeRequested);

    setup(situation);

    // One wake is enough for a sleeping driver, and a setup may do several things that each ask
    // for one, so the exact number is left open.
    QVERIFY(wakes.count() > 0);
}

void IdleFramesTest::theDriverWaitsUntilTwoFramesBeforeADeadline_data() {
    QTest::addColumn<Reason>("reason");
    QTest::addColumn<double>("dueTime");
    QTest::addColumn<double>("expectedWait"); // < 0: ticks on; inf: waits for a wake

    // Must equal the time that the test body passes to waitAfterFrame(), since the due times are
    // built on it.
    const double now = 10.0;
    // An infinite wait differs from no wait: the driver stops ticking, and only a wake brings the
    // next frame.
    QTest::newRow("nothing needed") << Reason::Nothing << qInf() << qInf();
    QTest::newRow("a task due in 5 s") << Reason::Deadline << now + 5.0 << 5.0 - 2 * kFrame;
    // 0.1 s is six frames; taking off two leaves a wait of four, about 0.067 s.
    QTest::newRow("a call due in 0.1 s") << Reason::Deadline << now + 0.1 << 0.1 - 2 * kFrame;
    // Taking off two frames would leave half a frame, about 0.008 s. That is shorter than a tick,
    // so the driver ticks on.
    QTest::newRow("due in two and a half frames") << Reason::Deadline << now + 2.5 * kFrame << -1.0;
    QTest::newRow("already due") << Reason::Deadline << now - kFrame << -1.0;
    // The deadline alone would allow almost 5 s of sleep, but the reason decides first, and a
    // tween needs every frame.
    QTest::newRow("a tween, with a deadline far off") << Reason::Tween << now + 5.0 << -1.0;
    QTest::newRow("an object asking") << Reason::ObjectAsks << qInf() << -1.0;
}

void IdleFramesTest::theDriverWaitsUntilTwoFramesBeforeADeadline() {
    QFETCH(Reason, reason);
    QFETCH(double, dueTime);
    QFETCH(double, expectedWait);
    const std::optional<double> wait =
        RealTimeDriver::waitAfterFrame(FrameNeed{reason, dueTime}, 10.0, kFrame);
    // An empty result means tick on. It has to be dealt with here, because the checks below read
    // the value inside.
    if (expectedWait < 0.0) {
        QVERIFY2(!wait, qPrintable(QString::number(wait.value_or(0.0))));
        return;
    }
    QVERIFY(wait);
    // Infinity needs its own check: infinity minus infinity is not a number, and the comparison
    // with the tolerance would fail.
    if (std::isinf(expectedWait))
        QVERIFY(std::isinf(*wait));
    else
        QVERIFY2(std::abs(*wait - expectedWait) < 1e-9, qPrintable(QString::number(*wait)));
}

// The driver wakes two frames before the due time and ticks from there; the long first frame
// must not make the nearest frame come early.
void IdleFramesTest::theFrameNearestTheDueTimeIsTheSameAfterAWait_data() {
    QTest::addColumn<double>("waitBefore"); // an earlier wait, as for a key event; 0: none
    QTest::addColumn<double>("dueIn");
    QTest::newRow("a wait of 3 s") << 0.0 << 3.0;
    // After the frame of 1.5 s, 2.5 s remain, so the second wait is 2.5 s less two frames, about
    // 2.467 s.
    QTest::newRow("two waits in a row") << 1.5 << 4.0;
    QTest::newRow("a wait of 30 s after another") << 12.0 << 30.0;
}

void IdleFramesTest::theFrameNearestTheDueTimeIsTheSameAfterAWait() {
    QFETCH(double, waitBefore);
    QFETCH(double, dueIn);
    // 0 means not resumed yet, which no real resumption can store, as three frames run before the
    // task starts. It is declared before the loop and so outlives the task that writes to it.
    qint64 resumedAt = 0;
    FrameLoop loop;
    ManualDriver clock(loop, kFrame);
    clock.step(3);
    const double due = loop.time() + dueIn;
    loop.tasks().start(nullptr, waitNearest(due, &resumedAt));
    // Ends an earlier wait long before the due time. The task must sleep through this long frame,
    // and the next wait is worked out from what is left.
    if (waitBefore > 0.0)
        loop.runFrame(waitBefore, FrameLoop::FrameStart::AfterWait);
    const std::optional<double> wait =
        RealTimeDriver::waitAfterFrame(loop.nextFrameNeed(), loop.time(), kFrame);
    QVERIFY(wait && std::isfinite(*wait));
    // One frame covers the whole wait and lands about two frames before the due time.
    loop.runFrame(*wait, FrameLoop::FrameStart::AfterWait);
    const qint64 wokeAt = loop.frameCount();
    // The due time is about two ordinary frames away, so five are ample, and the limit stops the
    // loop if the task never resumes. Stopping at the first resumption keeps the loop's time at
    // the frame to be checked.
    for (int frame = 0; frame < 5 && resumedAt == 0; ++frame)
        clock.step();

    QVERIFY2(resumedAt > wokeAt, "resumed in the long frame that ended the wait");
    QCOMPARE(resumedAt, loop.frameCount());
    // The nearest frame is at most half a frame from the due time, about 0.0083 s; the small
    // addition allows for rounding.
    QVERIFY2(std::abs(loop.time() - due) <= kFrame / 2 + 1e-9,
             qPrintable(QStringLiteral("resumed at %1 for %2").arg(loop.time()).arg(due)));
}

QTEST_MAIN(IdleFramesTest)
#include "IdleFramesTest.moc"
