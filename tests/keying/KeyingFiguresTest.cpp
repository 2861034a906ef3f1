/*
 * Keys short texts through AdaptiveKeyDecoder with a KeyedHand and checks the figures and
 * timelines computed from the decoded words. The tests share one order of calls: press the key,
 * let a silence of 10 s end the last word, take the completed words, then hand them to
 * KeyingFigures or WordTimeline with the length of a unit in seconds. That length is 1.2 divided
 * by the speed, so 15 WPM gives 0.08 s. No state passes between tests, as each builds its own
 * decoder.
 */
#include "keying/KeyingFigures.h"

#include "KeyedHand.h"
#include "keying/AdaptiveKeyDecoder.h"
#include "keying/WordTimeline.h"

#include <QtTest>

Q_DECLARE_METATYPE(KeyedHand)

namespace {

// An empty figure is never near, so a missing value fails the check. The margin of 0.05 leaves
// room for the rounded rows: 0.667 stands for 0.08 / 0.12.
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
    void theFiguresOfAMessageCountEveryElementOfItsWordsAlike();
    void aKeyedWordIsLaidOutElementForElementBesideTheBook();
};

// The columns after setWpm are the expected figures in units of the speed set, except ratio, which
// is dash over dot and so the same at any speed, and keyedWpm.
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
    // PARIS has four dashes and four character gaps: half a unit more on each dash adds 2 units,
    // half a unit less on each gap takes 2 away.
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

    // The decoder is seeded with the hand's own speed, not the speed set. setWpm enters only where
    // the figures are computed, so it cannot change how the text is decoded.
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
    // Each row keeps the hand's element gap at one dot, so the expected dot serves here too.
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

    // A lone E is one dot of 0.08 s. It gives a dot and a speed but nothing to measure a dash or a
    // gap from, and line() writes "-" for each figure left out.
    const KeyingFigures figures = KeyingFigures::of(words.front(), 1.2 / 15);
    QVERIFY(near(figures.dot, 1.0));
    QVERIFY(!figures.dash && !figures.dashToDot() && !figures.elementGap && !figures.characterGap &&
            !figures.wordGap);
    QCOMPARE(figures.line(),
             QStringLiteral("dot 1.0, dash - units (- : 1); between elements -, between letters -, "
                            "between words - units; keyed at 15 WPM"));
}

void KeyingFiguresTest::theFiguresOfAMessageCountEveryElementOfItsWordsAlike() {
    const double unit = 1.2 / 15;
    AdaptiveKeyDecoder decoder(textbookSeed(15));
    KeyedHand hand;
    // TT keyed with dashes of 3 units, then EE with dots of 1 unit, after a word gap of 9.
    keyText(decoder, QStringLiteral("TT"), hand);
    // keyText keeps its gap only within one call, so the 9 units, 0.72 s, are handed over here.
    // Without them this press would be keyed as the first of all.
    keyText(decoder, QStringLiteral("EE"), hand, 9.0 * unit);
    decoder.silence(10.0);
    const std::vector<AdaptiveKeyDecoder::Word> words = decoder.takeCompletedWords();
    QCOMPARE(words.size(), size_t(2));

    const std::optional<KeyingFigures> message = KeyingFigures::of(words, unit);
    QVERIFY(message);
    const QString seen = message->line();
    // Neither word alone has both a dot and a dash; the message has.
    QVERIFY2(near(message->dot, 1.0) && near(message->dash, 3.0) && near(message->dashToDot(), 3.0),
             qPrintable(seen));
    QVERIFY2(!message->elementGap && near(message->characterGap, 3.0), qPrintable(seen));
    QVERIFY2(near(message->wordGap, 9.0), qPrintable(seen));
    // A word gap of 9 units instead of the book's 7 must not lower the keyed speed.
    QVERIFY2(std::abs(message->keyedWpm - 15.0) < 0.1, qPrintable(seen));
    // Each gap is named, the missing one too.
    QCOMPARE(seen, QStringLiteral("dot 1.0, dash 3.0 units (3.0 : 1); between elements -, between letters "
                                  "3.0, between words 9.0 units; keyed at 15 WPM"));
    // No words give no figures at all, rather than a set of empty ones.
    QVERIFY(!KeyingFigures::of(std::vector<AdaptiveKeyDecoder::Word>{}, unit));
}

void KeyingFiguresTest::aKeyedWordIsLaidOutElementForElementBesideTheBook() {
    const double unit = 1.2 / 15;
    AdaptiveKeyDecoder decoder(textbookSeed(15));
    // A of a dot held 1.5 units and a dash of 3.5, then N of a dash and a dot after 2.5 units.
    decoder.press(1.5 * unit, std::nullopt);
    decoder.press(3.5 * unit, 1.0 * unit);
    decoder.press(3.0 * unit, 2.5 * unit);
    decoder.press(1.0 * unit, 1.2 * unit);
    decoder.silence(10.0);
    const std::vector<AdaptiveKeyDecoder::Word> words = decoder.takeCompletedWords();
    QCOMPARE(words.size(), size_t(1));
    QCOMPARE(words.front().text, QStringLiteral("AN"));

    const KeyedWordTiming timing = WordTimeline::of(words.front(), unit);
    QCOMPARE(timing.word, QStringLiteral("AN"));
    // Presses and gaps take turns, beginning and ending with a press: the even places are the four
    // presses, and place 3 is the gap between A and N, where the book has 3 units. These lists are
    // in units and the timing is in seconds, so 1.5 is compared as 0.12 s.
    const QList<double> keyedUnits{1.5, 1.0, 3.5, 2.5, 3.0, 1.2, 1.0};
    const QList<double> bookUnits{1.0, 1.0, 3.0, 3.0, 3.0, 1.0, 1.0};
    QCOMPARE(timing.keyed.size(), keyedUnits.size());
    QCOMPARE(timing.ideal.size(), bookUnits.size());
    for (qsizetype i = 0; i < keyedUnits.size(); ++i) {
        QVERIFY2(std::abs(timing.keyed.at(i) - keyedUnits.at(i) * unit) < 1e-9,
                 qPrintable(QString::number(i)));
        QVERIFY2(std::abs(timing.ideal.at(i) - bookUnits.at(i) * unit) < 1e-9,
                 qPrintable(QString::number(i)));
    }
    QCOMPARE(KeyedWordTiming::pressesIn(timing.keyed), 4);
    QCOMPARE(timing.figures, KeyingFigures::of(words.front(), unit).line());
}

QTEST_GUILESS_MAIN(KeyingFiguresTest)
#include "KeyingFiguresTest.moc"
