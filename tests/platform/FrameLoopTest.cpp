/*
 * Tests the frame loop on a manual driver, so that frames run only when a test steps them and each
 * event can be pinned to a frame number. Probe objects write their starts and ticks to a log as
 * "tick name@frame", and the tests compare that log, or the part about one object, with the exact
 * list expected. Hooks on the probes, timed tasks and after-frame actions let a test create or
 * destroy objects at a chosen step of a frame. The rest checks how many frames the driver runs for
 * a time or a condition, and which loop is the current one.
 */
#include "platform/FrameLoop.h"

#include "FrameTestObjects.h"
#include "platform/Awaitables.h"
#include "platform/ManualDriver.h"
#include "platform/Task.h"

#include <QPointer>
#include <QTest>
#include <QVariantAnimation>
#include <memory>

using namespace platform;
using platformtest::frameNow;
using platformtest::ProbeObject;

namespace {

// The step of the frame in which the new object is made.
enum class Creator { AnotherObjectsStart, AnotherObjectsTick, TimedTask, RepeatingCall, AfterFrameAction };
// Which object in the chain above and including the leaf is switched off.
enum class Inactive { Itself, Parent, Grandparent };
// Where the call to destroy() comes from.
enum class Destroyer { OwnTick, EarlierObjectsTick, TimedTask, BetweenFrames };

// Brings an action into the timed-task step of a frame. The action is taken by value, so the
// coroutine holds its own copy while it is suspended; a reference to a caller's temporary would be
// dangling when the task resumes.
Task runAfterNextFrame(std::function<void()> action) {
    co_await nextFrame();
    action();
}

QStringList linesAbout(const QStringList& log, const QString& name) {
    QStringList lines;
    for (const QString& line : log) {
        // Drops the first word and compares the rest: "tick leaf@3" becomes "leaf@3". Including
        // the "@" keeps one name from matching a longer one that begins with it.
        if (line.section(QLatin1Char(' '), 1).startsWith(name + QLatin1Char('@')))
            lines.append(line);
    }
    return lines;
}

} // namespace

// QTest stores column values in a QVariant, which needs these enums declared as metatypes.
Q_DECLARE_METATYPE(Creator)
Q_DECLARE_METATYPE(Inactive)
Q_DECLARE_METATYPE(Destroyer)

class FrameLoopTest : public QObject {
    Q_OBJECT

private slots:
    void objectsStartBeforeTheirFirstFrameTick();
    void anObjectCreatedDuringAFrameStartsInTheNextFrame_data();
    void anObjectCreatedDuringAFrameStartsInTheNextFrame();
    void anInactiveObjectGetsNoStartAndNoTick_data();
    void anInactiveObjectGetsNoStartAndNoTick();
    void destroyTakesEffectAtTheEndOfTheFrame_data();
    void destroyTakesEffectAtTheEndOfTheFrame();
    void destroyNowRemovesTheObjectAtOnce_data();
    void destroyNowRemovesTheObjectAtOnce();
    void aFrameRunsItsStepsInTheirFixedOrder();

    void stepSecondsRunsTheFramesThatCoverTheTime_data();
    void stepSecondsRunsTheFramesThatCoverTheTime();
    void stepUntilStopsAsSoonAsTheConditionHolds_data();
    void stepUntilStopsAsSoonAsTheConditionHolds();
    void currentIsTheNewestLoopThatIsStillAlive_data();
    void currentIsTheNewestLoopThatIsStillAlive();
};

void FrameLoopTest::objectsStartBeforeTheirFirstFrameTick() {
    QStringList log;
    FrameLoop loop;
    ManualDriver driver(loop);
    ProbeObject first(QStringLiteral("first"), &log);
    ProbeObject second(QStringLiteral("second"), &log);

    // Both starts come before the first tick of either object, not start and tick object by
    // object. The first frame run has the number 1.
    driver.step(2);

    QCOMPARE(log, (QStringList{"start first@1", "start second@1", "tick first@1", "tick second@1",
                               "tick first@2", "tick second@2"}));
}

