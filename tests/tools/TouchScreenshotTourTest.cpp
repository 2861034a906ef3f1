/*
 * Runs the touch tours on a program booted in the mobile layout and checks the pictures they save.
 * The layout goes into the fixture's setup before boot, and the tour is built on the booted
 * program, started and stepped until it finishes or the frame budget runs out. File names and
 * image sizes are tied to a phone window of 412 x 915, so a change to that window's size shows up
 * here as well.
 */
#include "ProgramFixture.h"
#include "TourRunner.h"
#include "Tours.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The remaining fields of the setup keep their defaults.
ProgramFixture::Setup touchLayout() {
    ProgramFixture::Setup setup;
    setup.layout = LayoutModes::MOBILE;
    return setup;
}

} // namespace

class TouchScreenshotTourTest : public QObject {
    Q_OBJECT

private slots:
    void theTourSavesTheMenuASettingsScreenTheFlashingAndTheGradedCopy();
    void aTourThatCannotSaveFailsWithAReason();
    void theKeyingTourCalibratesTypesOwnTextAndKeysAMessageByFinger();
};

void TouchScreenshotTourTest::theTourSavesTheMenuASettingsScreenTheFlashingAndTheGradedCopy() {
    QTemporaryDir pictures;
    QVERIFY(pictures.isValid());
    ProgramFixture fixture(touchLayout());
    fixture.boot();
    // Has to agree with the 412x915 in the expected file names below.
    const QSize phone(412, 915);
    shots::TourRunner tour(fixture.program(), shots::touchTour(fixture.program()), pictures.path());
    tour.start();
    // The request delay, then two groups of four characters at 15 words per minute, each halted
    // after a few flashes, the end sign and the settling.
    for (int frame = 0; frame < 60 * 120 && !tour.isFinished(); ++frame)
        fixture.step();
    QVERIFY2(tour.succeeded(), qPrintable(tour.failure()));
    QStringList expected;
    // In the order of saving, which the list comparison checks along with the names.
    for (const char* name : {"1-menu", "2-settings", "3-flashing", "4-graded", "5-progress"})
        expected << pictures.filePath(QStringLiteral("touch-412x915-%1.png").arg(QLatin1String(name)));
    QCOMPARE(tour.savedFiles(), expected);
    // An image that cannot be loaded has the size 0 x 0 and fails here.
    for (const QString& file : expected)
        QCOMPARE(QImage(file).size(), phone);
    // Each picture shows a screen of its own.
    for (qsizetype i = 1; i < expected.size(); ++i)
        QVERIFY2(QImage(expected.at(i)) != QImage(expected.at(i - 1)), qPrintable(expected.at(i)));
}

void TouchScreenshotTourTest::aTourThatCannotSaveFailsWithAReason() {
    QTemporaryDir pictures;
    QVERIFY(pictures.isValid());
    ProgramFixture fixture(touchLayout());
    fixture.boot();
    // The temporary folder exists but missing/folder inside it does not, so the first picture
    // cannot be written.
    shots::TourRunner tour(fixture.program(), shots::touchTour(fixture.program()),
                           pictures.filePath(QStringLiteral("missing/folder")));
    tour.start();
    for (int frame = 0; frame < 60 * 10 && !tour.isFinished(); ++frame)
        fixture.step();
    // Tells a tour that stopped by itself from one that merely used up its 600 steps.
    QVERIFY(tour.isFinished());
    QVERIFY(!tour.succeeded());
    QVERIFY2(tour.failure().contains(QStringLiteral("cannot write")), qPrintable(tour.failure()));
    QVERIFY(tour.savedFiles().isEmpty());
}

void TouchScreenshotTourTest::theKeyingTourCalibratesTypesOwnTextAndKeysAMessageByFinger() {
    QTemporaryDir pictures;
    QVERIFY(pictures.isValid());
    const QString folder = pictures.path();
    ProgramFixture fixture(touchLayout());
    fixture.boot();
    const QSize phone(412, 915);
    shots::TourRunner tour(fixture.program(), shots::touchKeyingTour(fixture.program()), folder);
    tour.start();
    for (int frame = 0; frame < 60 * 120 && !tour.isFinished(); ++frame)
        fixture.step();
    QVERIFY2(tour.succeeded(), qPrintable(tour.failure()));
    QStringList expected;
    // Seven pictures from one run: the keyed message at the end follows the calibration and the
    // own text, so a failure early on costs the later pictures too.
    for (const char* name :
         {"1-mode", "2-calibration", "3-own-text", "4-menu", "5-to-key", "6-keyed-timing", "7-keyed-graded"})
        expected << QDir(folder).filePath(
            QStringLiteral("touch-412x915-keying-%1.png").arg(QLatin1String(name)));
    QCOMPARE(tour.savedFiles(), expected);
    // A step that had no visible effect would save the same picture twice in a row; the message
    // names the second of the two.
    for (qsizetype i = 1; i < expected.size(); ++i)
        QVERIFY2(QImage(expected.at(i)) != QImage(expected.at(i - 1)), qPrintable(expected.at(i)));
}

QTEST_MAIN(TouchScreenshotTourTest)
#include "TouchScreenshotTourTest.moc"
