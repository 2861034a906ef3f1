/*
 * Keys texts into an AdaptiveKeyDecoder with hands of known timing and checks that the estimates
 * it exposes settle on the lengths of the hand that keyed last. The phases of a row run through
 * one decoder, each starting after the gap that keyText returned for the one before, so a change
 * of hand falls between two words. The two tests of boundaries use a KeyingEstimates built
 * straight from a seed, with no keying at all. Lengths are in seconds, from a unit of 1.2 / wpm.
 */
#include "keying/KeyingEstimates.h"

#include "KeyedHand.h"
#include "keying/AdaptiveKeyDecoder.h"

#include <QtTest>

namespace {

// A stretch of keying: a text keyed with one hand.
struct Phase {
    QString text;
    KeyedHand hand;
};
using Phases = QList<Phase>;

KeyedHand at(double wpm) {
    KeyedHand hand;
    hand.wpm = wpm;
    return hand;
}

// The tolerance is relative, so one figure serves dots and word gaps alike: 0.10 around a truth of
// 0.08 s accepts 0.072 to 0.088 s. The truth must not be zero.
bool near(double estimate, double truth, double tolerance) {
    return std::abs(estimate / truth - 1.0) <= tolerance;
}

QString describe(const KeyingEstimates& estimates, const KeyedHand& hand) {
    const double unit = hand.unit();
    return QStringLiteral("dot %1 (%2), dash %3 (%4), element gap %5 (%6), character gap %7 (%8)")
        .arg(estimates.dot())
        .arg(unit)
        .arg(estimates.dash())
        .arg(hand.dash * unit)
        .arg(estimates.elementGap())
        .arg(hand.elementGap * unit)
        .arg(estimates.characterGap())
        .arg(hand.characterGap * unit);
}

} // namespace

// QFETCH takes a column's value by its metatype. The macro specialises a Qt template, so it stands
// outside the unnamed namespace that holds the type.
Q_DECLARE_METATYPE(Phases)

class KeyingEstimatesTest : public QObject {
    Q_OBJECT

private slots:
    void theEstimatesFollowTheHandThatKeys_data();
    void theEstimatesFollowTheHandThatKeys();
    void aPressIsClassedByTheBoundaryBetweenTheEstimatedDotAndDash();
    void theGapBoundariesLieBetweenTheEstimatedGaps();
    void aNewSeedStartsTheEstimatesAgainAndTheSameSeedKeepsThem();
};

void KeyingEstimatesTest::theEstimatesFollowTheHandThatKeys_data() {
    QTest::addColumn<Phases>("phases");
    QTest::addColumn<double>("tolerance");

    const QString paris = QStringLiteral("PARIS PARIS PARIS");
    QTest::newRow("steady at the calibrated speed") << Phases{{paris, at(15)}} << 0.03;
    // A few characters at the new speed are enough for every estimate to follow.
    QTest::newRow("speeding up from 15 to 22 wpm")
        << Phases{{paris, at(15)}, {QStringLiteral("FOX JUMPS"), at(22)}} << 0.10;
    // The first dot at 10 wpm lasts 0.12 s, between the 0.08 s dot and the 0.24 s dash learnt at
    // 15 wpm, and must still be read as a dot for the estimates to move the right way.
    QTest::newRow("slowing down from 15 to 10 wpm")
        << Phases{{paris, at(15)}, {QStringLiteral("FOX JUMPS"), at(10)}} << 0.10;

    KeyedHand fist = at(15);
    // In seconds the dash is 0.32 and the character gap 0.20, while the seed has 0.24 for both.
    // Neither seed value is within 10 percent, so the two estimates must part in opposite
    // directions.
    fist.dash = 4.0;
    fist.characterGap = 2.5;
    QTest::newRow("long dashes and short character gaps")
        << Phases{{QStringLiteral("THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG 0123456789 "
                                  "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG"),
                   fist}}
        << 0.10;

    KeyedHand stray = at(15);
    // The T is one press of 0.8 s against a usual dash of 0.24 s. Afterwards the dash may be off
    // by at most 0.0096 s.
    stray.dash = 10.0;
    QTest::newRow("a single outlier press")
        << Phases{{paris, at(15)}, {QStringLiteral("T"), stray}, {QStringLiteral("PARIS PARIS"), at(15)}}
        << 0.04;
}

