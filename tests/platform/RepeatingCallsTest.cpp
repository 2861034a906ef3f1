/*
 * Checks in which frames the delayed and repeating calls of a FrameLoop come, and how they end. A
 * ManualDriver steps the loop frame by frame with frame lengths the test chooses, so no real time
 * passes, and each callback notes frameNow() or raises a counter for comparison with worked-out
 * values. The timing tests demand that a due time follows from the delay and the period alone, not
 * from the frame in which the previous call came. The ending tests stop calls from different
 * places and demand that the remaining ones lose no frame.
 */
#include "FrameTestObjects.h"
#include "platform/FrameLoop.h"
#include "platform/ManualDriver.h"

#include <QTest>
#include <algorithm>
#include <memory>
#include <utility>

using namespace platform;
using platformtest::frameNow;

namespace {

// The first frame at which at least `milliseconds` have passed, in frames of 1/fps s, counted
// exactly; never the frame in which the call was set up (frame 0).
qint64 firstFrameAtOrAfter(qint64 milliseconds, int fps) {
    // In thousandths of a frame, so whole numbers suffice and the division rounds up: 250 ms at 7
    // fps is 1750, and (1750 + 999) / 1000 gives frame 2. A delay of 0 would give frame 0, which
    // the maximum raises to 1.
    const qint64 scaled = milliseconds * fps;
    return std::max<qint64>(1, (scaled + 999) / 1000);
}

// The way in which the calls are stopped. Destroying the host involves no cancelInvoke at all: its
// calls have to go with it.
enum class Ending { CancelByName, CancelAllOfHost, DestroyHost };
// The moment of stopping. In the last two cases the loop is in the middle of a frame, and in the
// very last it is working through its calls.
enum class EndedFrom { BetweenFrames, FrameTick, EarlierCallOfTheSameFrame };

} // namespace

// Lets the test tables carry the two enums in a column, which QFETCH reads back.
Q_DECLARE_METATYPE(Ending)
Q_DECLARE_METATYPE(EndedFrom)

class RepeatingCallsTest : public QObject {
    Q_OBJECT

private slots:
    void aRepeatingCallComesAfterItsDelayThenEveryPeriodWithoutDrift_data();
    void aRepeatingCallComesAfterItsDelayThenEveryPeriodWithoutDrift();
    void lateFramesDoNotShiftTheLaterCalls_data();
    void lateFramesDoNotShiftTheLaterCalls();
    void aSingleCallComesOnceAtTheFirstFrameAfterItsDelay_data();
    void aSingleCallComesOnceAtTheFirstFrameAfterItsDelay();
    void endingSomeCallsLeavesTheOthersRunning_data();
    void endingSomeCallsLeavesTheOthersRunning();
    void aCallThatCancelsItselfIsNotCalledAgain();
};

void RepeatingCallsTest::aRepeatingCallComesAfterItsDelayThenEveryPeriodWithoutDrift_data() {
    QTest::addColumn<int>("fps");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<int>("periodMs");
    QTest::addColumn<int>("calls");

    QTest::newRow("every 3 s at 60 Hz, first at the next frame") << 60 << 0 << 3000 << 100;
    QTest::newRow("every 3 s at 60 Hz after half a second") << 60 << 500 << 3000 << 100;
    // Both times are whole numbers of frames here, 7 and 21, but 1/7 s has no exact binary value,
    // so summed frame times can land just beside the due time.
    QTest::newRow("every 3 s in frames of 1/7 s") << 7 << 1000 << 3000 << 100;
    // The period is 1.75 frames, so the gaps differ: the first calls belong in frames 1, 2, 4, 6
    // and 7. Counting a rounded period from each call would soon leave this pattern.
    QTest::newRow("every 250 ms in frames of 1/7 s") << 7 << 0 << 250 << 400;
    QTest::newRow("every 333 ms at 144 Hz") << 144 << 250 << 333 << 300;
    QTest::newRow("every 100 ms at 60 Hz, a thousand times") << 60 << 100 << 100 << 1000;
    // The last of these calls belongs in frame 216000, long enough for a tiny error per frame or
    // per call to add up to a whole frame.
    QTest::newRow("every second for an hour at 60 Hz") << 60 << 1000 << 1000 << 3600;
}

void RepeatingCallsTest::aRepeatingCallComesAfterItsDelayThenEveryPeriodWithoutDrift() {
    QFETCH(int, fps);
    QFETCH(int, delayMs);
    QFETCH(int, periodMs);
    QFETCH(int, calls);

    QList<qint64> expected;
    for (int n = 0; n < calls; ++n)
        expected.append(firstFrameAtOrAfter(delayMs + qint64(n) * periodMs, fps));
    QList<qint64> callFrames;
    FrameLoop loop;
    ManualDriver driver(loop, 1.0 / fps);
    driver.setDeliversEvents(false);
    QObject host;
    loop.tasks().invokeRepeating(&host, QStringLiteral("beat"), delayMs / 1000.0, periodMs / 1000.0,
                                 [&] { callFrames.append(frameNow()); });

    // One frame short of the call after the last one expected.
    driver.step(int(firstFrameAtOrAfter(delayMs + qint64(calls) * periodMs, fps)) - 1);

    // At 60 Hz with a delay of 500 ms and a period of 3000 ms the run stops at frame 18029 and the
    // 101st call is due in frame 18030, so a call that comes too early shows up as one too many.
    QCOMPARE(callFrames, expected);
    QVERIFY(loop.tasks().isInvoking(&host, QStringLiteral("beat")));
}

