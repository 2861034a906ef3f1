/*
 * Checks the timing rules behind sending and keying in MorseCharacter: how long a token lasts at a
 * given speed and spacing, and whether a key press counts as dot or dash. The timing values are
 * static and shared by all tests, so a snapshot is taken once at the start and init puts the
 * initial values back before each test or data row. The tests then write through the setters and
 * read durations, codes or the fields themselves.
 */
#include "morse/MorseCharacter.h"

#include <QRegularExpression>
#include <QTest>
#include <climits>

class SignalTimingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void timingStartsAtTenWordsPerMinute();
    void restoringPutsBackEveryTimingValue();
    void tokenDurationsFollowSpeedAndSpacing_data();
    void tokenDurationsFollowSpeedAndSpacing();
    void durationsFollowTheLatestSpeed();
    void speedOfZeroOrBelowKeepsTheUnitAndWarns_data();
    void speedOfZeroOrBelowKeepsTheUnitAndWarns();
    void pressIsADotUpToTheLongerOfTheToleranceAndTheMidpoint_data();
    void pressIsADotUpToTheLongerOfTheToleranceAndTheMidpoint();
    void calibrationWithoutToleranceStillTakesPressesUpToTheMidpointAsDots();

private:
    // compareTiming and the brace-initialised expectations rely on this member order; a swap
    // between two floats would still compile.
    struct Timing {
        float unit, characterSpace, wordSpace;
        int tcDelay;
        float userDot, userDash, userOff;
    };
    static Timing currentTiming();
    static void compareTiming(const Timing& actual, const Timing& expected);

    Timing m_timingAtStart{};
};

// Reads the static fields directly, so the snapshot does not depend on any getter.
SignalTimingTest::Timing SignalTimingTest::currentTiming() {
    return {MorseCharacter::_unit,           MorseCharacter::_characterSpaceDelay,
            MorseCharacter::_wordSpaceDelay, MorseCharacter::_tcDelay,
            MorseCharacter::_userDot,        MorseCharacter::_userDash,
            MorseCharacter::_userOff};
}

// QCOMPARE allows floats a small relative difference, so 1.2 / 25 may differ from 0.048f in the
// last bit. Against an expected 0.0 only zero passes. On a mismatch it returns from this helper
// alone: the test is marked as failed, but the caller carries on.
void SignalTimingTest::compareTiming(const Timing& actual, const Timing& expected) {
    QCOMPARE(actual.unit, expected.unit);
    QCOMPARE(actual.characterSpace, expected.characterSpace);
    QCOMPARE(actual.wordSpace, expected.wordSpace);
    QCOMPARE(actual.tcDelay, expected.tcDelay);
    QCOMPARE(actual.userDot, expected.userDot);
    QCOMPARE(actual.userDash, expected.userDash);
    QCOMPARE(actual.userOff, expected.userOff);
}

// Taken before any test writes a value, so the program's own starting point can be checked.
void SignalTimingTest::initTestCase() {
    m_timingAtStart = currentTiming();
}

// QTest calls this before each test function and each data row, but after initTestCase, so the
// snapshot is not affected by the restore.
void SignalTimingTest::init() {
    MorseCharacter::restoreInitialTiming();
}

void SignalTimingTest::timingStartsAtTenWordsPerMinute() {
    // The unit is 1.2 s divided by the words per minute, so 0.12 s means 10 wpm.
    compareTiming(m_timingAtStart, {0.12f, 1.0f, 1.0f, 8, 0.35f, 0.65f, 0.0f});
}

void SignalTimingTest::restoringPutsBackEveryTimingValue() {
    // Every value set here differs from its starting value, so a field left out of the restore
    // would show up in the last comparison. At 25 wpm the unit is 1.2 / 25 = 0.048 s.
    MorseCharacter::setUnit(25);
    MorseCharacter::setCharacterSpace(2.5f);
    MorseCharacter::setWordSpace(3.0f);
    MorseCharacter::setTCDelay(3);
    MorseCharacter::adjustUserInput(0.2f, 0.5f, 0.05f);
    QCOMPARE(MorseCharacter::getTCDelay(), 3);
    compareTiming(currentTiming(), {0.048f, 2.5f, 3.0f, 3, 0.2f, 0.5f, 0.05f});

    MorseCharacter::restoreInitialTiming();

    compareTiming(currentTiming(), m_timingAtStart);
}