void KeyingEstimatesTest::theEstimatesFollowTheHandThatKeys() {
    QFETCH(Phases, phases);
    QFETCH(double, tolerance);

    AdaptiveKeyDecoder decoder(textbookSeed(15));
    std::optional<double> gap;
    QStringList keyed;
    for (const Phase& phase : phases) {
        gap = keyText(decoder, phase.text, phase.hand, gap);
        keyed << phase.text;
    }
    // Ten seconds outlast the longest word gap keyed here, 0.84 s at 10 wpm, so the last word is
    // over before the text is read.
    decoder.silence(10.0);

    // Checked before the estimates, because a press read as the wrong element would also feed the
    // wrong estimate. The phases join with a space since keyText leaves a word gap after each.
    QCOMPARE(decoder.text(), keyed.join(QLatin1Char(' ')));
    const KeyingEstimates& estimates = decoder.estimates();
    const KeyedHand& hand = phases.last().hand;
    const double unit = hand.unit();
    const QString seen = describe(estimates, hand);
    QVERIFY2(near(estimates.dot(), unit, tolerance), qPrintable(seen));
    QVERIFY2(near(estimates.dash(), hand.dash * unit, tolerance), qPrintable(seen));
    QVERIFY2(near(estimates.elementGap(), hand.elementGap * unit, tolerance), qPrintable(seen));
    QVERIFY2(near(estimates.characterGap(), hand.characterGap * unit, tolerance), qPrintable(seen));
}

void KeyingEstimatesTest::aPressIsClassedByTheBoundaryBetweenTheEstimatedDotAndDash() {
    const KeyingEstimates estimates(textbookSeed(10));
    using Press = KeyingEstimates::Press;
    // Presses of any length below the dot are dots, and of any length above the dash dashes.
    QCOMPARE(estimates.classifyPress(0.0), Press::Dot);
    QCOMPARE(estimates.classifyPress(0.12), Press::Dot);
    // The dot is 0.12 s and the dash 0.36 s. With 0.18 and 0.26 as the nearest lengths tried, the
    // boundary may be their midpoint, 0.24, or their geometric mean, about 0.208.
    QCOMPARE(estimates.classifyPress(0.18), Press::Dot);
    QCOMPARE(estimates.classifyPress(0.26), Press::Dash);
    QCOMPARE(estimates.classifyPress(0.36), Press::Dash);
    QCOMPARE(estimates.classifyPress(5.0), Press::Dash);
}

void KeyingEstimatesTest::theGapBoundariesLieBetweenTheEstimatedGaps() {
    const KeyingEstimates estimates(textbookSeed(10));
    using Gap = KeyingEstimates::Gap;
    const double character = estimates.characterBoundary();
    const double word = estimates.wordBoundary();
    QVERIFY2(character > 0.12 && character < 0.36, qPrintable(QString::number(character)));
    QVERIFY2(word > 0.36 && word < 0.84, qPrintable(QString::number(word)));
    // Five percent to either side is tried and not the boundary itself, so the class of a gap
    // exactly on it stays open.
    QCOMPARE(estimates.classifyGap(character * 0.95), Gap::Element);
    QCOMPARE(estimates.classifyGap(character * 1.05), Gap::Character);
    QCOMPARE(estimates.classifyGap(word * 0.95), Gap::Character);
    QCOMPARE(estimates.classifyGap(word * 1.05), Gap::Word);
    QCOMPARE(estimates.classifyGap(30.0), Gap::Word);
}

void KeyingEstimatesTest::aNewSeedStartsTheEstimatesAgainAndTheSameSeedKeepsThem() {
    AdaptiveKeyDecoder decoder(textbookSeed(15));
    keyText(decoder, QStringLiteral("PARIS PARIS"), at(20));
    decoder.silence(10.0);
    const double followed = decoder.estimates().dot();
    // The seed's own dot of 0.08 s is a third longer than the 0.06 s keyed, so this fails if the
    // estimates have not moved.
    QVERIFY(near(followed, 1.2 / 20, 0.10));

    // The seed is a new object with equal values, so follow must compare values: what was learnt
    // stays, and only the different seed below replaces it.
    decoder.follow(textbookSeed(15));
    QCOMPARE(decoder.estimates().dot(), followed);
    decoder.follow(textbookSeed(10));
    QCOMPARE(decoder.estimates().dot(), 0.12);
    QCOMPARE(decoder.estimates().characterGap(), 0.36);
}

QTEST_GUILESS_MAIN(KeyingEstimatesTest)
#include "KeyingEstimatesTest.moc"
