#include "scenes/SignalLampLooks.h"

#include "PictureDifference.h"
#include "scenes/SignalLampLookWorker.h"
#include "scenes/SignalLampPainter.h"
#include "scenes/SignalLampViewDefinition.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

const QSize kView(640, 360);

QImage scenery(const SignalLampPainter& painter) {
    QImage picture(kView, QImage::Format_RGB32);
    QPainter canvas(&picture);
    painter.paintScenery(canvas, QSizeF(kView));
    return picture;
}

// The first pixel outside `allowed` where the two pictures differ, as text; empty when none.
QString changedOutside(const QImage& before, const QImage& after, const QRectF& allowed) {
    const QRect area = allowed.toAlignedRect();
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (!area.contains(x, y) && before.pixel(x, y) != after.pixel(x, y))
                return QStringLiteral("pixel %1,%2 changed outside %3,%4 %5x%6")
                    .arg(x)
                    .arg(y)
                    .arg(area.x())
                    .arg(area.y())
                    .arg(area.width())
                    .arg(area.height());
        }
    }
    return {};
}

SignalLampLooks::Order orderFor(const QImage& picture, const QSizeF& light) {
    return {picture, kView, light, 0.0};
}

} // namespace

class SignalLampLooksTest : public QObject {
    Q_OBJECT
private slots:
    void theLampAndItsGlowChangeNothingOutsideTheirRectangles_data();
    void theLampAndItsGlowChangeNothingOutsideTheirRectangles();
    void theLooksShowWhatTheWholeLampDrawnOverTheSceneryShows();
    void theWorkerHandsOverOnlyTheNewestOrder();
};

// The looks keep only these rectangles and a switch repaints only the glow's: a lamp part or a
// glow reaching past them would be cut off on the screen, or left behind after a switch.
void SignalLampLooksTest::theLampAndItsGlowChangeNothingOutsideTheirRectangles_data() {
    QTest::addColumn<QSizeF>("light");
    QTest::addColumn<double>("handleDegrees");

    QTest::newRow("near, handle at rest") << QSizeF(100, 100) << 0.0;
    QTest::newRow("near, handle down") << QSizeF(100, 100) << 90.0;
    QTest::newRow("far") << QSizeF(20, 20) << 90.0;
    QTest::newRow("wider than high") << QSizeF(90, 40) << 45.0;
    QTest::newRow("a lens of a few pixels") << QSizeF(2, 2) << 0.0;
}

void SignalLampLooksTest::theLampAndItsGlowChangeNothingOutsideTheirRectangles() {
    QFETCH(QSizeF, light);
    QFETCH(double, handleDegrees);

    const SignalLampPainter painter(SignalLampViewDefinition::standard());
    const QImage plain = scenery(painter);
    QImage dark = plain;
    QImage lit = plain;
    {
        QPainter canvas(&dark);
        painter.paintLamp(canvas, QSizeF(kView), light, false, handleDegrees);
    }
    {
        QPainter canvas(&lit);
        painter.paintLamp(canvas, QSizeF(kView), light, true, handleDegrees);
    }
    const QRectF lamp = painter.lampRect(QSizeF(kView), light);
    const QRectF glow = painter.glowRect(QSizeF(kView), light);
    QVERIFY(dark != plain);
    const QString lampSpill = changedOutside(plain, dark, lamp);
    QVERIFY2(lampSpill.isEmpty(), qPrintable(lampSpill));
    const QString switchSpill = changedOutside(dark, lit, glow);
    QVERIFY2(switchSpill.isEmpty(), qPrintable(switchSpill));
    QVERIFY(glow.contains(painter.lensRect(QSizeF(kView), light)));
}

// The looks hold the lamp cropped; painted over the scenery they give the picture of the whole
// lamp drawn over the whole scenery, for each state of the light. Antialiased edges drawn at an
// offset may round a level differently; a part missing or misplaced is far more than that.
void SignalLampLooksTest::theLooksShowWhatTheWholeLampDrawnOverTheSceneryShows() {
    const SignalLampPainter painter(SignalLampViewDefinition::standard());
    const QImage plain = scenery(painter);
    const QSizeF light(80, 80);
    SignalLampLooks looks = SignalLampLooks::draw(painter, orderFor(plain, light));
    QVERIFY(looks.area(false).width() < kView.width() / 2);
    looks.turnHandle(painter, true, 90.0);
    for (const bool lit : {false, true}) {
        QImage whole = plain;
        {
            QPainter canvas(&whole);
            painter.paintLamp(canvas, QSizeF(kView), light, lit, lit ? 90.0 : 0.0);
        }
        QImage shown(kView, QImage::Format_RGB32);
        {
            QPainter canvas(&shown);
            looks.paint(canvas, QRegion(QRect(QPoint(0, 0), kView)), lit, plain);
        }
        QVERIFY2(picture::largestDifference(shown, whole) <= 1, lit ? "the lit look" : "the dark look");
    }
}

// Orders overtaken while the worker draws, or forgotten, never come out of it; what it hands
// over it hands over once.
void SignalLampLooksTest::theWorkerHandsOverOnlyTheNewestOrder() {
    const SignalLampPainter painter(SignalLampViewDefinition::standard());
    const QImage plain = scenery(painter);
    SignalLampLookWorker worker(SignalLampViewDefinition::standard());

    for (const double width : {100.0, 80.0, 60.0, 40.0})
        worker.order(orderFor(plain, QSizeF(width, width)));
    worker.waitUntilIdle();
    QVERIFY(!worker.isBusy());
    std::optional<SignalLampLooks> drawn = worker.takeDrawn();
    QVERIFY(drawn.has_value());
    QCOMPARE(drawn->lightSize(), QSizeF(40, 40));
    QVERIFY(!worker.takeDrawn().has_value());

    worker.order(orderFor(plain, QSizeF(100, 100)));
    worker.forget();
    worker.waitUntilIdle();
    QVERIFY(!worker.takeDrawn().has_value());
}

QTEST_MAIN(SignalLampLooksTest)
#include "SignalLampLooksTest.moc"
