/*
 * Checks how a typed copy is lined up with the message that was sent, and the score that follows
 * from it. Every test calls align with the copy first and the message second, then reads the
 * positions or the score of the result. Two helpers turn the positions into short strings, so a
 * whole alignment can be compared as one value and a failure shows where it went wrong. The last
 * test adds the list of new characters, for which a backtick in the copy can count as correct.
 */
#include "morse/CopyAlignment.h"

#include <QTest>
#include <optional>

using NewCharacters = std::optional<QList<QChar>>;
// Lets the optional list travel through addColumn and QFETCH. The macro has to be used outside any
// namespace, hence its place before the anonymous one.
Q_DECLARE_METATYPE(NewCharacters)

namespace {

// One mark per aligned position: '=' matched, '*' substituted, '-' missed, '+' extra.
QString steps(const CopyAlignment& alignment) {
    QString marks;
    for (const CopyAlignment::Position& position : alignment.positions()) {
        // There is no default case: a step without a branch would add no mark, and the string
        // would come out shorter than the alignment.
        switch (position.step) {
        case CopyAlignment::Step::Match:
            marks += u'=';
            break;
        case CopyAlignment::Step::Substitution:
            marks += u'*';
            break;
        case CopyAlignment::Step::Missed:
            marks += u'-';
            break;
        case CopyAlignment::Step::Extra:
            marks += u'+';
            break;
        }
    }
    return marks;
}

// The sent and copied characters side by side, '_' where a side has none: "HE" over "HE".
QString pairs(const CopyAlignment& alignment) {
    QString sent;
    QString copied;
    for (const CopyAlignment::Position& position : alignment.positions()) {
        // A null character marks the side that has nothing at this position. Filling it with '_'
        // keeps both strings equally long, so the same index in each describes one position. The
        // sent text comes first here, the reverse of the argument order of align.
        sent += position.sent.isNull() ? QChar(u'_') : position.sent;
        copied += position.copied.isNull() ? QChar(u'_') : position.copied;
    }
    return sent + u'/' + copied;
}

} // namespace

class CopyAlignmentTest : public QObject {
    Q_OBJECT

private slots:
    void copyIsAlignedByTheFewestEdits_data();
    void copyIsAlignedByTheFewestEdits();
    void paddedCopiesScoreBelowAnExactCopy_data();
    void paddedCopiesScoreBelowAnExactCopy();
    void alignedCharactersKeepTheirPlaces_data();
    void alignedCharactersKeepTheirPlaces();
    void backtickMatchesOnlyANewCharacter_data();
    void backtickMatchesOnlyANewCharacter();
};

// The score is the number of matches divided by the number of aligned positions, times 100. Missed
// and extra characters each take a position of their own, so both lower it.
void CopyAlignmentTest::copyIsAlignedByTheFewestEdits_data() {
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expectedSteps");
    QTest::addColumn<double>("expectedScore");

    // Either L could be the missed one at equal cost; the gap goes to the first. Four matches in
    // five positions give 80.
    QTest::newRow("one missed letter of a word") << "HELO"
                                                 << "HELLO"
                                                 << "==-==" << 80.0;
    // Comparing index by index would put nearly all the text after the first letter out of step.
    // One missed letter costs a single edit instead, leaving 16 matches in 17 positions.
    QTest::newRow("missed letter does not shift the later words")
        << "PRIS PARIS PARIS"
        << "PARIS PARIS PARIS"
        << "=-===============" << 16.0 / 17.0 * 100.0;
    QTest::newRow("missed letter in the middle group") << "AUMK SKA MASS"
                                                       << "AUMK SKUA MASS"
                                                       << "=======-======" << 13.0 / 14.0 * 100.0;
    QTest::newRow("extra character counts against the copy") << "KMMR"
                                                             << "KMR"
                                                             << "=+==" << 75.0;
    // Two substitutions cost as much as one extra plus one missed letter. The tie goes to the
    // substitutions, which gives 2 of 4; the other reading would give 3 of 5, or 60.
    QTest::newRow("swapped pair reads as two wrong letters") << "ACBD"
                                                             << "ABCD"
                                                             << "=**=" << 50.0;
    QTest::newRow("wrong letter") << "KMS"
                                  << "KMR"
                                  << "==*" << 200.0 / 3.0;
    QTest::newRow("empty copy misses everything") << ""
                                                  << "KM"
                                                  << "--" << 0.0;
    QTest::newRow("empty message leaves only extras") << "KM"
                                                      << ""
                                                      << "++" << 0.0;
    // With no positions at all the score is 0, not the result of dividing zero by zero.
    QTest::newRow("both empty") << ""
                                << ""
                                << "" << 0.0;
    QTest::newRow("spaces count like letters") << "KM R"
                                               << "KM RS"
                                               << "====-" << 80.0;
    QTest::newRow("missed space") << "KMRS"
                                  << "KM RS"
                                  << "==-==" << 80.0;
    QTest::newRow("lower case copy") << "paris"
                                     << "PARIS"
                                     << "=====" << 100.0;
    QTest::newRow("lower case message") << "PARIS"
                                        << "paris"
                                        << "=====" << 100.0;
    // One missed and one extra letter make two edits, fewer than the three substitutions of a
    // straight comparison, so B and C still count.
    QTest::newRow("copy rotated by one") << "BCA"
                                         << "ABC"
                                         << "-==+" << 50.0;
}

