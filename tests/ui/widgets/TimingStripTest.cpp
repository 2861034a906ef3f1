/*
 * Tests the strip that draws a keyed word as bars beside the ideal timing of the same word.
 * keyedAT builds a KeyedWordTiming, showTiming hands it to the strip, and the tests then read the
 * bars' rectangles and flags or the painted pixels. The expected positions are worked out in
 * units, so they do not depend on kUnit. The strip's own look supplies the label width and the
 * colours to compare with.
 */
#include "ui/widgets/TimingStrip.h"

#include <QImage>
#include <QLabel>
#include <QTest>

namespace {

constexpr double kUnit = 0.1;

// The word A (dot, dash) and a T after a character gap, keyed with the given press lengths in
// units; every gap as the book has it.
KeyedWordTiming keyedAT(double dot, double dash, double tee) {
    KeyedWordTiming timing;
    timing.word = QStringLiteral("AT");
    timing.ideal = {1 * kUnit, 1 * kUnit, 3 * kUnit, 3 * kUnit, 3 * kUnit};
    timing.keyed = {dot * kUnit, 1 * kUnit, dash * kUnit, 3 * kUnit, tee * kUnit};
    timing.figures = QStringLiteral("the figures");
    return timing;
}

// The middle of the bar is sampled, away from edges that may be blended with what lies around
// them. grab() paints the strip even when it is not on screen.
QColor paintedAt(TimingStrip& strip, const QRectF& bar) {
    const QImage picture = strip.grab().toImage();
    return picture.pixelColor(bar.center().toPoint());
}

} // namespace

class TimingStripTest : public QObject {
    Q_OBJECT

private slots:
    void theStripShowsOnlyWhileItHasAWord();
    void bothRowsShareOneTimeScale();
    void aPressFarFromItsLengthIsPaintedApart_data();
    void aPressFarFromItsLengthIsPaintedApart();
};

void TimingStripTest::theStripShowsOnlyWhileItHasAWord() {
    QWidget parent;
    auto* strip = new TimingStrip(TimingStripLook::desktop(), &parent);
    parent.resize(600, 100);
    parent.show();
    // The parent is visible by now, so the strip has to be hidden in its own right until it gets a
    // word.
    QVERIFY(!strip->isVisible());

    strip->showTiming(keyedAT(1, 3, 3));
    QVERIFY(strip->isVisible());
    QCOMPARE(strip->wordLabel()->text(), QStringLiteral("AT"));
    QCOMPARE(strip->figuresLabel()->text(), QStringLiteral("the figures"));
    QCOMPARE(strip->keyedBars().size(), 3);
    QCOMPARE(strip->idealBars().size(), 3);

    strip->clear();
    QVERIFY(!strip->isVisible());
    QVERIFY(strip->keyedBars().isEmpty());
    QVERIFY(strip->figuresLabel()->text().isEmpty());
}

void TimingStripTest::bothRowsShareOneTimeScale() {
    const TimingStripLook look = TimingStripLook::desktop();
    TimingStrip strip(look);
    // The bars get exactly 880 pixels to the right of the label column, which makes one unit a
    // whole number of pixels.
    strip.resize(look.labelWidth + 880, 80);
    // Twice as slow as set: the keyed row takes the whole width, the book's row half of it.
    KeyedWordTiming timing = keyedAT(1, 3, 3);
    // The gaps are doubled along with the presses, so the keyed word comes to 22 units.
    for (qsizetype i = 0; i < timing.keyed.size(); ++i)
        timing.keyed[i] = 2 * timing.ideal.at(i);
    strip.showTiming(timing);

    const QList<TimingStrip::Bar> ideal = strip.idealBars();
    const QList<TimingStrip::Bar> keyed = strip.keyedBars();
    QCOMPARE(keyed.size(), ideal.size());
    // 11 units of the book's word against 22 keyed, over 880 pixels: 40 pixels a unit.
    QCOMPARE(ideal.at(0).rect.width(), 40.0);
    QCOMPARE(keyed.at(0).rect.width(), 80.0);
    // The second bar starts after the dot and its gap, 2 units in the ideal row (80 pixels) and 4
    // in the keyed one (160).
    QCOMPARE(ideal.at(1).rect.left(), look.labelWidth + 80.0);
    QCOMPARE(keyed.at(1).rect.left(), look.labelWidth + 160.0);
    QCOMPARE(ideal.last().rect.right(), look.labelWidth + 440.0);
    QCOMPARE(keyed.last().rect.right(), look.labelWidth + 880.0);
    // The ideal row lies above the keyed row, and the two do not overlap.
    QVERIFY(ideal.at(0).rect.bottom() <= keyed.at(0).rect.top());
}

void TimingStripTest::aPressFarFromItsLengthIsPaintedApart_data() {
    QTest::addColumn<double>("dot");
    QTest::addColumn<double>("dash");
    QTest::addColumn<double>("tee");
    QTest::addColumn<QList<bool>>("strayed");

    QTest::newRow("as the book has it") << 1.0 << 3.0 << 3.0 << QList<bool>{false, false, false};
    // Measured against the ideal length these presses are 1.4, 0.7 and about 1.47 times as long,
    // and none strays. The rows below use 1.6, 0.6 and about 1.67, one at a time, and each marks
    // just its own bar.
    QTest::newRow("within a third either way") << 1.4 << 2.1 << 4.4 << QList<bool>{false, false, false};
    QTest::newRow("a dot held long") << 1.6 << 3.0 << 3.0 << QList<bool>{true, false, false};
    QTest::newRow("a dash cut short") << 1.0 << 1.8 << 3.0 << QList<bool>{false, true, false};
    QTest::newRow("the last dash held long") << 1.0 << 3.0 << 5.0 << QList<bool>{false, false, true};
}

void TimingStripTest::aPressFarFromItsLengthIsPaintedApart() {
    QFETCH(double, dot);
    QFETCH(double, dash);
    QFETCH(double, tee);
    QFETCH(QList<bool>, strayed);

    const TimingStripLook look = TimingStripLook::desktop();
    TimingStrip strip(look);
    strip.resize(look.labelWidth + 600, 80);
    strip.showTiming(keyedAT(dot, dash, tee));

    const QList<TimingStrip::Bar> keyed = strip.keyedBars();
    QCOMPARE(keyed.size(), strayed.size());
    for (qsizetype i = 0; i < keyed.size(); ++i) {
        QCOMPARE(keyed.at(i).strayed, strayed.at(i));
        const QColor expected = strayed.at(i) ? look.strayedBar : look.keyedBar;
        // The flag and the paint are checked separately, since a bar could be flagged and still be
        // drawn in the ordinary colour.
        QCOMPARE(paintedAt(strip, keyed.at(i).rect), expected);
    }
    // The ideal bars keep their one colour in every row, however far the keyed presses stray.
    for (const TimingStrip::Bar& bar : strip.idealBars())
        QCOMPARE(paintedAt(strip, bar.rect), look.idealBar);
}

QTEST_MAIN(TimingStripTest)
#include "TimingStripTest.moc"