void FrameLoopTest::anObjectCreatedDuringAFrameStartsInTheNextFrame_data() {
    QTest::addColumn<Creator>("creator");
    QTest::newRow("created in another object's start") << Creator::AnotherObjectsStart;
    QTest::newRow("created in another object's frame tick") << Creator::AnotherObjectsTick;
    QTest::newRow("created by a timed task") << Creator::TimedTask;
    QTest::newRow("created by a repeating call") << Creator::RepeatingCall;
    QTest::newRow("created after the frame") << Creator::AfterFrameAction;
}

void FrameLoopTest::anObjectCreatedDuringAFrameStartsInTheNextFrame() {
    QFETCH(Creator, creator);

    QStringList log;
    FrameLoop loop;
    ManualDriver driver(loop);
    ProbeObject maker(QStringLiteral("maker"), &log);
    qint64 createdIn = -1;
    // Creates the newcomer once and remembers the frame. Ticks and repeating calls come again in
    // later frames, so without the check each of them would add another newcomer. The maker is the
    // parent and therefore deletes it.
    auto create = [&] {
        if (createdIn >= 0)
            return;
        createdIn = frameNow();
        new ProbeObject(QStringLiteral("newcomer"), &log, &maker);
    };
    switch (creator) {
    case Creator::AnotherObjectsStart:
        maker.onStart = create;
        break;
    case Creator::AnotherObjectsTick:
        maker.onTick = create;
        break;
    case Creator::TimedTask:
        loop.tasks().start(&maker, runAfterNextFrame(create));
        break;
    case Creator::RepeatingCall:
        // With a delay of 0.0 the call already comes in frame 1, like the other ways of creating.
        loop.tasks().invoke(&maker, QStringLiteral("create"), 0.0, create);
        break;
    case Creator::AfterFrameAction:
        loop.afterFrame(create);
        break;
    }

    driver.step(3);

    // Whatever the step, the newcomer was made in frame 1 and must leave no trace there: its start
    // and first tick both belong to frame 2.
    QCOMPARE(createdIn, qint64(1));
    QCOMPARE(linesAbout(log, QStringLiteral("newcomer")),
             (QStringList{"start newcomer@2", "tick newcomer@2", "tick newcomer@3"}));
}

void FrameLoopTest::anInactiveObjectGetsNoStartAndNoTick_data() {
    QTest::addColumn<Inactive>("inactive");
    QTest::newRow("inactive itself") << Inactive::Itself;
    QTest::newRow("below an inactive parent") << Inactive::Parent;
    QTest::newRow("below an inactive grandparent") << Inactive::Grandparent;
}

void FrameLoopTest::anInactiveObjectGetsNoStartAndNoTick() {
    QFETCH(Inactive, inactive);

    QStringList log;
    FrameLoop loop;
    ManualDriver driver(loop);
    ProbeObject grandparent(QStringLiteral("grandparent"), &log);
    auto* parent = new ProbeObject(QStringLiteral("parent"), &log, &grandparent);
    auto* leaf = new ProbeObject(QStringLiteral("leaf"), &log, parent);
    SceneObject* switched = inactive == Inactive::Itself   ? leaf
                            : inactive == Inactive::Parent ? static_cast<SceneObject*>(parent)
                                                           : &grandparent;
    // Switched off before the first frame, so the leaf has not been started yet when it becomes
    // inactive.
    switched->setActive(false);
    driver.step(2);
    QVERIFY(!leaf->isActiveInHierarchy());
    // Being inactive in the hierarchy differs from being switched off: below an inactive parent
    // the leaf still reports itself active.
    QVERIFY(leaf->isActiveSelf() == (inactive != Inactive::Itself));

    // Frames 1 and 2 ran while inactive. Now frame 3 runs active, frame 4 inactive and frame 5
    // active, so the leaf starts late in frame 3, skips the tick of frame 4, and is not started a
    // second time in frame 5.
    switched->setActive(true);
    driver.step();
    switched->setActive(false);
    driver.step();
    switched->setActive(true);
    driver.step();

    QCOMPARE(linesAbout(log, QStringLiteral("leaf")),
             (QStringList{"start leaf@3", "tick leaf@3", "tick leaf@5"}));
}

