/*
 * Boots the program in a fixture, lets a TourRunner walk it through a prepared tour and checks the
 * pictures left in a temporary folder. A test builds the tour on the booted program, calls start,
 * then steps frames until the runner is finished. The loops are bounded, so a stuck tour ends as a
 * failed check instead of a hang. Where pictures are expected, the saved list must match in
 * content and order, so an extra, missing or reordered picture fails too.
 */
#include "ProgramFixture.h"
#include "TourRunner.h"
#include "Tours.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

class ScreenshotTourTest : public QObject {
    Q_OBJECT

private slots:
    void theTourSavesTheExerciseEveryBackgroundDarkAndLitAndTheBinocularView_data();
    void theTourSavesTheExerciseEveryBackgroundDarkAndLitAndTheBinocularView();
    void aTourThatCannotSaveFailsWithAReason();
    void theKeyingTourPicturesTheTimingStripOfAWordKeyedWithTheSpaceBar();
    void theGradingTourPicturesACopyLinedUpWithItsSlipsAndTheNextLevelsOffer();
};

void ScreenshotTourTest::theTourSavesTheExerciseEveryBackgroundDarkAndLitAndTheBinocularView_data() {
    QTest::addColumn<QSize>("windowSize");
    // The size sets the tour's window, goes into the file names and is what the saved images must
    // measure.
    QTest::newRow("1280x720") << QSize(1280, 720);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
}

void ScreenshotTourTest::theTourSavesTheExerciseEveryBackgroundDarkAndLitAndTheBinocularView() {
    QFETCH(QSize, windowSize);
    QTemporaryDir pictures;
    QVERIFY(pictures.isValid());
    ProgramFixture fixture;
    fixture.boot();
    shots::TourRunner tour(fixture.program(), shots::exerciseTour(fixture.program(), windowSize),
                           pictures.path());
    tour.start();
    // The request delay, a message of eight characters at 15 words per minute, the settling, and
    // seven backgrounds with a few seconds each.
    for (int frame = 0; frame < 60 * 120 && !tour.isFinished(); ++frame)
        fixture.step();
    QVERIFY2(tour.succeeded(), qPrintable(tour.failure()));
    const QString size =
        QString::number(windowSize.width()) + QLatin1Char('x') + QString::number(windowSize.height());
    // The list follows the order of saving, not the numbers in the names: the binoculars come
    // between two groups of backgrounds. In all, 3 + 4 + 1 + 10 + 1 = 19 pictures.
    QStringList names = {QStringLiteral("1-menu"), QStringLiteral("2-flashing"), QStringLiteral("3-graded")};
    for (const char* background : {"signal-lamp", "ship-lawrence"})
        names << QStringLiteral("4-%1-dark").arg(QLatin1String(background))
              << QStringLiteral("4-%1-lit").arg(QLatin1String(background));
    names << QStringLiteral("5-binoculars-lit");
    for (const char* background : {"ship-nimitz", "ship-lcs-freedom", "night", "flashlight1", "flashlight2"})
        names << QStringLiteral("4-%1-dark").arg(QLatin1String(background))
              << QStringLiteral("4-%1-lit").arg(QLatin1String(background));
    // Last, the progress screen opened from the menu.
    names << QStringLiteral("3-progress");
    QStringList expected;
    // At 1280x720 the first path ends in 1280x720-1-menu.png.
    for (const QString& name : names)
        expected << pictures.filePath(size + QLatin1Char('-') + name + QStringLiteral(".png"));
    QCOMPARE(tour.savedFiles(), expected);
    for (const QString& file : expected) {
        // A file that is missing or unreadable loads as a null image of size 0 x 0, so the size
        // check covers that as well.
        const QImage picture(file);
        QCOMPARE(picture.size(), windowSize);
    }
    // The binoculars darken the sky in the corner that the plain view of the sea shows.
    const QImage plain(pictures.filePath(size + QStringLiteral("-4-ship-lawrence-lit.png")));
    const QImage binoculars(pictures.filePath(size + QStringLiteral("-5-binoculars-lit.png")));
    // Eight pixels in from the top right: (1272, 8) in a window 1280 wide.
    const QPoint corner(windowSize.width() - 8, 8);
    // Lightness runs from 0 to 255. The plain view has to be bright here, or a dark corner behind
    // the binoculars would prove nothing.
    QVERIFY2(plain.pixelColor(corner).lightness() > 100, "the plain view shows no sky in the corner");
    QVERIFY2(binoculars.pixelColor(corner).lightness() < 30,
             "the binocular view leaves the corner uncovered");
}

