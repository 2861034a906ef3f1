/*
 * Checks the grading of a copy as plain functions on strings, with no window and no light. A typed
 * copy is first brought into comparable form, an exercise is turned into an expectation, and one
 * of two graders compares them, by position or by alignment. The tables write the expected result
 * as the characters shown plus one mark for each, from which the helpers build the tagged text the
 * grader should return. The remaining tests cover which characters an exercise hides and how a
 * backtick then stands for them.
 */
#include "exercise/CopyGrading.h"

#include <QTest>

namespace {

// The graded copy in the check log's colour tags, written one mark per character: 'g' right,
// 'r' wrong, 's' struck through, over the characters of `shown`.
QString coloured(QStringView shown, QStringView marks) {
    // Gives each character tags of its own, and the result is compared as a whole string, so a
    // grader that put neighbours of one colour into a single tag would fail. "AXC" with the marks
    // "grg" becomes a right A, a wrong X and a right C.
    QString text;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QString character = shown.mid(i, 1).toString();
        // `marks` must be at least as long as `shown`. The strike-through tag is spelled out here,
        // while the other two come from the program's own applyTextColors(), where a mark other
        // than 'g' counts as wrong.
        if (marks.at(i) == u's')
            text += QStringLiteral("<color=struck>") + character + QStringLiteral("</color>");
        else
            text += CopyGrading::applyTextColors(marks.at(i) == u'g', character);
    }
    return text;
}

const QChar kFiller = CopyGrading::kFiller;

// Lets the tables write the filler as '#', which means that a row cannot use '#' as a character of
// its own. The text is taken by value because replace() changes it in place.
QString withFiller(QString text) {
    return text.replace(u'#', kFiller);
}

// Leaves level, mode, source and the hiding choice at the defaults of Exercise; the tests set only
// what they vary.
CopyGrading::Exercise receivedMessage(const QString& message) {
    CopyGrading::Exercise exercise;
    exercise.message = message;
    return exercise;
}

// Sets no mode or source, so the tests of hidden characters rely on the defaults of Exercise being
// a combination that hides; they verify expectation.hidden for that reason.
CopyGrading::Exercise hiddenAtLevel(int level, const QString& message) {
    CopyGrading::Exercise exercise = receivedMessage(message);
    exercise.level = level;
    exercise.hideNewCharacterChosen = true;
    return exercise;
}

// Takes the steps in the order grading needs: the copy is made comparable first, with capitals and
// single blanks, because the graders are given that form. Tests that call a grader directly pass
// copies already written that way.
CopyGrading::GradedCopy graded(const QString& typed, const CopyGrading::Exercise& exercise,
                               bool byAlignment) {
    const QString copy = CopyGrading::comparableCopy(typed);
    const CopyGrading::Expectation expectation = CopyGrading::expectationOf(exercise);
    return byAlignment ? CopyGrading::gradeByAlignment(copy, expectation)
                       : CopyGrading::gradeByPosition(copy, expectation);
}

} // namespace

class CopyGradingTest : public QObject {
    Q_OBJECT

private slots:
    void aCopyIsGradedByPositionOrByAlignmentAsChosen_data();
    void aCopyIsGradedByPositionOrByAlignmentAsChosen();
    void hiddenNewCharactersAreExpectedAsBlanks_data();
    void hiddenNewCharactersAreExpectedAsBlanks();
    void onlyTheTrainersReceivePracticeHidesNewCharactersAndOnlyWhenChosen_data();
    void onlyTheTrainersReceivePracticeHidesNewCharactersAndOnlyWhenChosen();
    void markedCharactersOfACustomTextAreExpectedAndShownHidden();
};

