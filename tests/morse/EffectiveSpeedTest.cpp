/*
 * Checks the speed a reader really gets once the gaps between characters and words are stretched,
 * in two independent ways. One test compares it with unit counts worked out by hand for the word
 * PARIS; another derives it from the token durations that MorseCharacter gives for encoded text.
 * The second way sets timing shared by the whole process, so the timing is put back after each
 * run.
 */
#include "morse/EffectiveSpeed.h"

#include "morse/MorseCharacter.h"
#include "morse/MorseEncoder.h"

#include <QTest>

class EffectiveSpeedTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void effectiveSpeedCountsTheStretchedGaps_data();
    void effectiveSpeedCountsTheStretchedGaps();
    void effectiveSpeedMatchesTheFlashedWordLength_data();
    void effectiveSpeedMatchesTheFlashedWordLength();
    void speedOfZeroOrBelowGivesNoEffectiveSpeed_data();
    void speedOfZeroOrBelowGivesNoEffectiveSpeed();
};

// Qt Test calls this after every data row, even one that failed, so a stretched timing can't leak
// into the next row.
void EffectiveSpeedTest::cleanup() {
    MorseCharacter::restoreInitialTiming();
}

void EffectiveSpeedTest::effectiveSpeedCountsTheStretchedGaps_data() {
    QTest::addColumn<int>("wpm");
    QTest::addColumn<double>("characterSpace");
    QTest::addColumn<double>("wordSpace");
    QTest::addColumn<double>("expectedUnits");
    QTest::addColumn<QString>("expectedText");

    // PARIS: 31 units of elements and element gaps, four character gaps inside the word, and a
    // character gap, the word gap and a character gap before the next word.
    QTest::newRow("unstretched: the 13-unit word gap")
        << 15 << 1.0 << 1.0 << 56.0 << "15 WPM characters, 13.4 WPM effective";
    // Only the 7-unit word gap doubles: 31 + 6 × 3 + 14 = 63 units, and 15 × 50 / 63 gives 11.9.
    QTest::newRow("word spacing doubled")
        << 15 << 1.0 << 2.0 << 63.0 << "15 WPM characters, 11.9 WPM effective";
    // All six character gaps stretch, including the two beside the word gap: 31 + 6 × 4.5 + 7 = 65
    // units.
    QTest::newRow("character spacing one and a half")
        << 10 << 1.5 << 1.0 << 65.0 << "10 WPM characters, 7.7 WPM effective";
    QTest::newRow("both stretched") << 20 << 2.0 << 3.0 << 88.0 << "20 WPM characters, 11.4 WPM effective";
}

void EffectiveSpeedTest::effectiveSpeedCountsTheStretchedGaps() {
    QFETCH(int, wpm);
    QFETCH(double, characterSpace);
    QFETCH(double, wordSpace);
    QFETCH(double, expectedUnits);
    QFETCH(QString, expectedText);

    QCOMPARE(EffectiveSpeed::unitsPerWord(characterSpace, wordSpace), expectedUnits);
    QCOMPARE(EffectiveSpeed::wordsPerMinute(wpm, characterSpace, wordSpace), wpm * 50.0 / expectedUnits);
    QCOMPARE(EffectiveSpeed::describe(wpm, characterSpace, wordSpace), expectedText);
}

void EffectiveSpeedTest::effectiveSpeedMatchesTheFlashedWordLength_data() {
    QTest::addColumn<int>("wpm");
    QTest::addColumn<float>("characterSpace");
    QTest::addColumn<float>("wordSpace");

    // The f suffixes matter: Qt Test asserts that each value has exactly its column's type.
    QTest::newRow("10 WPM unstretched") << 10 << 1.0f << 1.0f;
    QTest::newRow("15 WPM, wide word gaps") << 15 << 1.0f << 2.0f;
    QTest::newRow("25 WPM, both stretched") << 25 << 2.5f << 1.5f;
}

// The seconds the flash player holds a second word of running text, from its own durations.
void EffectiveSpeedTest::effectiveSpeedMatchesTheFlashedWordLength() {
    QFETCH(int, wpm);
    QFETCH(float, characterSpace);
    QFETCH(float, wordSpace);

    MorseCharacter::setUnit(wpm);
    MorseCharacter::setCharacterSpace(characterSpace);
    MorseCharacter::setWordSpace(wordSpace);
    const auto seconds = [](const QString& text) {
        double total = 0.0;
        for (const QString& token : MorseEncoder::encode(text))
            total += MorseCharacter::getUnitTime(token);
        return total;
    };
    // Subtracting two words from three cancels whatever is special at the ends of the text,
    // leaving one word with one full word gap.
    const double secondsPerWord =
        seconds(QStringLiteral("PARIS PARIS PARIS")) - seconds(QStringLiteral("PARIS PARIS"));

    const double effective = EffectiveSpeed::wordsPerMinute(wpm, characterSpace, wordSpace);
    QVERIFY2(qAbs(effective - 60.0 / secondsPerWord) < 1e-4,
             qPrintable(QStringLiteral("%1 against %2").arg(effective).arg(60.0 / secondsPerWord)));
}

void EffectiveSpeedTest::speedOfZeroOrBelowGivesNoEffectiveSpeed_data() {
    QTest::addColumn<int>("wpm");
    QTest::newRow("zero") << 0;
    // Plain scaling by 50 / 56 would give about -4.5 here, so this row shows that negative speeds
    // are caught; zero would come out as 0 anyway.
    QTest::newRow("negative") << -5;
}

void EffectiveSpeedTest::speedOfZeroOrBelowGivesNoEffectiveSpeed() {
    QFETCH(int, wpm);
    QCOMPARE(EffectiveSpeed::wordsPerMinute(wpm, 1.0, 1.0), 0.0);
}

QTEST_APPLESS_MAIN(EffectiveSpeedTest)
#include "EffectiveSpeedTest.moc"