void ScreenshotTourTest::aTourThatCannotSaveFailsWithAReason() {
    QTemporaryDir pictures;
    QVERIFY(pictures.isValid());
    ProgramFixture fixture;
    fixture.boot();
    // A folder that does not exist.
    shots::TourRunner tour(fixture.program(), shots::exerciseTour(fixture.program(), QSize(1280, 720)),
                           pictures.filePath(QStringLiteral("missing/folder")));
    tour.start();
    // 600 steps suffice, as the tour has to stop at its first picture.
    for (int frame = 0; frame < 60 * 10 && !tour.isFinished(); ++frame)
        fixture.step();
    // The loop also ends when its steps run out, so being finished is checked apart from having
    // failed.
    QVERIFY(tour.isFinished());
    QVERIFY(!tour.succeeded());
    QVERIFY2(tour.failure().contains(QStringLiteral("cannot write")), qPrintable(tour.failure()));
    QVERIFY(tour.savedFiles().isEmpty());
}

void ScreenshotTourTest::theKeyingTourPicturesTheTimingStripOfAWordKeyedWithTheSpaceBar() {
    QTemporaryDir pictures;
    QVERIFY(pictures.isValid());
    ProgramFixture fixture;
    fixture.boot();
    shots::TourRunner tour(fixture.program(), shots::keyingStripTour(fixture.program()), pictures.path());
    tour.start();
    for (int frame = 0; frame < 60 * 60 && !tour.isFinished(); ++frame)
        fixture.step();
    QVERIFY2(tour.succeeded(), qPrintable(tour.failure()));
    QStringList expected;
    for (const char* name : {"1-timing-strip", "2-graded"})
        expected << pictures.filePath(QStringLiteral("1280x720-keying-%1.png").arg(QLatin1String(name)));
    QCOMPARE(tour.savedFiles(), expected);
    QVERIFY(QImage(expected.at(0)) != QImage(expected.at(1)));
    // When there are findings, the failure message lists them one per line.
    QVERIFY2(tour.layoutFindings().isEmpty(), qPrintable(tour.layoutFindings().join(u'\n')));
}

void ScreenshotTourTest::theGradingTourPicturesACopyLinedUpWithItsSlipsAndTheNextLevelsOffer() {
    QTemporaryDir pictures;
    QVERIFY(pictures.isValid());
    ProgramFixture fixture;
    Program::Options options;
    // The preparation has to write where the program will read, hence the paths taken from the
    // fixture.
    options.platform.dataFolder = fixture.dataFolder() + QStringLiteral("/user");
    options.platform.settingsFile = fixture.settingsFile();
    // Runs before boot, so that the program starts on the prepared data. An empty string means
    // success; otherwise the comparison prints the returned text.
    QCOMPARE(shots::prepareAlignedGrading(options), QString());
    fixture.boot();
    shots::TourRunner tour(fixture.program(), shots::alignedGradingTour(fixture.program()), pictures.path());
    tour.start();
    for (int frame = 0; frame < 60 * 60 && !tour.isFinished(); ++frame)
        fixture.step();
    QVERIFY2(tour.succeeded(), qPrintable(tour.failure()));
    const QString expected =
        pictures.filePath(QStringLiteral("1280x720-7-aligned-check-log-and-next-level.png"));
    QCOMPARE(tour.savedFiles(), QStringList{expected});
    QCOMPARE(QImage(expected).size(), QSize(1280, 720));
}

QTEST_MAIN(ScreenshotTourTest)
#include "ScreenshotTourTest.moc"
