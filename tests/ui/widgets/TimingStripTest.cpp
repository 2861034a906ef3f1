/*
 * Checks the strip of word timings and its single rows through what they expose: labels, bar
 * rectangles, visibility, scroll position and painted pixels. Each test starts from keyedAT(),
 * which makes a timing for a dot, a dash and another dash. The first two tests feed such timings
 * to a TimingStrip inside a shown parent, since visibility means nothing without one. The other
 * two build a WordTimingRow directly, give it a size and compare its bars with lengths worked out
 * by hand.
 */
#include "ui/widgets/TimingStrip.h"

#include "ui/widgets/WordTimingRow.h"

#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// Book and keyed lengths are both multiplied by this, so the expected pixel widths depend on their
// ratios and not on its value.
constexpr double kUnit = 0.1;

// The word A (dot, dash) and a T after a character gap, keyed with the given press lengths in
// units; every gap as the book has it.
KeyedWordTiming keyedAT(double dot, double dash, double tee, const QString& word = QStringLiteral("AT")) {
    KeyedWordTiming timing;
    timing.word = word;
    // Presses and gaps alternate: indexes 0, 2 and 4 are presses, 1 and 3 the gaps after them.
    // Both lists need the same order, as bothRowsShareOneTimeScale() fills one from the other by
    // index.
    timing.ideal = {1 * kUnit, 1 * kUnit, 3 * kUnit, 3 * kUnit, 3 * kUnit};
    timing.keyed = {dot * kUnit, 1 * kUnit, dash * kUnit, 3 * kUnit, tee * kUnit};
    timing.figures = QStringLiteral("the figures");
    return timing;
}

// The bar's rectangle is in the row's own coordinates and is used directly as a pixel position in
// the grabbed picture. grab() renders the widget even if it was never shown.
QColor paintedAt(WordTimingRow& strip, const QRectF& bar) {
    const QImage picture = strip.grab().toImage();
    return picture.pixelColor(bar.center().toPoint());
}

} // namespace

class TimingStripTest : public QObject {
    Q_OBJECT

private slots:
    void theStripListsEveryWordNewestLastUntilCleared();
    void aLongMessageScrollsWithTheNewestWordInSight();
    void bothRowsShareOneTimeScale();
    // QTest pairs this with the test of the same name by the _data suffix and runs that test once
    // per row.
    void aPressFarFromItsLengthIsPaintedApart_data();
    void aPressFarFromItsLengthIsPaintedApart();
};

void TimingStripTest::theStripListsEveryWordNewestLastUntilCleared() {
    QWidget parent;
    auto* strip = new TimingStrip(TimingStripLook::desktop(), &parent);
    parent.resize(600, 300);
    parent.show();
    // The parent is already shown here, so a plain child would be visible too: the strip has to
    // hide itself while it has no words.
    QVERIFY(!strip->isVisible());
    QVERIFY(!strip->latest());

    const QStringList words = {QStringLiteral("AT"), QStringLiteral("TA"), QStringLiteral("AA")};
    for (const QString& word : words)
        strip->showTiming(keyedAT(1, 3, 3, word));
    QVERIFY(strip->isVisible());
    QStringList listed;
    for (const WordTimingRow* row : strip->rows())
        listed.append(row->wordLabel()->text());
    QCOMPARE(listed, words);
    QCOMPARE(strip->latest()->wordLabel()->text(), QStringLiteral("AA"));
    QCOMPARE(strip->latest()->figuresLabel()->text(), QStringLiteral("the figures"));
    // Five lengths give three bars, because the gaps between presses get none.
    QCOMPARE(strip->latest()->keyedBars().size(), 3);
    QCOMPARE(strip->latest()->idealBars().size(), 3);

    strip->clear();
    QVERIFY(!strip->isVisible());
    QVERIFY(strip->rows().isEmpty());
    QVERIFY(!strip->latest());
}