void RepeatingCallsTest::lateFramesDoNotShiftTheLaterCalls_data() {
    QTest::addColumn<QList<double>>("frameDurations");
    QTest::addColumn<double>("delay");
    QTest::addColumn<double>("period");
    QTest::addColumn<QList<qint64>>("callFrames");

    // Frames end at 0.5, 1.0, 1.8, 2.3, 2.8, 3.1, 3.6, 4.1: the calls due at 1, 2, 3 and 4 s come
    // at the first frame at or after each, although the one due at 2 s came 0.3 s late.
    QTest::newRow("a late frame before a call")
        << QList<double>{0.5, 0.5, 0.8, 0.5, 0.5, 0.3, 0.5, 0.5} << 1.0 << 1.0 << QList<qint64>{2, 4, 6, 8};
    // Frames end at 0.25, 0.5, 0.95, 1.2, 1.45, 1.55, 1.8: the call due at 1.5 s comes at 1.55 s,
    // not a period after the late call at 1.2 s.
    QTest::newRow("a late frame on a call's due time")
        << QList<double>{0.25, 0.25, 0.45, 0.25, 0.25, 0.1, 0.25} << 0.5 << 0.5 << QList<qint64>{2, 4, 6};
}

void RepeatingCallsTest::lateFramesDoNotShiftTheLaterCalls() {
    QFETCH(QList<double>, frameDurations);
    QFETCH(double, delay);
    QFETCH(double, period);
    QFETCH(QList<qint64>, callFrames);

    QList<qint64> seen;
    FrameLoop loop;
    ManualDriver driver(loop);
    QObject host;
    loop.tasks().invokeRepeating(&host, QStringLiteral("beat"), delay, period,
                                 [&] { seen.append(frameNow()); });

    // One frame per entry, so frame n ends at the sum of the first n durations.
    for (double duration : frameDurations)
        driver.step(1, duration);

    QCOMPARE(seen, callFrames);
}

void RepeatingCallsTest::aSingleCallComesOnceAtTheFirstFrameAfterItsDelay_data() {
    QTest::addColumn<bool>("throughInvoke");
    QTest::addColumn<double>("delay");
    QTest::addColumn<double>("period");
    QTest::addColumn<qint64>("callFrame");

    QTest::newRow("invoke after half a second") << true << 0.5 << 0.0 << qint64(30);
    // 0.51 s is 30.6 frames of 1/60 s, so the call has to wait for frame 31; frame 30 would be too
    // early.
    QTest::newRow("invoke after 0.51 s") << true << 0.51 << 0.0 << qint64(31);
    QTest::newRow("invoke without delay comes at the next frame") << true << 0.0 << 0.0 << qint64(1);
    // A period that is not positive means a single call, not one in each frame: 0.25 s is frame
    // 15, and nothing may follow.
    QTest::newRow("repeating with a period of 0") << false << 0.25 << 0.0 << qint64(15);
    QTest::newRow("repeating with a negative period") << false << 0.25 << -1.0 << qint64(15);
}

void RepeatingCallsTest::aSingleCallComesOnceAtTheFirstFrameAfterItsDelay() {
    QFETCH(bool, throughInvoke);
    QFETCH(double, delay);
    QFETCH(double, period);
    QFETCH(qint64, callFrame);

    QList<qint64> seen;
    FrameLoop loop;
    ManualDriver driver(loop);
    QObject host;
    const QString name = QStringLiteral("once");
    auto call = [&] { seen.append(frameNow()); };
    if (throughInvoke)
        loop.tasks().invoke(&host, name, delay, call);
    else
        loop.tasks().invokeRepeating(&host, name, delay, period, call);

    // Stops one frame before the call is due. In the row without delay that is 0 frames, so the
    // checks see the state right after the call was set up.
    driver.step(int(callFrame) - 1);
    QVERIFY(seen.isEmpty());
    QVERIFY(loop.tasks().isInvoking(&host, name));
    // Brings the due frame and many more, so that a wrongly repeated call would be seen.
    driver.step(120);

    QCOMPARE(seen, QList<qint64>{callFrame});
    QVERIFY(!loop.tasks().isInvoking(&host, name));
}

