/*
 * Pins down how a TourRunner works through a list of steps: which frame a step runs in, what ends
 * a wait, and what a failure leaves behind. The tests build small tours from the step makers in
 * shots, run them on a program with quarter-second frames and record frame numbers or clock times
 * from inside the steps. Steps that do not wait run on in the same frame, while a wait hands over
 * to a later one. The recording lambdas hold references to the test's locals, so those have to
 * outlive the run.
 */
#include "TourRunner.h"

#include "ProgramFixture.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using shots::Step;
using shots::Tour;
using shots::TourRunner;

namespace {

// Frames of a quarter second, which the clock adds up without rounding.
constexpr double kFrame = 0.25;
const QSize kWindow(1280, 720);

// A frame length that binary doubles hold exactly is what lets the tests compare times and frame
// counts without a tolerance.
ProgramFixture::Setup quarterSecondFrames() {
    ProgramFixture::Setup setup;
    setup.frameDuration = kFrame;
    return setup;
}

// The two prefixes differ on purpose: a picture named fine is saved as test-fine.png, while a
// failure reads "test tour: " and then the reason.
Tour tourOf(std::vector<Step> steps) {
    Tour tour;
    tour.window = kWindow;
    tour.picturePrefix = QStringLiteral("test-");
    tour.failurePrefix = QStringLiteral("test tour: ");
    tour.steps = std::move(steps);
    return tour;
}

// A step that notes the frame it ran in.
Step noteFrame(ProgramFixture& fixture, QList<qint64>& ranAt) {
    // The empty string returned means the step went well; any other text would fail the tour. Both
    // captures are references, so the fixture and the list must live as long as the runner.
    return shots::doing(QStringLiteral("a note"), [&fixture, &ranAt] {
        ranAt.append(fixture.loop().frameCount());
        return QString();
    });
}

// The default of 100 frames is 25 seconds of the program's clock. It returns without complaint
// when the frames run out, so callers check the outcome themselves.
void stepUntilFinished(ProgramFixture& fixture, const TourRunner& runner, int frames = 100) {
    for (int frame = 0; frame < frames && !runner.isFinished(); ++frame)
        fixture.step();
}

} // namespace

class TourRunnerTest : public QObject {
    Q_OBJECT

private slots:
    void aWaitEndsAtTheEndOfALaterFrameAndTheStepsAfterItRunInThatFrame_data();
    void aWaitEndsAtTheEndOfALaterFrameAndTheStepsAfterItRunInThatFrame();
    void aWaitThatDoesNotComeAboutFailsNamingWhatItWaitedForAndNoLaterStepRuns();
    void aStepThatFailsStopsTheTourWithItsReasonAndNoLaterStepRuns();
    void aPressStepPutsTheKeyDownAndLiftsItAsPlannedThenRests();
    void aPictureIsSavedUnderTheTourPrefixOnlyWhenItsCheckFindsNothingWrong();
};

void TourRunnerTest::aWaitEndsAtTheEndOfALaterFrameAndTheStepsAfterItRunInThatFrame_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("count");
    QTest::addColumn<qint64>("framesLater");
    // A wait of nothing still takes the next frame: the window paints what the step before did.
    QTest::newRow("settling no time") << int(Step::Kind::Settle) << 0.0 << 0 << qint64(1);
    // Four frames of 0.25 s make exactly 1.0 s.
    QTest::newRow("settling a second") << int(Step::Kind::Settle) << 1.0 << 0 << qint64(4);
    // After four frames only 1.0 s has passed, so the wait of 1.1 s ends with the fifth, at 1.25
    // s.
    QTest::newRow("settling a little over a second") << int(Step::Kind::Settle) << 1.1 << 0 << qint64(5);
    // Settling ignores the count column and counting frames ignores the seconds; a condition uses
    // both.
    QTest::newRow("one frame") << int(Step::Kind::Frames) << 0.0 << 1 << qint64(1);
    QTest::newRow("three frames") << int(Step::Kind::Frames) << 0.0 << 3 << qint64(3);
    // The condition holds from the start, yet it is looked at from the next frame on.
    QTest::newRow("a condition that holds") << int(Step::Kind::WaitFor) << 5.0 << 0 << qint64(1);
    QTest::newRow("a condition that holds at its third look")
        << int(Step::Kind::WaitFor) << 5.0 << 3 << qint64(3);
}

