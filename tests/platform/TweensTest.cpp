/*
 * Checks that Qt animations take their time from a FrameLoop stepped by hand and not from the wall
 * clock. A test makes a loop, binds a ManualDriver with a fixed frame length to it, starts a Tween
 * and then steps frames, reading the value or the current time afterwards. Waits between steps
 * give real time a chance to leak in. The loop is made before the driver that refers to it and
 * before a tween starts, so it also outlives both when the test ends.
 */
#include "FrameTestObjects.h"
#include "platform/FrameLoop.h"
#include "platform/ManualDriver.h"

#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QTest>
#include <QVariantAnimation>
#include <QWidget>
#include <cmath>
#include <memory>

using namespace platform;

namespace {

// A plain object with a property to tween, like the brightness of a lamp.
class Lamp : public QObject {
    Q_OBJECT
    Q_PROPERTY(double level READ level WRITE setLevel)
public:
    double level() const { return m_level; }
    void setLevel(double level) { m_level = level; }

private:
    double m_level = 0.0;
};

// Who holds the tweened value: the animation itself, a plain QObject, or a widget.
enum class TweenKind { Variant, PlainObjectProperty, WindowOpacity };
enum class StartedWhen { BeforeTheFirstFrame, AfterAnotherTweenFinished, InAFrameTick };

// A 0-to-1 tween of one kind, and a way to read the value it has set.
struct Tween {
    // The targets stand before the animation, so on destruction the animation goes first and never
    // points at a dead lamp or window.
    Lamp lamp;
    QWidget window;
    std::unique_ptr<QVariantAnimation> animation;
    TweenKind kind = TweenKind::Variant;

    Tween(TweenKind tweenKind, int milliseconds)
        : kind(tweenKind) {
        switch (kind) {
        case TweenKind::Variant:
            animation = std::make_unique<QVariantAnimation>();
            break;
        case TweenKind::PlainObjectProperty:
            animation = std::make_unique<QPropertyAnimation>(&lamp, "level");
            break;
        case TweenKind::WindowOpacity:
            animation = std::make_unique<QPropertyAnimation>(&window, "windowOpacity");
            break;
        }
        // Qt eases linearly by default, so the value is the elapsed share of the duration: 50 ms
        // of 100 ms reads 0.5.
        animation->setDuration(milliseconds);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
    }

    // For the two property kinds this reads the target and not the animation, so a test also sees
    // that the value was written through.
    double value() const {
        switch (kind) {
        case TweenKind::Variant:
            return animation->currentValue().toDouble();
        case TweenKind::PlainObjectProperty:
            return lamp.level();
        case TweenKind::WindowOpacity:
            return window.windowOpacity();
        }
        // None of the three kinds gets here; -1 lies outside the 0-to-1 range, so it could not
        // pass for a tweened value.
        return -1.0;
    }
};

QString kindName(TweenKind kind) {
    switch (kind) {
    case TweenKind::Variant:
        return QStringLiteral("a variant tween");
    case TweenKind::PlainObjectProperty:
        return QStringLiteral("a plain object's property");
    case TweenKind::WindowOpacity:
        return QStringLiteral("a window's opacity");
    }
    return {};
}

} // namespace

// QTest columns need their types known to the meta-type system, and the macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(TweenKind)
Q_DECLARE_METATYPE(StartedWhen)

class TweensTest : public QObject {
    Q_OBJECT

private slots:
    void aTweenMovesByTheFrameTimeThatHasPassed_data();
    void aTweenMovesByTheFrameTimeThatHasPassed();
    void aTweenFinishesAtTheFrameThatCompletesItsDuration_data();
    void aTweenFinishesAtTheFrameThatCompletesItsDuration();
    void aTweenMovesOneFrameInTheFrameAfterItsStart_data();
    void aTweenMovesOneFrameInTheFrameAfterItsStart();
    void aTweenDoesNotMoveWithTheWallClock();
    void aPauseInASequenceLastsFrameTime();
    void tweensFollowTheCurrentLoopWhenAnotherEnds_data();
    void tweensFollowTheCurrentLoopWhenAnotherEnds();
};

// Every row stops short of the 100 ms duration, as the test expects a tween that is still running;
// the longest, 5 frames at 60 Hz, comes to about 83 ms.
void TweensTest::aTweenMovesByTheFrameTimeThatHasPassed_data() {
    QTest::addColumn<TweenKind>("kind");
    QTest::addColumn<int>("fps");
    QTest::addColumn<int>("frames");

    for (TweenKind kind : {TweenKind::Variant, TweenKind::PlainObjectProperty, TweenKind::WindowOpacity}) {
        for (int fps : {60, 144}) {
            for (int frames : {1, 3, 5}) {
                QTest::addRow("%s after %d frames at %d Hz", qPrintable(kindName(kind)), frames, fps)
                    << kind << fps << frames;
            }
        }
    }
    // Two frames are the most that fit at 30 Hz: a third would reach 100 ms and finish the tween.
    QTest::newRow("a variant tween after 2 frames at 30 Hz") << TweenKind::Variant << 30 << 2;
}