// The `shown` and `compared` columns differ only where a typed blank is displayed as missed but
// kept as a blank for the comparison. A string in `marks` has one letter for each character in
// `shown`.
void CopyGradingTest::aCopyIsGradedByPositionOrByAlignmentAsChosen_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byAlignment");
    QTest::addColumn<QString>("shown"); // '#' is the filler
    QTest::addColumn<QString>("marks");
    QTest::addColumn<QString>("compared");
    QTest::addColumn<float>("percent");

    QTest::newRow("an exact copy in small letters, by position") << "HELLO"
                                                                 << "hello" << false << "HELLO"
                                                                 << "ggggg"
                                                                 << "HELLO" << 100.0f;
    // The O lands on the second L and the last position stays empty, so 3 of 5 are right: 60%.
    QTest::newRow("a missed letter costs every later position by position") << "HELLO"
                                                                            << "HELO" << false << "HELO#"
                                                                            << "gggrr"
                                                                            << "HELO#" << 60.0f;
    // The filler is put in where the letter is missing and O meets O again, 4 of 5. Either L could
    // count as the missed one; the row settles on the first.
    QTest::newRow("a missed letter costs one position by alignment") << "HELLO"
                                                                     << "HELO" << true << "HE#LO"
                                                                     << "ggrgg"
                                                                     << "HE#LO" << 80.0f;
    // The struck letter adds a position to the five of the message, so five right ones out of six
    // give 83.3%.
    QTest::newRow("an extra letter is struck through by alignment") << "HELLO"
                                                                    << "HEXLLO" << true << "HEXLLO"
                                                                    << "ggsggg"
                                                                    << "HEXLLO" << float(500.0 / 6.0);
    QTest::newRow("a wrong letter is red either way, by position") << "ABC"
                                                                   << "AXC" << false << "AXC"
                                                                   << "grg"
                                                                   << "AXC" << float(200.0 / 3.0);
    // With nothing missing or added the two ways must agree: the X is a wrong letter, not an extra
    // one beside a missed one.
    QTest::newRow("a wrong letter is red either way, by alignment") << "ABC"
                                                                    << "AXC" << true << "AXC"
                                                                    << "grg"
                                                                    << "AXC" << float(200.0 / 3.0);
    // The blank stands against the B and the typed B lies beyond the end of the message, so 1 of 3
    // is right: a copy longer than the message is measured by its own length.
    QTest::newRow("a blank where none was sent shows as missed, by position") << "AB"
                                                                              << "A B" << false << "A#B"
                                                                              << "grr"
                                                                              << "A B" << float(100.0 / 3.0);
    // By alignment the compared text holds the filler as well, whereas by position, in the row
    // before, it keeps the typed blank.
    QTest::newRow("a blank typed for a missed letter shows as missed, by alignment")
        << "ABC"
        << "A C" << true << "A#C"
        << "grg"
        << "A#C" << float(200.0 / 3.0);
    // The blanks at the end are dropped altogether and do not count as extra characters.
    QTest::newRow("a run of typed blanks is one blank, by position") << "HI THERE"
                                                                     << "HI   THERE  " << false << "HI THERE"
                                                                     << "gggggggg"
                                                                     << "HI THERE" << 100.0f;
    // The message is reduced in the same way as the copy, so its double blank makes one position
    // and the total is 8.
    QTest::newRow("a run of sent blanks is one blank, by alignment") << "HI  THERE"
                                                                     << "HI THERE" << true << "HI THERE"
                                                                     << "gggggggg"
                                                                     << "HI THERE" << 100.0f;
    // A tab and a no-break space count as blanks like the ordinary one and join its run.
    QTest::newRow("a run of blank characters of any kind is one blank")
        << "HI THERE"
        << "HI \t\u00a0THERE" << false << "HI THERE"
        << "gggggggg"
        << "HI THERE" << 100.0f;
    // The copy is filled out to the length of the message, so nothing typed is two wrong
    // positions, not an empty result.
    QTest::newRow("an empty copy misses every position, by position") << "AB"
                                                                      << "" << false << "##"
                                                                      << "rr"
                                                                      << "##" << 0.0f;
    QTest::newRow("an empty copy misses every position, by alignment") << "AB"
                                                                       << "" << true << "##"
                                                                       << "rr"
                                                                       << "##" << 0.0f;
    // Nothing is left once blanks at the ends are dropped, so the result is the same as for no
    // copy at all.
    QTest::newRow("a copy of blanks alone is an empty copy") << "AB"
                                                             << "   " << false << "##"
                                                             << "rr"
                                                             << "##" << 0.0f;
    // With no positions there is nothing to divide by; the result is 0, not 100 and not an
    // undefined number.
    QTest::newRow("an empty copy of an empty message has no share") << ""
                                                                    << "" << false << ""
                                                                    << ""
                                                                    << "" << 0.0f;
}