void RepeatingCallsTest::endingSomeCallsLeavesTheOthersRunning_data() {
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<EndedFrom>("endedFrom");
    QTest::addColumn<bool>("hostsOtherNameKeepsRunning");

    const std::pair<EndedFrom, const char*> origins[] = {
        {EndedFrom::BetweenFrames, "between frames"},
        {EndedFrom::FrameTick, "in a frame tick"},
        {EndedFrom::EarlierCallOfTheSameFrame, "in an earlier call of the same frame"},
    };
    // Three origins with three endings each make nine rows. Cancelling by name alone spares the
    // host's second call.
    for (const auto& [origin, where] : origins) {
        QTest::addRow("cancel one name %s", where) << Ending::CancelByName << origin << true;
        QTest::addRow("cancel all of a host %s", where) << Ending::CancelAllOfHost << origin << false;
        QTest::addRow("destroy the host %s", where) << Ending::DestroyHost << origin << false;
    }
}

void RepeatingCallsTest::endingSomeCallsLeavesTheOthersRunning() {
    QFETCH(Ending, ending);
    QFETCH(EndedFrom, endedFrom);
    QFETCH(bool, hostsOtherNameKeepsRunning);

    int endedHostBlinks = 0;
    int endedHostSweeps = 0;
    int otherHostBlinks = 0;
    FrameLoop loop;
    ManualDriver driver(loop, 1.0 / 60);
    QObject controller;
    QObject otherHost;
    auto host = std::make_unique<QObject>();
    // Kept because host.get() is null once the host is destroyed. Afterwards the address serves
    // just to ask isInvoking, and this test does not dereference it.
    const QObject* hostAddress = host.get();
    const QString blink = QStringLiteral("blink");
    const QString sweep = QStringLiteral("sweep");
    auto end = [&] {
        switch (ending) {
        case Ending::CancelByName:
            loop.tasks().cancelInvoke(host.get(), blink);
            break;
        case Ending::CancelAllOfHost:
            loop.tasks().cancelInvoke(host.get());
            break;
        case Ending::DestroyHost:
            host.reset();
            break;
        }
    };
    // Set up first, so that in frame 4 it comes before the calls it ends.
    if (endedFrom == EndedFrom::EarlierCallOfTheSameFrame)
        loop.tasks().invoke(&controller, QStringLiteral("end"), 3.5 / 60, end);
    const double everyFrame = 1.0 / 60;
    loop.tasks().invokeRepeating(host.get(), blink, 0.0, everyFrame, [&] { ++endedHostBlinks; });
    loop.tasks().invokeRepeating(host.get(), sweep, 0.0, everyFrame, [&] { ++endedHostSweeps; });
    loop.tasks().invokeRepeating(&otherHost, blink, 0.0, everyFrame, [&] { ++otherHostBlinks; });
    // With no delay each call comes in frames 1, 2 and 3, so the counters stand at 3. An ending
    // call set up above is due 3.5 frames in, halfway between two frames, so rounding cannot move
    // it out of frame 4.
    driver.step(3);

    // The tick of frame 4 comes before the repeating calls of that frame, so ending them there
    // must already hold back their fourth call. The third origin needs nothing here, as its ending
    // call is already waiting.
    if (endedFrom == EndedFrom::FrameTick)
        platformtest::runInNextFrameTick(end);
    else if (endedFrom == EndedFrom::BetweenFrames)
        end();
    driver.step(4);

    // Ended during frame 4 before its calls came, the ended calls did not come in that frame.
    QCOMPARE(endedHostBlinks, 3);
    // Three frames before the ending and four after it make 7 for a call that goes on.
    QCOMPARE(endedHostSweeps, hostsOtherNameKeepsRunning ? 7 : 3);
    QCOMPARE(otherHostBlinks, 7);
    QVERIFY(!loop.tasks().isInvoking(hostAddress, blink));
    QCOMPARE(loop.tasks().isInvoking(hostAddress, sweep), hostsOtherNameKeepsRunning);
    QVERIFY(loop.tasks().isInvoking(&otherHost, blink));
}

void RepeatingCallsTest::aCallThatCancelsItselfIsNotCalledAgain() {
    int selfCancellingCalls = 0;
    int laterCalls = 0;
    FrameLoop loop;
    ManualDriver driver(loop);
    QObject host;
    const QString name = QStringLiteral("countdown");
    // Cancels itself from inside its own call, while the loop is still working through the calls
    // of frame 2. The call set up after it must not be skipped in that frame, which would leave it
    // at 4 instead of 5.
    loop.tasks().invokeRepeating(&host, name, 0.0, 1.0 / 60, [&] {
        if (++selfCancellingCalls == 2)
            loop.tasks().cancelInvoke(&host, name);
    });
    loop.tasks().invokeRepeating(&host, QStringLiteral("after it"), 0.0, 1.0 / 60, [&] { ++laterCalls; });

    driver.step(5);

    QCOMPARE(selfCancellingCalls, 2);
    QCOMPARE(laterCalls, 5);
    QVERIFY(!loop.tasks().isInvoking(&host, name));
}

QTEST_GUILESS_MAIN(RepeatingCallsTest)
#include "RepeatingCallsTest.moc"