void TweensTest::aTweenMovesByTheFrameTimeThatHasPassed() {
    QFETCH(TweenKind, kind);
    QFETCH(int, fps);
    QFETCH(int, frames);

    const int durationMs = 100;
    FrameLoop loop;
    ManualDriver driver(loop, 1.0 / fps);
    Tween tween(kind, durationMs);
    tween.animation->start();
    driver.step(frames);

    const double frameMs = 1000.0 / fps;
    const double expected = frames * frameMs / durationMs;
    // Half a frame leaves room for rounding to milliseconds but catches a tween that is a whole
    // frame early or late. After 3 frames at 60 Hz, 0.5 is expected, give or take 0.083.
    const double halfAFrame = 0.5 * frameMs / durationMs;
    QVERIFY2(std::abs(tween.value() - expected) <= halfAFrame,
             qPrintable(QStringLiteral("value %1, expected %2").arg(tween.value()).arg(expected)));
    QCOMPARE(tween.animation->state(), QAbstractAnimation::Running);
}

// In every row frames divided by fps is exactly the duration, such as 36 / 144 s = 250 ms. The
// long rows catch rounding that adds up: at 17 ms for every 60 Hz frame, a minute would be over
// after 3530 frames instead of 3600.
void TweensTest::aTweenFinishesAtTheFrameThatCompletesItsDuration_data() {
    QTest::addColumn<int>("durationMs");
    QTest::addColumn<int>("fps");
    QTest::addColumn<int>("frames");

    QTest::newRow("100 ms at 60 Hz") << 100 << 60 << 6;
    QTest::newRow("2 s at 60 Hz") << 2000 << 60 << 120;
    QTest::newRow("250 ms at 144 Hz") << 250 << 144 << 36;
    QTest::newRow("1 s in frames of 1/7 s") << 1000 << 7 << 7;
    QTest::newRow("a minute at 60 Hz") << 60000 << 60 << 3600;
}

void TweensTest::aTweenFinishesAtTheFrameThatCompletesItsDuration() {
    QFETCH(int, durationMs);
    QFETCH(int, fps);
    QFETCH(int, frames);

    FrameLoop loop;
    ManualDriver driver(loop, 1.0 / fps);
    Tween tween(TweenKind::PlainObjectProperty, durationMs);
    tween.animation->start();

    // One frame short of the end the tween must still run, so finishing early fails here and
    // finishing late fails after the last step.
    driver.step(frames - 1);
    QCOMPARE(tween.animation->state(), QAbstractAnimation::Running);
    QVERIFY(tween.value() < 1.0);
    driver.step();
    QCOMPARE(tween.animation->state(), QAbstractAnimation::Stopped);
    QCOMPARE(tween.value(), 1.0);
}

void TweensTest::aTweenMovesOneFrameInTheFrameAfterItsStart_data() {
    QTest::addColumn<StartedWhen>("startedWhen");
    QTest::newRow("started before the first frame") << StartedWhen::BeforeTheFirstFrame;
    QTest::newRow("started after another tween finished") << StartedWhen::AfterAnotherTweenFinished;
    QTest::newRow("started in a frame tick") << StartedWhen::InAFrameTick;
}

void TweensTest::aTweenMovesOneFrameInTheFrameAfterItsStart() {
    QFETCH(StartedWhen, startedWhen);

    FrameLoop loop;
    ManualDriver driver(loop, 1.0 / 60);
    Tween earlier(TweenKind::Variant, 50);
    Tween tween(TweenKind::Variant, 1000);
    switch (startedWhen) {
    case StartedWhen::BeforeTheFirstFrame:
        tween.animation->start();
        break;
    case StartedWhen::AfterAnotherTweenFinished:
        earlier.animation->start();
        // Ten frames are about 167 ms, well past the 50 ms of the earlier tween. The frames that
        // pass with nothing running must not be credited to the next tween.
        driver.step(10);
        QCOMPARE(earlier.animation->state(), QAbstractAnimation::Stopped);
        tween.animation->start();
        break;
    case StartedWhen::InAFrameTick:
        driver.step(4);
        // The start happens inside the tick of the following step. That frame must not move the
        // tween, hence the 0 below; the step after the switch is the first to count.
        platformtest::runInNextFrameTick([&] { tween.animation->start(); });
        driver.step();
        QCOMPARE(tween.animation->currentTime(), 0);
        break;
    }
    driver.step();

    // Frame times are rounded to whole milliseconds, so one frame is 16 or 17 ms.
    const int oneFrame = tween.animation->currentTime();
    QVERIFY2(oneFrame == 16 || oneFrame == 17, qPrintable(QString::number(oneFrame)));
}