void TimingStripTest::aLongMessageScrollsWithTheNewestWordInSight() {
    QWidget parent;
    auto* strip = new TimingStrip(TimingStripLook::desktop(), &parent);
    parent.resize(600, 400);
    parent.show();
    constexpr int kWords = 12;
    for (int word = 0; word < kWords; ++word) {
        strip->showTiming(keyedAT(1, 3, 3, QStringLiteral("W%1").arg(word)));
        // The parent has no layout, so the test gives the strip its wanted height by hand. The
        // events must then run before positions are read, or the new row would not yet be laid out
        // and scrolled to.
        strip->resize(600, strip->sizeHint().height());
        QCoreApplication::processEvents();
        // Each word, as it arrives, is seen whole at the foot of the list.
        const WordTimingRow* newest = strip->latest();
        const QRect inList(newest->mapTo(strip, QPoint(0, 0)), newest->size());
        QVERIFY2(strip->rect().contains(inList), qPrintable(QString::number(word)));
        // Lying inside the strip's rectangle is not enough, since the scroll area may still clip
        // the row; the visible region shows that no part is cut off.
        QCOMPARE(newest->visibleRegion(), QRegion(newest->rect()));
    }
    QCOMPARE(strip->rows().size(), kWords);
    // Not every word fits at once: the list scrolls back to the first.
    QScrollBar* bar = strip->scrollArea()->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY(strip->rows().first()->visibleRegion().isEmpty());
    bar->setValue(0);
    QCOMPARE(strip->rows().first()->visibleRegion(), QRegion(strip->rows().first()->rect()));
}

void TimingStripTest::bothRowsShareOneTimeScale() {
    const TimingStripLook look = TimingStripLook::desktop();
    // Twice as slow as set: the keyed row takes the whole width, the book's row half of it.
    KeyedWordTiming timing = keyedAT(1, 3, 3);
    // Gaps are doubled along with presses, so the keyed word becomes 2, 2, 6, 6 and 6 units, 22 in
    // total.
    for (qsizetype i = 0; i < timing.keyed.size(); ++i)
        timing.keyed[i] = 2 * timing.ideal.at(i);
    WordTimingRow strip(look, timing);
    strip.resize(look.labelWidth + 880, 80);

    const QList<WordTimingRow::Bar> ideal = strip.idealBars();
    const QList<WordTimingRow::Bar> keyed = strip.keyedBars();
    QCOMPARE(keyed.size(), ideal.size());
    // 11 units of the book's word against 22 keyed, over 880 pixels: 40 pixels a unit.
    QCOMPARE(ideal.at(0).rect.width(), 40.0);
    QCOMPARE(keyed.at(0).rect.width(), 80.0);
    // The dash starts after the dot and one gap: 2 units of 40 pixels in the book's row, 4 units
    // in the keyed one.
    QCOMPARE(ideal.at(1).rect.left(), look.labelWidth + 80.0);
    QCOMPARE(keyed.at(1).rect.left(), look.labelWidth + 160.0);
    QCOMPARE(ideal.last().rect.right(), look.labelWidth + 440.0);
    QCOMPARE(keyed.last().rect.right(), look.labelWidth + 880.0);
    // y grows downwards, so this puts the book's row above the keyed one.
    QVERIFY(ideal.at(0).rect.bottom() <= keyed.at(0).rect.top());
}

void TimingStripTest::aPressFarFromItsLengthIsPaintedApart_data() {
    QTest::addColumn<double>("dot");
    QTest::addColumn<double>("dash");
    QTest::addColumn<double>("tee");
    QTest::addColumn<QList<bool>>("strayed");

    QTest::newRow("as the book has it") << 1.0 << 3.0 << 3.0 << QList<bool>{false, false, false};
    // As ratios to the book's lengths these are 1.4, 0.7 and about 1.47, and none counts as
    // strayed. The rows below use 1.6, 0.6 and about 1.67, which do, so the limits are pinned only
    // to lie between.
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
    WordTimingRow strip(look, keyedAT(dot, dash, tee));
    // The longest word here is 13 units, so a unit gets about 46 pixels and the centre of even a
    // dot's bar is well away from its edges.
    strip.resize(look.labelWidth + 600, 80);

    const QList<WordTimingRow::Bar> keyed = strip.keyedBars();
    QCOMPARE(keyed.size(), strayed.size());
    for (qsizetype i = 0; i < keyed.size(); ++i) {
        QCOMPARE(keyed.at(i).strayed, strayed.at(i));
        const QColor expected = strayed.at(i) ? look.strayedBar : look.keyedBar;
        QCOMPARE(paintedAt(strip, keyed.at(i).rect), expected);
    }
    // The book's bars keep their one colour even where the press below them strayed.
    for (const WordTimingRow::Bar& bar : strip.idealBars())
        QCOMPARE(paintedAt(strip, bar.rect), look.idealBar);
}

QTEST_MAIN(TimingStripTest)
#include "TimingStripTest.moc"