void TourRunnerTest::aWaitEndsAtTheEndOfALaterFrameAndTheStepsAfterItRunInThatFrame() {
    QFETCH(int, kind);
    QFETCH(double, seconds);
    QFETCH(int, count);
    QFETCH(qint64, framesLater);
    ProgramFixture fixture(quarterSecondFrames());
    fixture.boot();
    QList<qint64> ranAt;
    int looks = 0;
    Step wait;
    switch (Step::Kind(kind)) {
    case Step::Kind::Settle:
        wait = shots::settle(QStringLiteral("a while"), seconds);
        break;
    case Step::Kind::Frames:
        wait = shots::frames(count);
        break;
    default:
        // The counter rises with each look, so a count of 3 holds at the third look and a count of
        // 0 at the first. The 5 seconds are a limit that these rows do not reach.
        wait = shots::waitFor(QStringLiteral("a condition"), seconds,
                              [&looks, count] { return ++looks >= count; });
        break;
    }
    // Two notes on either side of the wait: the first pair shows that plain steps share a frame,
    // the second that the steps after a wait run in the frame that ended it.
    TourRunner runner(fixture.program(),
                      tourOf({noteFrame(fixture, ranAt), noteFrame(fixture, ranAt), wait,
                              noteFrame(fixture, ranAt), noteFrame(fixture, ranAt)}),
                      QString());
    runner.start();
    stepUntilFinished(fixture, runner);
    QVERIFY2(runner.succeeded(), qPrintable(runner.failure()));
    QCOMPARE(ranAt.size(), 4);
    // Results are taken relative to the first note, since the frame number at the start depends on
    // how many frames booting took.
    const qint64 started = ranAt.at(0);
    QCOMPARE(ranAt.at(1), started);
    QCOMPARE(ranAt.at(2), started + framesLater);
    QCOMPARE(ranAt.at(3), started + framesLater);
}

void TourRunnerTest::aWaitThatDoesNotComeAboutFailsNamingWhatItWaitedForAndNoLaterStepRuns() {
    ProgramFixture fixture(quarterSecondFrames());
    fixture.boot();
    QList<qint64> ranAt;
    TourRunner runner(fixture.program(),
                      tourOf({shots::waitFor(QStringLiteral("the moon to rise"), 1.9, [] { return false; }),
                              noteFrame(fixture, ranAt)}),
                      QString());
    runner.start();
    stepUntilFinished(fixture, runner);
    QVERIFY(runner.isFinished());
    QVERIFY(!runner.succeeded());
    // The message gives the time that had really passed, not the limit: at 1.75 s the limit of 1.9
    // s is not reached, and the next frame is at 2.0 s.
    QCOMPARE(runner.failure(), QStringLiteral("test tour: gave up waiting for the moon to rise after 2.0 s"));
    QVERIFY(ranAt.isEmpty());
}

void TourRunnerTest::aStepThatFailsStopsTheTourWithItsReasonAndNoLaterStepRuns() {
    ProgramFixture fixture(quarterSecondFrames());
    fixture.boot();
    QTemporaryDir pictures;
    QVERIFY(pictures.isValid());
    QList<qint64> ranAt;
    TourRunner runner(
        fixture.program(),
        tourOf({shots::frames(1),
                shots::doing(QStringLiteral("the lamp"), [] { return QStringLiteral("there is no lamp"); }),
                noteFrame(fixture, ranAt), shots::picture(QStringLiteral("after")), shots::frames(1),
                noteFrame(fixture, ranAt)}),
        pictures.path());
    runner.start();
    stepUntilFinished(fixture, runner);
    QVERIFY(runner.isFinished());
    // The text the step returned follows the tour's prefix unchanged; the step's own name, the
    // lamp, is not part of it.
    QCOMPARE(runner.failure(), QStringLiteral("test tour: there is no lamp"));
    QVERIFY(ranAt.isEmpty());
    QVERIFY(runner.savedFiles().isEmpty());
    // The list of saved files could be empty while a file was written, so the folder is looked at
    // too.
    QVERIFY(QDir(pictures.path()).isEmpty());
}

