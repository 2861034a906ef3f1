#include "keying/KeyingFigures.h"

#include "KeyedHand.h"
#include "keying/AdaptiveKeyDecoder.h"

#include <QtTest>

Q_DECLARE_METATYPE(KeyedHand)

namespace {

bool near(const std::optional<double>& figure, double expected) {
    return figure && std::abs(*figure - expected) < 0.05;
}

} // namespace

class KeyingFiguresTest : public QObject {
    Q_OBJECT

private slots:
    void theFiguresOfAKeyedWordAreInUnitsOfTheSpeedSet_data();
    void theFiguresOfAKeyedWordAreInUnitsOfTheSpeedSet();
    void aWordWithoutDashesOrGapsLeavesThoseFiguresOut();
};

void KeyingFiguresTest::theFiguresOfAKeyedWordAreInUnitsOfTheSpeedSet_data() {
    QTest::addColumn<KeyedHand>("hand");
    QTest::addColumn<double>("setWpm");
    QTest::addColumn<double>("dot");
    QTest::addColumn<double>("dash");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("characterGap");
    QTest::addColumn<double>("wordGap");
    QTest::addColumn<double>("keyedWpm");

    KeyedHand textbook;
    textbook.wpm = 15;
    QTest::newRow("the textbook at the speed set")
        << textbook << 15.0 << 1.0 << 3.0 << 3.0 << 3.0 << 7.0 << 15.0;
    // Faster than set: every length is two thirds of a unit of the speed set.
    QTest::newRow("the textbook, faster than set")
        << textbook << 10.0 << 0.667 << 2.0 << 3.0 << 2.0 << 4.667 << 15.0;
    KeyedHand fist = textbook;
    fist.dash = 3.5;
    fist.characterGap = 2.5;
    // What the long dashes of PARIS add, its short character gaps take away again.
    QTest::newRow("long dashes and short character gaps")
        << fist << 15.0 << 1.0 << 3.5 << 3.5 << 2.5 << 7.0 << 15.0;
}

void KeyingFiguresTest::theFiguresOfAKeyedWordAreInUnitsOfTheSpeedSet() {
    QFETCH(KeyedHand, hand);
    QFETCH(double, setWpm);
    QFETCH(double, dot);
    QFETCH(double, dash);
    QFETCH(double, ratio);
    QFETCH(double, characterGap);
    QFETCH(double, wordGap);
    QFETCH(double, keyedWpm);

    AdaptiveKeyDecoder decoder(textbookSeed(hand.wpm));
    keyText(decoder, QStringLiteral("PARIS PARIS"), hand);
    decoder.silence(10.0);
    const std::vector<AdaptiveKeyDecoder::Word> words = decoder.takeCompletedWords();
    QCOMPARE(words.size(), size_t(2));
    QCOMPARE(words.back().text, QStringLiteral("PARIS"));

    const KeyingFigures figures = KeyingFigures::of(words.back(), 1.2 / setWpm);
    const QString seen = figures.line();
    QVERIFY2(near(figures.dot, dot), qPrintable(seen));
    QVERIFY2(near(figures.dash, dash), qPrintable(seen));
    QVERIFY2(near(figures.dashToDot(), ratio), qPrintable(seen));
    QVERIFY2(near(figures.elementGap, dot), qPrintable(seen));
    QVERIFY2(near(figures.characterGap, characterGap), qPrintable(seen));
    QVERIFY2(near(figures.wordGap, wordGap), qPrintable(seen));
    QVERIFY2(std::abs(figures.keyedWpm - keyedWpm) < 0.1, qPrintable(seen));
    // The first word followed no other: it has no word gap.
    QVERIFY(!KeyingFigures::of(words.front(), 1.2 / setWpm).wordGap);
}

void KeyingFiguresTest::aWordWithoutDashesOrGapsLeavesThoseFiguresOut() {
    AdaptiveKeyDecoder decoder(textbookSeed(15));
    KeyedHand hand;
    keyText(decoder, QStringLiteral("E"), hand);
    decoder.silence(10.0);
    const std::vector<AdaptiveKeyDecoder::Word> words = decoder.takeCompletedWords();
    QCOMPARE(words.size(), size_t(1));

    const KeyingFigures figures = KeyingFigures::of(words.front(), 1.2 / 15);
    QVERIFY(near(figures.dot, 1.0));
    QVERIFY(!figures.dash && !figures.dashToDot() && !figures.elementGap && !figures.characterGap &&
            !figures.wordGap);
    QCOMPARE(figures.line(),
             QStringLiteral("dot 1.0, dash - units (- : 1); gaps - / - / - units; keyed at 15 WPM"));
}

QTEST_GUILESS_MAIN(KeyingFiguresTest)
#include "KeyingFiguresTest.moc"