void CopyGradingTest::aCopyIsGradedByPositionOrByAlignmentAsChosen() {
    QFETCH(QString, message);
    QFETCH(QString, typed);
    QFETCH(bool, byAlignment);
    QFETCH(QString, shown);
    QFETCH(QString, marks);
    QFETCH(QString, compared);
    QFETCH(float, percent);

    const CopyGrading::GradedCopy result = graded(typed, receivedMessage(message), byAlignment);

    // The marks, the fillers and the tags are all checked by this one comparison; the compared
    // text and the share are separate results and are checked on their own.
    QCOMPARE(result.coloured, coloured(withFiller(shown), marks));
    QCOMPARE(result.compared, withFiller(compared));
    QCOMPARE(result.percent, percent);
}

// In `displayText` a backtick replaces each hidden character; the columns `typed` and `shown` are
// the student's side, where a backtick is an answer.
void CopyGradingTest::hiddenNewCharactersAreExpectedAsBlanks_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("displayText");
    QTest::addColumn<QString>("shown"); // '#' is the filler
    QTest::addColumn<QString>("marks");
    QTest::addColumn<float>("percent");

    // M and K are both new at level 1. The second position is answered with the K itself and the
    // others with backticks, and both answers are right.
    QTest::newRow("the first level hides both of its characters, a backtick stands for each")
        << 1 << "MKM KK"
        << "`K` ``"
        << "``` ``"
        << "`K` ``"
        << "gggggg" << 100.0f;
    // At level 2 the R is hidden and the M is not, so the M has to be copied as a letter.
    QTest::newRow("a later level hides only its own new character") << 2 << "RMR"
                                                                    << "`M`"
                                                                    << "`M`"
                                                                    << "`M`"
                                                                    << "ggg" << 100.0f;
    // The backtick in the middle stands against the M, which is shown, and is wrong; the R typed
    // for a hidden R is right, which makes 2 of 3.
    QTest::newRow("a backtick where no new character was sent is wrong") << 2 << "RMR"
                                                                         << "``R"
                                                                         << "`M`"
                                                                         << "``R"
                                                                         << "grg" << float(200.0 / 3.0);
    // The blank stands against the M and is wrong, yet it is shown as a blank. In an exercise that
    // hides nothing, a blank typed for a letter is shown as the filler.
    QTest::newRow("a blank typed for a hidden character stays a blank") << 2 << "RMR"
                                                                        << "R R"
                                                                        << "`M`"
                                                                        << "R R"
                                                                        << "grg" << float(200.0 / 3.0);
    // The K inside the angle brackets stays visible although level 1 hides K elsewhere. The
    // brackets are positions too, which gives six in all.
    QTest::newRow("the letters of a procedural sign stay shown") << 1 << "M <KN>"
                                                                 << "` <KN>"
                                                                 << "` <KN>"
                                                                 << "` <KN>"
                                                                 << "gggggg" << 100.0f;
    // The missed positions show the filler and not a backtick, which would look like an answer.
    QTest::newRow("an empty copy of a hidden message misses every position") << 1 << "MK"
                                                                             << ""
                                                                             << "``"
                                                                             << "##"
                                                                             << "rr" << 0.0f;
}

void CopyGradingTest::hiddenNewCharactersAreExpectedAsBlanks() {
    QFETCH(int, level);
    QFETCH(QString, message);
    QFETCH(QString, typed);
    QFETCH(QString, displayText);
    QFETCH(QString, shown);
    QFETCH(QString, marks);
    QFETCH(float, percent);

    const CopyGrading::Exercise exercise = hiddenAtLevel(level, message);
    const CopyGrading::Expectation expectation = CopyGrading::expectationOf(exercise);
    QVERIFY(expectation.hidden);
    QCOMPARE(expectation.displayText, displayText);
    // The expected text keeps the real characters although the display hides them; this is what
    // lets a correctly typed letter count beside the backtick.
    QCOMPARE(expectation.expected, message);

    // Graded by position only, so a row's marks follow directly from its place in the message.
    const CopyGrading::GradedCopy result = graded(typed, exercise, false);
    QCOMPARE(result.coloured, coloured(withFiller(shown), marks));
    QCOMPARE(result.percent, percent);
}