void TweensTest::aTweenDoesNotMoveWithTheWallClock() {
    FrameLoop loop;
    ManualDriver driver(loop, 1.0 / 60);
    Tween tween(TweenKind::PlainObjectProperty, 100);
    tween.animation->start();

    // Qt's own timer would have run half the tween in this time.
    QTest::qWait(50);
    const int beforeAnyFrame = tween.animation->currentTime();
    // Two frames at 60 Hz are 33.3 ms, read as 33, and a third brings exactly 50. The remainder is
    // therefore carried over and not lost to rounding.
    driver.step(2);
    const int afterTwoFrames = tween.animation->currentTime();
    QTest::qWait(50);
    const int afterWaitingWithoutFrames = tween.animation->currentTime();
    driver.step();

    QCOMPARE(beforeAnyFrame, 0);
    QCOMPARE(afterTwoFrames, 33);
    QCOMPARE(afterWaitingWithoutFrames, afterTwoFrames);
    QCOMPARE(tween.animation->currentTime(), 50);
}

// The sequence lasts 100 + 200 + 100 = 400 ms, which is 24 frames at 60 Hz, stepped here as 9 + 9
// + 6.
void TweensTest::aPauseInASequenceLastsFrameTime() {
    FrameLoop loop;
    ManualDriver driver(loop, 1.0 / 60);
    Lamp lamp;
    QSequentialAnimationGroup sequence;
    auto* fadeIn = new QPropertyAnimation(&lamp, "level");
    fadeIn->setDuration(100);
    fadeIn->setStartValue(0.0);
    fadeIn->setEndValue(1.0);
    // The group takes ownership of the animations added to it, so the bare pointers need no
    // delete.
    sequence.addAnimation(fadeIn);
    sequence.addPause(200);
    auto* fadeOut = new QPropertyAnimation(&lamp, "level");
    fadeOut->setDuration(100);
    fadeOut->setStartValue(1.0);
    fadeOut->setEndValue(0.0);
    sequence.addAnimation(fadeOut);
    sequence.start();

    driver.step(9); // 150 ms: in the pause
    const int inThePause = sequence.currentTime();
    // Longer than the 150 ms left of the pause, so a pause timed by the wall clock would be over
    // by now.
    QTest::qWait(250);
    const int afterWaitingWithoutFrames = sequence.currentTime();
    driver.step(9); // 300 ms: the pause is over
    const int afterThePause = sequence.currentTime();
    driver.step(6);

    QCOMPARE(inThePause, 150);
    QCOMPARE(afterWaitingWithoutFrames, inThePause);
    QCOMPARE(afterThePause, 300);
    QCOMPARE(sequence.state(), QAbstractAnimation::Stopped);
    QCOMPARE(lamp.level(), 0.0);
}

void TweensTest::tweensFollowTheCurrentLoopWhenAnotherEnds_data() {
    QTest::addColumn<bool>("olderEndsFirst");
    QTest::newRow("the older loop ends first: the newer drives tweens") << true;
    QTest::newRow("the newer loop ends first: the older drives tweens again") << false;
}

void TweensTest::tweensFollowTheCurrentLoopWhenAnotherEnds() {
    QFETCH(bool, olderEndsFirst);

    auto older = std::make_unique<FrameLoop>();
    auto newer = std::make_unique<FrameLoop>();
    // References to the owning pointers, so the reset below destroys the chosen loop itself and
    // the other stays alive for the driver.
    std::unique_ptr<FrameLoop>& ending = olderEndsFirst ? older : newer;
    std::unique_ptr<FrameLoop>& remaining = olderEndsFirst ? newer : older;
    // The loop ends before the tween starts. Whichever one is left, the tween must move with its
    // frames and stand still during the wait.
    ending.reset();
    ManualDriver driver(*remaining, 1.0 / 60);
    Tween tween(TweenKind::PlainObjectProperty, 100);
    tween.animation->start();

    driver.step(2);
    const int afterTwoFrames = tween.animation->currentTime();
    QTest::qWait(50);
    const int afterWaitingWithoutFrames = tween.animation->currentTime();
    driver.step();

    QCOMPARE(afterTwoFrames, 33);
    QCOMPARE(afterWaitingWithoutFrames, afterTwoFrames);
    QCOMPARE(tween.animation->currentTime(), 50);
}

// A Tween holds a QWidget, which needs the QApplication that this main creates.
QTEST_MAIN(TweensTest)
#include "TweensTest.moc"