void TourRunnerTest::aPressStepPutsTheKeyDownAndLiftsItAsPlannedThenRests() {
    ProgramFixture fixture(quarterSecondFrames());
    fixture.boot();
    QList<qint64> ranAt;
    // (seconds after the step began, down)
    QList<QPair<double, bool>> keyed;
    // Set by the first step. The presses begin in the same frame, so the plan's start and this
    // time agree.
    double began = 0.0;
    // Planned on the clock's times from the step's start on.
    const auto plan = [](double from) {
        // Two presses as pairs of down and up times, then the time at which the step ends. The
        // last release is at 2.5 s, which leaves a rest of 1.5 s until 4.0 s.
        return shots::Presses{{{from + 0.5, from + 1.0}, {from + 1.5, from + 2.5}}, from + 4.0};
    };
    TourRunner runner(fixture.program(),
                      tourOf({shots::doing(QStringLiteral("the start"),
                                           [&fixture, &began] {
                                               began = fixture.loop().time();
                                               return QString();
                                           }),
                              shots::pressing(QStringLiteral("the presses"), 10.0, plan,
                                              [&fixture, &began, &keyed](bool down) {
                                                  keyed.append({fixture.loop().time() - began, down});
                                                  return QString();
                                              }),
                              shots::doing(QStringLiteral("the end"),
                                           [&fixture, &began, &keyed] {
                                               // Marks when the next step got its turn. No key
                                               // moves here; false merely fills the pair.
                                               keyed.append({fixture.loop().time() - began, false});
                                               return QString();
                                           })}),
                      QString());
    runner.start();
    stepUntilFinished(fixture, runner);
    QVERIFY2(runner.succeeded(), qPrintable(runner.failure()));
    // All of these times fall on a frame, being multiples of 0.25 s. A time between two frames
    // could not be met exactly.
    const QList<QPair<double, bool>> expected = {
        {0.5, true}, {1.0, false}, {1.5, true}, {2.5, false}, {4.0, false}};
    QCOMPARE(keyed, expected);
}

void TourRunnerTest::aPictureIsSavedUnderTheTourPrefixOnlyWhenItsCheckFindsNothingWrong() {
    ProgramFixture fixture(quarterSecondFrames());
    fixture.boot();
    QTemporaryDir pictures;
    QVERIFY(pictures.isValid());
    TourRunner runner(fixture.program(),
                      tourOf({shots::frames(1), shots::picture(QStringLiteral("fine")),
                              shots::picture(QStringLiteral("wrong"),
                                             [](const QImage& shot) {
                                                 // Any picture really taken is not null, so this
                                                 // check turns it down and its text becomes the
                                                 // reason of the failure.
                                                 return shot.isNull()
                                                            ? QString()
                                                            : QStringLiteral("the picture is not blank");
                                             })}),
                      pictures.path());
    runner.start();
    stepUntilFinished(fixture, runner);
    QCOMPARE(runner.failure(), QStringLiteral("test tour: the picture is not blank"));
    const QString fine = pictures.filePath(QStringLiteral("test-fine.png"));
    // The picture saved before the failure stays on the list and on disk.
    QCOMPARE(runner.savedFiles(), QStringList{fine});
    QCOMPARE(QImage(fine).size(), kWindow);
    // The check comes before the saving, so a rejected picture leaves no file.
    QVERIFY(!QFile::exists(pictures.filePath(QStringLiteral("test-wrong.png"))));
}

QTEST_MAIN(TourRunnerTest)
#include "TourRunnerTest.moc"
