/*
 * Checks two string routines with table-driven Qt tests: the grading of a typed copy against the
 * sent message, and the removal of colour tags from text. Each _data slot fills a table, and the
 * slot of the same name without the suffix runs once per row, fetching the columns by name.
 * Grading rows spell the expected result as a string of T and F, which a helper turns into the
 * list of bools that the grader returns. No state is shared between rows.
 */
#include "content/PlainText.h"
#include "morse/MorseCharacter.h"

#include <QTest>
#include <optional>

using NewCharacters = std::optional<QList<QChar>>;
// QTest keeps column values in QVariant, so the optional list needs a metatype before it can be a
// column and be fetched.
Q_DECLARE_METATYPE(NewCharacters)

namespace {

// One letter per position: 'T' correct, 'F' wrong.
QList<bool> grades(QStringView marks) {
    QList<bool> result;
    // Anything other than a capital T becomes false, so a mistyped mark reads as an expected wrong
    // position.
    for (const QChar mark : marks)
        result.append(mark == u'T');
    return result;
}

// The new characters as the check-log flow passes them, one per character of the string.
NewCharacters newCharacters(QStringView characters) {
    // An empty string gives an optional that holds an empty list, which is not the same as
    // NewCharacters() with no value. The table below has a row for each.
    return QList<QChar>(characters.begin(), characters.end());
}

// Stands in the normalised copy for each message position the copy did not reach.
const QString kFiller(QChar(u'\u25A0'));

} // namespace

class CopyGraderTest : public QObject {
    Q_OBJECT

private slots:
    void copyIsGradedPositionByPosition_data();
    void copyIsGradedPositionByPosition();
    void backtickCountsOnlyWhereTheMessageHoldsANewCharacter_data();
    void backtickCountsOnlyWhereTheMessageHoldsANewCharacter();
    void colourTagsAreRemovedInAnyCase_data();
    void colourTagsAreRemovedInAnyCase();
};

void CopyGraderTest::copyIsGradedPositionByPosition_data() {
    // Column names and types must match the QFETCH lines of the test slot, or the fetch fails at
    // run time.
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QList<bool>>("expected");
    QTest::addColumn<QString>("normalisedCopy");

    QTest::newRow("lowercase copy") << "abc"
                                    << "ABC" << grades(u"TTT") << "ABC";
    QTest::newRow("lowercase message") << "ABC"
                                       << "abc" << grades(u"TTT") << "ABC";
    QTest::newRow("copy one short") << "AB"
                                    << "ABC" << grades(u"TTF") << QString("AB" + kFiller);
    // The result is as long as the longer string: four grades here, the extra D being wrong.
    QTest::newRow("copy one long") << "ABCD"
                                   << "ABC" << grades(u"TTTF") << "ABCD";
    // Nothing is realigned: C is compared with B, and the filler with C, so one omission costs two
    // positions.
    QTest::newRow("missing character shifts the rest") << "AC"
                                                       << "ABC" << grades(u"TFF") << QString("AC" + kFiller);
    QTest::newRow("both empty") << ""
                                << "" << QList<bool>() << "";
    QTest::newRow("nothing copied") << ""
                                    << "AB" << grades(u"FF") << QString(kFiller + kFiller);
    // Position 1 compares B with a space and position 2 a space with B, giving TFFT.
    QTest::newRow("spaces count like letters") << "AB C"
                                               << "A BC" << grades(u"TFFT") << "AB C";
    QTest::newRow("punctuation counts") << "K?,"
                                        << "K.," << grades(u"TFT") << "K?,";
    QTest::newRow("copy past the end is wrong even if blank") << "AB "
                                                              << "AB" << grades(u"TTF") << "AB ";
}

void CopyGraderTest::copyIsGradedPositionByPosition() {
    QFETCH(QString, copy);
    QFETCH(QString, message);
    QFETCH(QList<bool>, expected);
    QFETCH(QString, normalisedCopy);

    // The grader rewrites its first argument in place, so this call must come before the check of
    // copy below.
    QCOMPARE(MorseCharacter::vaildCharacterString(copy, message), expected);
    QCOMPARE(copy, normalisedCopy);
}

void CopyGraderTest::backtickCountsOnlyWhereTheMessageHoldsANewCharacter_data() {
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("message");
    QTest::addColumn<NewCharacters>("hidden");
    QTest::addColumn<QList<bool>>("expected");

    QTest::newRow("hidden new character") << "A`C"
                                          << "ABC" << newCharacters(u"B") << grades(u"TTT");
    QTest::newRow("no new characters") << "A`C"
                                       << "ABC" << NewCharacters() << grades(u"TFT");
    // B is still in the list, yet its backtick is graded wrong because the list begins with a
    // space.
    QTest::newRow("leading space switches the rule off") << "A`C"
                                                         << "ABC" << newCharacters(u" B") << grades(u"TFT");
    QTest::newRow("empty list switches the rule off") << "A`C"
                                                      << "ABC" << newCharacters(u"") << grades(u"TFT");
    QTest::newRow("backtick on a character that is not new")
        << "`BC"
        << "ABC" << newCharacters(u"B") << grades(u"FTT");
    // The list order does not matter: B and K are both found in K, B.
    QTest::newRow("any of several new characters") << "``K"
                                                   << "BKK" << newCharacters(u"KB") << grades(u"TTT");
    QTest::newRow("typed new character still counts") << "ABC"
                                                      << "ABC" << newCharacters(u"B") << grades(u"TTT");
    // Position 2 has no message character to be new, so the backtick is wrong there.
    QTest::newRow("backtick past the end of the message") << "AB`"
                                                          << "AB" << newCharacters(u"B") << grades(u"TTF");
}

void CopyGraderTest::backtickCountsOnlyWhereTheMessageHoldsANewCharacter() {
    QFETCH(QString, copy);
    QFETCH(QString, message);
    QFETCH(NewCharacters, hidden);
    QFETCH(QList<bool>, expected);

    QCOMPARE(MorseCharacter::vaildCharacterString(copy, message, hidden), expected);
}

void CopyGraderTest::colourTagsAreRemovedInAnyCase_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");

    QTest::newRow("green and capitalised red") << "<color=green>A</color><COLOR=RED>B</COLOR>"
                                               << "AB";
    QTest::newRow("hex colour") << "<color=#00FF00>K</color> <color=#FF0000>M</color>"
                                << "K M";
    // The tag match stops at the first closing bracket; a greedy one would swallow the A as well.
    QTest::newRow("opening tag ends at the nearest bracket") << "<color=red>A>B</color>"
                                                             << "A>B";
    QTest::newRow("tags around a line break") << "<color=red>A\nB</color>"
                                              << "A\nB";
    QTest::newRow("opening tag does not cross a line break") << "<color\n=red>A"
                                                             << "<color\n=red>A";
    QTest::newRow("other tags stay") << "<b>A</b><size=10>B</size>"
                                     << "<b>A</b><size=10>B</size>";
    QTest::newRow("plain text") << "CQ CQ"
                                << "CQ CQ";
    QTest::newRow("empty") << ""
                           << "";
}

void CopyGraderTest::colourTagsAreRemovedInAnyCase() {
    QFETCH(QString, source);
    QFETCH(QString, expected);
    QCOMPARE(PlainText::StripHtmlTags(source), expected);
}

// Creates no application object, which is enough for tests that handle only strings; widgets would
// need QTEST_MAIN.
QTEST_APPLESS_MAIN(CopyGraderTest)
#include "CopyGraderTest.moc"