void FrameLoopTest::destroyTakesEffectAtTheEndOfTheFrame_data() {
    QTest::addColumn<Destroyer>("destroyer");
    QTest::newRow("destroyed in its own tick") << Destroyer::OwnTick;
    QTest::newRow("destroyed in the tick of an object ticking before it") << Destroyer::EarlierObjectsTick;
    QTest::newRow("destroyed by a timed task") << Destroyer::TimedTask;
    QTest::newRow("destroyed between frames: at the end of the next") << Destroyer::BetweenFrames;
}

void FrameLoopTest::destroyTakesEffectAtTheEndOfTheFrame() {
    QFETCH(Destroyer, destroyer);

    QStringList log;
    bool existedInTheTaskStep = false;
    FrameLoop loop;
    ManualDriver driver(loop);
    ProbeObject earlier(QStringLiteral("earlier"), &log);
    // A QPointer turns null when its object is deleted, so the test can ask whether the object
    // still exists without touching freed memory.
    QPointer<ProbeObject> doomed = new ProbeObject(QStringLiteral("doomed"), &log);
    QPointer<ProbeObject> child = new ProbeObject(QStringLiteral("child"), &log, doomed);
    driver.step();

    // The hook on the earlier object runs again in frame 3, when the doomed object is gone; the
    // check for null makes that call harmless. The other check keeps a second request from being
    // made while the first is pending.
    auto destroyOnce = [doomed] {
        if (doomed && !doomed->isBeingDestroyed())
            doomed->destroy();
    };
    switch (destroyer) {
    case Destroyer::OwnTick:
        doomed->onTick = destroyOnce;
        break;
    case Destroyer::EarlierObjectsTick:
        earlier.onTick = destroyOnce;
        break;
    case Destroyer::TimedTask:
        loop.tasks().start(&earlier, runAfterNextFrame(destroyOnce));
        break;
    case Destroyer::BetweenFrames:
        // Frame 1 is over, so the request waits for the end of frame 2. The object still ticks in
        // that frame, which gives all four rows the same log.
        destroyOnce();
        QVERIFY(doomed->isBeingDestroyed());
        break;
    }
    // Looks at the object from the task step, which comes after the ticks. It must still exist
    // there even when a tick of the same frame has asked for its destruction.
    loop.tasks().start(&earlier, runAfterNextFrame([&] { existedInTheTaskStep = !doomed.isNull(); }));
    driver.step();
    QVERIFY(existedInTheTaskStep);
    QVERIFY(doomed.isNull());
    QVERIFY(child.isNull());
    driver.step();

    QCOMPARE(linesAbout(log, QStringLiteral("doomed")),
             (QStringList{"start doomed@1", "tick doomed@1", "tick doomed@2"}));
    // The child goes together with its parent, so it too gets the tick of frame 2 and none after.
    QCOMPARE(linesAbout(log, QStringLiteral("child")).last(), QStringLiteral("tick child@2"));
    // The surviving object ticks on in frame 3, so the removal has not disturbed the rest of the
    // loop.
    QCOMPARE(linesAbout(log, QStringLiteral("earlier")).last(), QStringLiteral("tick earlier@3"));
}

void FrameLoopTest::destroyNowRemovesTheObjectAtOnce_data() {
    QTest::addColumn<bool>("inAFrameTick");
    QTest::newRow("in the tick of an object ticking before it") << true;
    QTest::newRow("between frames") << false;
}