void SignalTimingTest::tokenDurationsFollowSpeedAndSpacing_data() {
    QTest::addColumn<int>("wpm");
    QTest::addColumn<float>("characterSpace");
    QTest::addColumn<float>("wordSpace");
    QTest::addColumn<QString>("token");
    QTest::addColumn<float>("seconds");

    // With a unit of 0.12 s, dot and flash space last one unit, dash and character space three
    // (0.36 s) and the word space seven (0.84 s).
    const QList<std::tuple<const char*, QString, float>> atTen = {
        {"10 wpm dot", "dot", 0.12f},
        {"10 wpm dash", "dash", 0.36f},
        {"10 wpm flash space", "flash_space", 0.12f},
        {"10 wpm character space", "character_space", 0.36f},
        {"10 wpm word space", "word_space", 0.84f},
    };
    for (const auto& [name, token, seconds] : atTen)
        QTest::newRow(name) << 10 << 1.0f << 1.0f << token << seconds;

    // Doubling the speed and both factors leaves the gaps between characters and words as they were.
    const QList<std::tuple<const char*, QString, float>> atTwentyStretched = {
        {"20 wpm stretched dot", "dot", 0.06f},
        {"20 wpm stretched dash", "dash", 0.18f},
        {"20 wpm stretched flash space", "flash_space", 0.06f},
        {"20 wpm stretched character space", "character_space", 0.36f},
        {"20 wpm stretched word space", "word_space", 0.84f},
    };
    // The unit is now 0.06 s: a character space is 3 x 0.06 x 2 = 0.36 s and a word space 7 x 0.06
    // x 2 = 0.84 s, while dot, dash and flash space ignore the factors and are halved.
    for (const auto& [name, token, seconds] : atTwentyStretched)
        QTest::newRow(name) << 20 << 2.0f << 2.0f << token << seconds;

    QTest::newRow("5 wpm dot") << 5 << 1.0f << 1.0f << "dot" << 0.24f;
    // Only the character factor is 2: 3 x 0.12 x 2 = 0.72 s, and the word space in the next row
    // stays at 0.84 s.
    QTest::newRow("factors apply to their own gap only: character")
        << 10 << 2.0f << 1.0f << "character_space" << 0.72f;
    QTest::newRow("factors apply to their own gap only: word") << 10 << 2.0f << 1.0f << "word_space" << 0.84f;
    // Token names are matched without regard to case.
    QTest::newRow("uppercase token") << 10 << 1.0f << 1.0f << "DASH" << 0.36f;
    QTest::newRow("mixed-case token") << 10 << 1.0f << 1.0f << "Word_Space" << 0.84f;
    // An unknown name yields a duration of zero, with no warning expected; the empty name behaves
    // the same.
    QTest::newRow("not a token") << 10 << 1.0f << 1.0f << "space" << 0.0f;
    QTest::newRow("empty token") << 10 << 1.0f << 1.0f << "" << 0.0f;
}

void SignalTimingTest::tokenDurationsFollowSpeedAndSpacing() {
    QFETCH(int, wpm);
    QFETCH(float, characterSpace);
    QFETCH(float, wordSpace);
    QFETCH(QString, token);
    QFETCH(float, seconds);

    MorseCharacter::setUnit(wpm);
    MorseCharacter::setCharacterSpace(characterSpace);
    MorseCharacter::setWordSpace(wordSpace);

    QCOMPARE(MorseCharacter::getUnitTime(token), seconds);
}

// The flash player asks for each duration when it reaches the token, so a speed change made
// in the middle of a message has to show up in the very next answer.
void SignalTimingTest::durationsFollowTheLatestSpeed() {
    MorseCharacter::setUnit(10);
    QCOMPARE(MorseCharacter::getUnitTime("dash"), 0.36f);
    MorseCharacter::setUnit(20);
    QCOMPARE(MorseCharacter::getUnitTime("dash"), 0.18f);
}

void SignalTimingTest::speedOfZeroOrBelowKeepsTheUnitAndWarns_data() {
    QTest::addColumn<int>("wpm");
    QTest::newRow("zero") << 0;
    QTest::newRow("minus one") << -1;
    // The far end of the int range, a value that has no positive counterpart.
    QTest::newRow("most negative") << INT_MIN;
}

void SignalTimingTest::speedOfZeroOrBelowKeepsTheUnitAndWarns() {
    QFETCH(int, wpm);
    // Sets a unit of 0.06 s, not the initial 0.12 s, so that keeping the current unit can be told
    // from falling back to the default.
    MorseCharacter::setUnit(20);

    // Has to be announced before the call. The test fails if no warning naming setUnit and the
    // rejected number arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("setUnit.*%1").arg(wpm)));
    MorseCharacter::setUnit(wpm);

    QCOMPARE(MorseCharacter::_unit, 0.06f);
    QCOMPARE(MorseCharacter::getUnitTime("dot"), 0.06f);
}