void CopyAlignmentTest::copyIsAlignedByTheFewestEdits() {
    QFETCH(QString, copy);
    QFETCH(QString, message);
    QFETCH(QString, expectedSteps);
    QFETCH(double, expectedScore);

    const CopyAlignment alignment = CopyAlignment::align(copy, message);
    QCOMPARE(steps(alignment), expectedSteps);
    // This is the length of the message, not the number of positions: KMMR against KMR has four
    // positions but a length of 3.
    QCOMPARE(alignment.messageLength(), message.size());
    // QCOMPARE compares doubles with a small relative tolerance, so quotients such as 16/17 need
    // not agree to the last bit.
    QCOMPARE(alignment.score(), expectedScore);
}

// Typing more than was sent must not pay off. Dividing by the message length would give 100 for a
// copy that contains the message plus anything else; dividing by the positions does not.
void CopyAlignmentTest::paddedCopiesScoreBelowAnExactCopy_data() {
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("message");
    QTest::addColumn<double>("expectedScore");

    QTest::newRow("exact copy") << "PARIS"
                                << "PARIS" << 100.0;
    QTest::newRow("every letter doubled") << "PPAARRIISS"
                                          << "PARIS" << 50.0;
    QTest::newRow("message typed twice") << "PARISPARIS"
                                         << "PARIS" << 50.0;
    // The space and five guesses add six positions to the five matches: 5 of 11, about 45.5.
    QTest::newRow("a word of guesses after the message") << "PARIS QWERT"
                                                         << "PARIS" << 500.0 / 11.0;
    QTest::newRow("one character before the message") << "XPARIS"
                                                      << "PARIS" << 500.0 / 6.0;
    // H, L and O can be matched in order, and the other two letters of HELLO become substitutions.
    // That leaves 3 matches in 26 positions, about 11.5.
    QTest::newRow("the whole alphabet") << "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                        << "HELLO" << 300.0 / 26.0;
    QTest::newRow("the last letter missed") << "PARI"
                                            << "PARIS" << 80.0;
}

void CopyAlignmentTest::paddedCopiesScoreBelowAnExactCopy() {
    QFETCH(QString, copy);
    QFETCH(QString, message);
    QFETCH(double, expectedScore);

    QCOMPARE(CopyAlignment::align(copy, message).score(), expectedScore);
}

void CopyAlignmentTest::alignedCharactersKeepTheirPlaces_data() {
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expectedPairs");

    QTest::newRow("missed letter") << "HELO"
                                   << "HELLO"
                                   << "HELLO/HE_LO";
    // The copy is typed in lower case but its characters come back as capitals, so the positions
    // do not keep the case that was typed.
    QTest::newRow("extra letter") << "kmmr"
                                  << "KMR"
                                  << "K_MR/KMMR";
    QTest::newRow("substitution keeps both letters") << "SKA"
                                                     << "SKU"
                                                     << "SKU/SKA";
    // Shifting the copy by one costs two edits, a missed K at the start and an extra X at the end,
    // against four substitutions without the shift.
    QTest::newRow("missed and extra far apart") << "MRSX"
                                                << "KMRS"
                                                << "KMRS_/_MRSX";
}

void CopyAlignmentTest::alignedCharactersKeepTheirPlaces() {
    QFETCH(QString, copy);
    QFETCH(QString, message);
    QFETCH(QString, expectedPairs);

    QCOMPARE(pairs(CopyAlignment::align(copy, message)), expectedPairs);
}

void CopyAlignmentTest::backtickMatchesOnlyANewCharacter_data() {
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("message");
    QTest::addColumn<NewCharacters>("newCharacters");
    QTest::addColumn<QString>("expectedSteps");

    const NewCharacters newB = QList<QChar>{u'B'};
    QTest::newRow("backtick for the new character") << "A`C"
                                                    << "ABC" << newB << "===";
    // This is an unset optional, not an empty list; the backtick is then an ordinary wrong
    // character.
    QTest::newRow("backtick without new characters") << "A`C"
                                                     << "ABC" << NewCharacters() << "=*=";
    QTest::newRow("backtick for a character that is not new") << "`BC"
                                                              << "ABC" << newB << "*==";
    // B is in the list, yet the space in first place turns the rule off for the whole list, so the
    // order of the entries matters.
    QTest::newRow("leading space switches the backtick off")
        << "A`C"
        << "ABC" << NewCharacters(QList<QChar>{u' ', u'B'}) << "=*=";
    // The backtick match counts while the alignment is being chosen, not afterwards: pairing it
    // with B leaves a single edit, the missed A.
    QTest::newRow("backtick after a missed letter") << "`C"
                                                    << "ABC" << newB << "-==";
}

void CopyAlignmentTest::backtickMatchesOnlyANewCharacter() {
    QFETCH(QString, copy);
    QFETCH(QString, message);
    QFETCH(NewCharacters, newCharacters);
    QFETCH(QString, expectedSteps);

    QCOMPARE(steps(CopyAlignment::align(copy, message, newCharacters)), expectedSteps);
}

QTEST_APPLESS_MAIN(CopyAlignmentTest)
#include "CopyAlignmentTest.moc"