void FrameLoopTest::destroyNowRemovesTheObjectAtOnce() {
    QFETCH(bool, inAFrameTick);

    QStringList log;
    FrameLoop loop;
    ManualDriver driver(loop);
    ProbeObject earlier(QStringLiteral("earlier"), &log);
    QPointer<ProbeObject> doomed = new ProbeObject(QStringLiteral("doomed"), &log);
    QPointer<ProbeObject> child = new ProbeObject(QStringLiteral("child"), &log, doomed);
    driver.step();

    bool goneRightAfterTheCall = false;
    // Records the result directly after the call, while the frame may still be running; a check
    // after the step could not tell this from destruction at the end of the frame. The hook fires
    // again in frame 3, where the null check returns early and leaves the recorded result as it
    // was.
    auto destroyNow = [&] {
        if (!doomed)
            return;
        doomed->destroyNow();
        goneRightAfterTheCall = doomed.isNull() && child.isNull();
    };
    if (inAFrameTick)
        earlier.onTick = destroyNow;
    else
        destroyNow();
    // Runs frames 2 and 3. In the first row the earlier object ticks first in frame 2 and removes
    // the doomed one before its turn, so in both rows the last tick of the doomed object is that
    // of frame 1.
    driver.step(2);

    QVERIFY(goneRightAfterTheCall);
    QCOMPARE(linesAbout(log, QStringLiteral("doomed")), (QStringList{"start doomed@1", "tick doomed@1"}));
    QCOMPARE(linesAbout(log, QStringLiteral("child")), (QStringList{"start child@1", "tick child@1"}));
    QCOMPARE(linesAbout(log, QStringLiteral("earlier")).last(), QStringLiteral("tick earlier@3"));
}

void FrameLoopTest::aFrameRunsItsStepsInTheirFixedOrder() {
    QStringList log;
    // Off during the first frame, so the ticker's first tick and the tween's beginnings stay out
    // of the log and only the second frame is compared.
    bool recording = false;
    auto note = [&](const QString& step) {
        if (recording)
            log.append(step);
    };
    FrameLoop loop;
    ManualDriver driver(loop);
    QObject host;
    ProbeObject ticker(QStringLiteral("ticker"), nullptr);
    ticker.onTick = [&] { note(QStringLiteral("tick")); };
    QVariantAnimation tween;
    // Ten seconds, far longer than the two frames, so the tween is still running and changes its
    // value in the recorded frame.
    tween.setDuration(10000);
    tween.setStartValue(0.0);
    tween.setEndValue(1.0);
    QObject::connect(&tween, &QVariantAnimation::valueChanged, [&] { note(QStringLiteral("tween")); });
    tween.start();
    QObject::connect(&loop, &FrameLoop::frameFinished, [&] { note(QStringLiteral("frame finished")); });
    driver.step();

    // Pressed between the frames. The newcomer's start comes first in the next frame and must
    // already see the key go down, which shows that the keyboard is brought up to date before any
    // start.
    loop.keyboard().press(Qt::Key_Space);
    auto* newcomer = new ProbeObject(QStringLiteral("newcomer"), nullptr, &ticker);
    newcomer->onStart = [&] {
        note(loop.keyboard().wentDown(Qt::Key_Space) ? QStringLiteral("start, seeing the key go down")
                                                     : QStringLiteral("start, missing the key"));
    };
    auto* doomed = new ProbeObject(QStringLiteral("doomed"), nullptr);
    // The destroyed signal comes from the object's destructor, so this notes the moment of
    // deletion, not the call to destroy() just below.
    QObject::connect(doomed, &QObject::destroyed, [&] { note(QStringLiteral("end-of-frame destruction")); });
    doomed->destroy();
    loop.tasks().start(&host, runAfterNextFrame([&] { note(QStringLiteral("timed task")); }));
    loop.afterFrame([&] { note(QStringLiteral("after the frame")); });
    recording = true;
    // Everything prepared above falls into this one frame. The setup order differs from the order
    // of the steps, for instance the destruction is asked for before the task is started, so the
    // log cannot match merely because things ran as they were registered.
    driver.step();

    QCOMPARE(log, (QStringList{"start, seeing the key go down", "tick", "timed task", "tween",
                               "end-of-frame destruction", "after the frame", "frame finished"}));
}