// The first row meets all the conditions, and each later one changes a single condition, so a
// failing row names the condition that was not respected.
void CopyGradingTest::onlyTheTrainersReceivePracticeHidesNewCharactersAndOnlyWhenChosen_data() {
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<GameModes>("mode");
    QTest::addColumn<TrainingModes>("source");
    QTest::addColumn<bool>("hidden");

    QTest::newRow("chosen, in the trainer's receive practice")
        << true << GameModes::PRACTICE_RECV << TrainingModes::AUTO_TRAINER << true;
    QTest::newRow("not chosen") << false << GameModes::PRACTICE_RECV << TrainingModes::AUTO_TRAINER << false;
    QTest::newRow("chosen, in transmit practice")
        << true << GameModes::PRACTICE_XMIT << TrainingModes::AUTO_TRAINER << false;
    QTest::newRow("chosen, in conversation")
        << true << GameModes::CONVERSATION << TrainingModes::AUTO_TRAINER << false;
    QTest::newRow("chosen, with instructional text")
        << true << GameModes::PRACTICE_RECV << TrainingModes::INSTRUCTIONAL << false;
}

void CopyGradingTest::onlyTheTrainersReceivePracticeHidesNewCharactersAndOnlyWhenChosen() {
    QFETCH(bool, chosen);
    QFETCH(GameModes, mode);
    QFETCH(TrainingModes, source);
    QFETCH(bool, hidden);

    // The level stays at its default, which has to be one that hides both M and K for the display
    // text below to hold.
    CopyGrading::Exercise exercise = receivedMessage(QStringLiteral("MK"));
    exercise.hideNewCharacterChosen = chosen;
    exercise.mode = mode;
    exercise.source = source;

    // The question is asked directly here, and the expectation is then checked to have come to the
    // same answer.
    QCOMPARE(CopyGrading::hidesNewCharacters(exercise), hidden);
    const CopyGrading::Expectation expectation = CopyGrading::expectationOf(exercise);
    QCOMPARE(expectation.hidden, hidden);
    QCOMPARE(expectation.displayText, hidden ? QStringLiteral("``") : QStringLiteral("MK"));
    // Shown in full, the characters must be copied as sent: a backtick is no answer.
    QCOMPARE(CopyGrading::gradeByPosition(QStringLiteral("``"), expectation).percent, hidden ? 100.0f : 0.0f);
}

void CopyGradingTest::markedCharactersOfACustomTextAreExpectedAndShownHidden() {
    CopyGrading::Exercise exercise;
    exercise.source = TrainingModes::CUSTOM;
    // In a custom text a backtick marks the character after it, here B and D. The message is the
    // same text without the marks, as it is sent.
    exercise.customText = QStringLiteral("A`BC `D");
    exercise.message = QStringLiteral("ABC D");

    const CopyGrading::Expectation expectation = CopyGrading::expectationOf(exercise);

    // The flag stays off, for it stands for the choice to hide new characters in the trainer's
    // practice; characters marked in a custom text are hidden in the display without it.
    QVERIFY(!expectation.hidden);
    QCOMPARE(expectation.expected, QStringLiteral("ABC D"));
    // The marked characters are listed in the order in which they stand in the text.
    QCOMPARE(expectation.newCharacters, (QList<QChar>{u'B', u'D'}));
    QCOMPARE(expectation.displayText, QStringLiteral("A`C `"));
    // The copy with backticks earns the full share here and the copy with the real letters does so
    // below, so either answer is accepted.
    QCOMPARE(CopyGrading::gradeByPosition(QStringLiteral("A`C `"), expectation).percent, 100.0f);
    QCOMPARE(CopyGrading::gradeByAlignment(QStringLiteral("ABC D"), expectation).percent, 100.0f);
}

// Only strings are handled, so this main creates no application object; anything added here that
// needs an event loop or a widget would need another one.
QTEST_APPLESS_MAIN(CopyGradingTest)
#include "CopyGradingTest.moc"
