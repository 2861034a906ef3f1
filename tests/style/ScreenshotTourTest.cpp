/*
 * Runs the screenshot tour of the default layout at two window sizes and checks the three pictures
 * it saves, then checks how it fails when it cannot write. The fixture's frame steps drive the
 * tour, so the loops end when it finishes or when their frame limit is reached. File names and
 * picture sizes must match the requested window.
 */
#include "scenes/ScreenshotTour.h"

#include "ProgramFixture.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

class ScreenshotTourTest : public QObject {
    Q_OBJECT

private slots:
    void theTourSavesTheMenuTheLitLampAndTheGradedCopy_data();
    void theTourSavesTheMenuTheLitLampAndTheGradedCopy();
    void aTourThatCannotSaveFailsWithAReason();
};

// The row names are only labels; the test builds its file name prefix from the size itself.
void ScreenshotTourTest::theTourSavesTheMenuTheLitLampAndTheGradedCopy_data() {
    QTest::addColumn<QSize>("windowSize");
    QTest::newRow("1280x720") << QSize(1280, 720);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
}

void ScreenshotTourTest::theTourSavesTheMenuTheLitLampAndTheGradedCopy() {
    QFETCH(QSize, windowSize);
    QTemporaryDir pictures;
    QVERIFY(pictures.isValid());
    ProgramFixture fixture;
    fixture.boot();
    // The tour is declared after the fixture whose program it uses, so it is destroyed first.
    ScreenshotTour tour(fixture.program(), windowSize, pictures.path());
    tour.start();
    // The request delay, a message of eight characters at 15 words per minute, and the settling.
    for (int frame = 0; frame < 60 * 60 && !tour.isFinished(); ++frame)
        fixture.step();
    QVERIFY2(tour.succeeded(), qPrintable(tour.failure()));
    // Gives "1280x720" for the first row, so the first picture is 1280x720-1-menu.png.
    const QString size =
        QString::number(windowSize.width()) + QLatin1Char('x') + QString::number(windowSize.height());
    const QStringList expected = {pictures.filePath(size + QStringLiteral("-1-menu.png")),
                                  pictures.filePath(size + QStringLiteral("-2-flashing.png")),
                                  pictures.filePath(size + QStringLiteral("-3-graded.png"))};
    QCOMPARE(tour.savedFiles(), expected);
    for (const QString& file : expected) {
        const QImage picture(file);
        // An unreadable or missing file loads as a null image of size 0 x 0, so this also proves
        // that the picture can be read.
        QCOMPARE(picture.size(), windowSize);
    }
}

void ScreenshotTourTest::aTourThatCannotSaveFailsWithAReason() {
    QTemporaryDir pictures;
    QVERIFY(pictures.isValid());
    ProgramFixture fixture;
    fixture.boot();
    // A folder that does not exist.
    ScreenshotTour tour(fixture.program(), QSize(1280, 720),
                        pictures.filePath(QStringLiteral("missing/folder")));
    tour.start();
    // At most 600 steps, against 3600 for a full tour, since the failure is expected at an early
    // picture.
    for (int frame = 0; frame < 60 * 10 && !tour.isFinished(); ++frame)
        fixture.step();
    // Checked apart from succeeded(), because a tour still running at the limit would not have
    // succeeded either.
    QVERIFY(tour.isFinished());
    QVERIFY(!tour.succeeded());
    QVERIFY2(tour.failure().contains(QStringLiteral("cannot write")), qPrintable(tour.failure()));
    QVERIFY(tour.savedFiles().isEmpty());
}

QTEST_MAIN(ScreenshotTourTest)
#include "ScreenshotTourTest.moc"