void FrameLoopTest::stepSecondsRunsTheFramesThatCoverTheTime_data() {
    QTest::addColumn<double>("frameDuration");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("frames");

    QTest::newRow("half a second at 60 Hz") << 1.0 / 60 << 0.5 << 30;
    // 0.51 s is 30.6 frames at 60 Hz; the part of a frame is rounded up to 31.
    QTest::newRow("a bit more than half a second at 60 Hz") << 1.0 / 60 << 0.51 << 31;
    // Neither 0.1 nor 1/7 has an exact value as a double, so this row and the next check that
    // rounding errors neither add a frame nor lose one.
    QTest::newRow("0.3 s in frames of 0.1 s") << 0.1 << 0.3 << 3;
    QTest::newRow("one second in frames of 1/7 s") << 1.0 / 7 << 1.0 << 7;
    // Even 0.06 of a frame runs a whole one.
    QTest::newRow("less than a frame") << 1.0 / 60 << 0.001 << 1;
}

void FrameLoopTest::stepSecondsRunsTheFramesThatCoverTheTime() {
    QFETCH(double, frameDuration);
    QFETCH(double, seconds);
    QFETCH(int, frames);

    FrameLoop loop;
    ManualDriver driver(loop, frameDuration);
    // Starts the count away from zero, so the time has to be measured from the present frame: half
    // a second at 60 Hz must end at 3 + 30 = 33.
    driver.step(3);
    driver.stepSeconds(seconds);

    QCOMPARE(loop.frameCount(), qint64(3 + frames));
}

void FrameLoopTest::stepUntilStopsAsSoonAsTheConditionHolds_data() {
    QTest::addColumn<int>("holdsFromFrame");
    QTest::addColumn<int>("maxFrames");
    QTest::addColumn<bool>("held");
    QTest::addColumn<int>("framesRun");

    QTest::newRow("holds within the limit") << 5 << 10 << true << 5;
    // The condition becomes true with the tenth and last frame allowed, so it has to be checked
    // once more after that frame.
    QTest::newRow("holds at the limit") << 10 << 10 << true << 10;
    QTest::newRow("does not hold within the limit") << 11 << 10 << false << 10;
    // The condition is checked before the first frame too, so none is run.
    QTest::newRow("holds already") << 0 << 10 << true << 0;
}

void FrameLoopTest::stepUntilStopsAsSoonAsTheConditionHolds() {
    QFETCH(int, holdsFromFrame);
    QFETCH(int, maxFrames);
    QFETCH(bool, held);
    QFETCH(int, framesRun);

    FrameLoop loop;
    ManualDriver driver(loop);
    // The count of frames run doubles as the condition, which makes the row's first number the
    // exact frame at which stepping has to stop.
    const bool result = driver.stepUntil([&] { return loop.frameCount() >= holdsFromFrame; }, maxFrames);

    QCOMPARE(result, held);
    QCOMPARE(loop.frameCount(), qint64(framesRun));
}

void FrameLoopTest::currentIsTheNewestLoopThatIsStillAlive_data() {
    QTest::addColumn<bool>("newestDestroyedFirst");
    QTest::newRow("the newest destroyed first") << true;
    QTest::newRow("the oldest destroyed first") << false;
}

void FrameLoopTest::currentIsTheNewestLoopThatIsStillAlive() {
    QFETCH(bool, newestDestroyedFirst);

    // Compared as addresses, never read: a loop that is gone must not be the current one.
    QVERIFY(FrameLoop::current() == nullptr);
    auto oldest = std::make_unique<FrameLoop>();
    auto newest = std::make_unique<FrameLoop>();
    QVERIFY(FrameLoop::current() == newest.get());

    // References to the two owners, so that one sequence of resets below serves both orders. When
    // the oldest goes first, the newest must stay current; when the newest goes first, the older
    // loop becomes current again.
    std::unique_ptr<FrameLoop>& first = newestDestroyedFirst ? newest : oldest;
    std::unique_ptr<FrameLoop>& second = newestDestroyedFirst ? oldest : newest;
    first.reset();
    QVERIFY(FrameLoop::current() == second.get());
    second.reset();
    QVERIFY(FrameLoop::current() == nullptr);
}

QTEST_GUILESS_MAIN(FrameLoopTest)
#include "FrameLoopTest.moc"