void SignalTimingTest::pressIsADotUpToTheLongerOfTheToleranceAndTheMidpoint_data() {
    QTest::addColumn<float>("userDot");
    QTest::addColumn<float>("userDash");
    QTest::addColumn<float>("tolerance");
    QTest::addColumn<float>("held");
    QTest::addColumn<QString>("expected");

    // The defaults: dot + tolerance is 0.23 s, the midpoint 0.24 s.
    QTest::newRow("short end of a wide window") << 0.12f << 0.36f << 0.11f << 0.02f << "dot";
    QTest::newRow("long end of a wide window") << 0.12f << 0.36f << 0.11f << 0.22f << "dot";
    // Dot minus tolerance is 0.12 - 0.11 = 0.01 s. A press of 0.005 s is below that and still a
    // dot, so there is no lower limit.
    QTest::newRow("shorter than the window") << 0.12f << 0.36f << 0.11f << 0.005f << "dot";
    QTest::newRow("press and release in one frame") << 0.12f << 0.36f << 0.11f << 0.0f << "dot";
    QTest::newRow("longer than the window") << 0.12f << 0.36f << 0.11f << 0.25f << "dash";
    // Powers of two make the bounds exact in single precision. Here the midpoint (1.0) is the
    // longer bound; dot + tolerance is 0.75.
    QTest::newRow("lower bound is inside") << 0.5f << 1.5f << 0.25f << 0.25f << "dot";
    QTest::newRow("upper bound is inside") << 0.5f << 1.5f << 0.25f << 0.75f << "dot";
    QTest::newRow("just below the lower bound") << 0.5f << 1.5f << 0.25f << 0.2499f << "dot";
    // Beyond dot + tolerance (0.75) but within the midpoint (1.0): the longer bound decides.
    QTest::newRow("past the tolerance, short of the midpoint") << 0.5f << 1.5f << 0.25f << 0.7501f << "dot";
    QTest::newRow("at the midpoint") << 0.5f << 1.5f << 0.25f << 1.0f << "dot";
    QTest::newRow("just past the midpoint") << 0.5f << 1.5f << 0.25f << 1.0001f << "dash";
    // A wide tolerance reaches beyond the midpoint (0.75) and rules instead.
    QTest::newRow("wide tolerance: past the midpoint") << 0.5f << 1.0f << 0.5f << 0.9f << "dot";
    // 0.5 + 0.5 = 1.0 s is the bound here, and the bound itself still belongs to the dot.
    QTest::newRow("wide tolerance: at its end") << 0.5f << 1.0f << 0.5f << 1.0f << "dot";
    QTest::newRow("wide tolerance: just past its end") << 0.5f << 1.0f << 0.5f << 1.0001f << "dash";
    // A dash calibrated shorter than the dot pulls the midpoint below the window, which then rules.
    QTest::newRow("dash below the dot: press at the dash") << 0.3f << 0.1f << 0.05f << 0.1f << "dot";
    // Midpoint (0.3 + 0.1) / 2 = 0.2 s, dot + tolerance 0.35 s. So 0.1 and 0.3 are both dots, and
    // 0.36 is the first of these presses to be a dash.
    QTest::newRow("dash below the dot: press at the dot") << 0.3f << 0.1f << 0.05f << 0.3f << "dot";
    QTest::newRow("dash below the dot: past the window") << 0.3f << 0.1f << 0.05f << 0.36f << "dash";
}

void SignalTimingTest::pressIsADotUpToTheLongerOfTheToleranceAndTheMidpoint() {
    QFETCH(float, userDot);
    QFETCH(float, userDash);
    QFETCH(float, tolerance);
    QFETCH(float, held);
    QFETCH(QString, expected);

    MorseCharacter::adjustUserInput(userDot, userDash, tolerance);

    QCOMPARE(MorseCharacter::getUserCode(held), expected);
}

// Three equal calibration presses leave no tolerance; calibrating without one also clears one
// set earlier. The midpoint between dot and dash then decides alone.
void SignalTimingTest::calibrationWithoutToleranceStillTakesPressesUpToTheMidpointAsDots() {
    // Sets a tolerance first so that there is one to clear.
    MorseCharacter::adjustUserInput(0.125f, 0.375f, 0.11f);
    MorseCharacter::adjustUserInput(0.125f, 0.375f);

    // The field has to be checked itself: a leftover 0.11 would put dot + tolerance at 0.235 s,
    // short of the midpoint of 0.25 s, and the presses below would give the same answers.
    QCOMPARE(MorseCharacter::_userOff, 0.0f);
    // This press and the next lie just either side of the calibrated dot of 0.125 s; without a
    // tolerance neither may turn into a dash.
    QCOMPARE(MorseCharacter::getUserCode(0.1201f), QStringLiteral("dot"));
    QCOMPARE(MorseCharacter::getUserCode(0.1299f), QStringLiteral("dot"));
    // (0.125 + 0.375) / 2 = 0.25 is exact in binary, so this tests the bound itself.
    QCOMPARE(MorseCharacter::getUserCode(0.25f), QStringLiteral("dot"));
    QCOMPARE(MorseCharacter::getUserCode(0.2501f), QStringLiteral("dash"));
}

QTEST_APPLESS_MAIN(SignalTimingTest)
#include "SignalTimingTest.moc"
