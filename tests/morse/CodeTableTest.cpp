/*
 * Pins the Morse table from both directions: text to token lists, and token lists back to text.
 * Expected lists are built with two helpers, one taking bare dots and dashes and the other also
 * spelling out the gaps, as in "._-". The level list is fixed entry by entry and then used to send
 * every teaching character through encoding and decoding. A further group of tests covers
 * punctuation written as joined letters, where the gap between two letters is left out.
 */
#include "TokenNotation.h"
#include "morse/MorseCharacter.h"

#include <QTest>

// Qt Test calls the slot with the _data suffix first and then runs its partner once per row, so
// the two names must be changed together.
class CodeTableTest : public QObject {
    Q_OBJECT

private slots:
    void everyTableEntryEncodesToItsPattern_data();
    void everyTableEntryEncodesToItsPattern();
    void lowercaseLettersShareTheUppercaseCode();
    void textWithoutATableEntryHasNoCode_data();
    void textWithoutATableEntryHasNoCode();
    void levelListHoldsTheTeachingOrder();
    void everyLevelCharacterDecodesFromItsOwnCode();
    void decodingNeedsFlashSpacesBetweenElements_data();
    void decodingNeedsFlashSpacesBetweenElements();
    void spelledOutPunctuationJoinsLettersWithoutGaps_data();
    void spelledOutPunctuationJoinsLettersWithoutGaps();
};

void CodeTableTest::everyTableEntryEncodesToItsPattern_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<QStringList>("expected");

    // The round opening bracket and both square brackets share one pattern, so a code alone cannot
    // tell them apart. The decoding rows below settle which of the three is returned.
    const QList<std::pair<const char*, const char*>> patterns = {
        {"A", ".-"},     {"B", "-..."},   {"C", "-.-."},   {"D", "-.."},   {"E", "."},      {"F", "..-."},
        {"G", "--."},    {"H", "...."},   {"I", ".."},     {"J", ".---"},  {"K", "-.-"},    {"L", ".-.."},
        {"M", "--"},     {"N", "-."},     {"O", "---"},    {"P", ".--."},  {"Q", "--.-"},   {"R", ".-."},
        {"S", "..."},    {"T", "-"},      {"U", "..-"},    {"V", "...-"},  {"W", ".--"},    {"X", "-..-"},
        {"Y", "-.--"},   {"Z", "--.."},   {"0", "-----"},  {"1", ".----"}, {"2", "..---"},  {"3", "...--"},
        {"4", "....-"},  {"5", "....."},  {"6", "-...."},  {"7", "--..."}, {"8", "---.."},  {"9", "----."},
        {".", ".-.-.-"}, {",", "--..--"}, {"?", "..--.."}, {"/", "-..-."}, {"-", "-....-"}, {":", "---..."},
        {"(", "-.--."},  {")", "-.--.-"}, {"[", "-.--."},  {"]", "-.--."},
    };
    for (const auto& [character, pattern] : patterns)
        QTest::newRow(character) << QString::fromLatin1(character) << codeOf(QString::fromLatin1(pattern));
    // The space stands apart from the loop because its code is a single token and not a pattern of
    // dots and dashes.
    QTest::newRow("space") << QStringLiteral(" ") << QStringList{QStringLiteral("word_space")};
}

void CodeTableTest::everyTableEntryEncodesToItsPattern() {
    QFETCH(QString, character);
    QFETCH(QStringList, expected);
    QCOMPARE(MorseCharacter::getCharacter(character), expected);
}

void CodeTableTest::lowercaseLettersShareTheUppercaseCode() {
    for (char16_t letter = u'a'; letter <= u'z'; ++letter) {
        const QString lower(QChar{letter});
        const QStringList code = MorseCharacter::getCharacter(lower);
        // Without this check two empty lists would compare equal, and a letter missing in both
        // cases would pass.
        QVERIFY2(!code.isEmpty(), qPrintable(lower));
        QCOMPARE(code, MorseCharacter::getCharacter(lower.toUpper()));
    }
}

// A lookup takes exactly one table entry: longer text is not split, a leading space is not
// trimmed, and a sign in brackets is not resolved to its letters. Of the whitespace characters
// tried here and in the table test, the plain space alone has a code.
void CodeTableTest::textWithoutATableEntryHasNoCode_data() {
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QString();
    QTest::newRow("two letters") << QStringLiteral("AB");
    QTest::newRow("two lowercase letters") << QStringLiteral("ab");
    QTest::newRow("procedural sign in brackets") << QStringLiteral("<BT>");
    QTest::newRow("letter after a space") << QStringLiteral(" A");
    QTest::newRow("exclamation mark") << QStringLiteral("!");
    QTest::newRow("opening angle bracket") << QStringLiteral("<");
    QTest::newRow("closing angle bracket") << QStringLiteral(">");
    QTest::newRow("apostrophe") << QStringLiteral("'");
    QTest::newRow("quotation mark") << QStringLiteral("\"");
    QTest::newRow("equals sign") << QStringLiteral("=");
    QTest::newRow("plus sign") << QStringLiteral("+");
    QTest::newRow("ampersand") << QStringLiteral("&");
    QTest::newRow("semicolon") << QStringLiteral(";");
    QTest::newRow("backtick") << QStringLiteral("`");
    QTest::newRow("line feed") << QStringLiteral("\n");
    QTest::newRow("carriage return") << QStringLiteral("\r");
    QTest::newRow("tab") << QStringLiteral("\t");
    // Accented letters are not reduced to their base letter, so neither of these two is encoded as
    // E.
    QTest::newRow("accented capital") << QString(QChar(u'\u00C9'));
    QTest::newRow("accented small letter") << QString(QChar(u'\u00E9'));
}

void CodeTableTest::textWithoutATableEntryHasNoCode() {
    QFETCH(QString, text);
    QVERIFY(MorseCharacter::getCharacter(text).isEmpty());
}

void CodeTableTest::levelListHoldsTheTeachingOrder() {
    // The order matters as much as the content, because a level number is an index into this list.
    // Moving one entry changes what the levels around it teach. The two square brackets have codes
    // in the table but no place here.
    const QStringList expected = {"K", "M", "R", "S", "U", "A", "P", "T", "L", "O", "W", "I", ".", "N", "J",
                                  "E", "F", "0", "Y", ",", "V", "G", "5", "/", "Q", "9", "Z", "H", "3", "8",
                                  "B", "?", "4", "2", "7", "C", "1", "D", "6", "X", "-", "(", ")", ":"};
    QCOMPARE(MorseCharacter::autoTrainerLevelList(), expected);
    // Counts the literal above, so an entry added to both lists still fails until this number is
    // changed as well.
    QCOMPARE(expected.size(), 44);
}

void CodeTableTest::everyLevelCharacterDecodesFromItsOwnCode() {
    for (const QString& character : MorseCharacter::autoTrainerLevelList()) {
        const QStringList code = MorseCharacter::getCharacter(character);
        QVERIFY2(!code.isEmpty(), qPrintable(character));
        // The round trip works because no two characters of the level list share a pattern. A
        // square bracket added to the list would come back as "(" and fail here.
        QCOMPARE(MorseCharacter::getCovertCodeToCharacter(code), character);
    }
}

void CodeTableTest::decodingNeedsFlashSpacesBetweenElements_data() {
    QTest::addColumn<QStringList>("codeList");
    QTest::addColumn<QString>("expected");

    // Three tokens: dot, flash space, dash. The rows that follow change the separators, and a
    // missing, different or trailing one makes the whole list unreadable.
    QTest::newRow("A with its separator") << tokens(u"._-") << QStringLiteral("A");
    QTest::newRow("single dot is E") << tokens(u".") << QStringLiteral("E");
    QTest::newRow("elements without separator") << tokens(u".-") << QString();
    QTest::newRow("empty list") << QStringList() << QString();
    QTest::newRow("character space inside") << tokens(u".c-") << QString();
    QTest::newRow("trailing flash space") << tokens(u"._-_") << QString();
    // Encoding a space gives this token, yet decoding it gives no text, so the space does not
    // survive a round trip.
    QTest::newRow("word space of the space character") << tokens(u"w") << QString();
    QTest::newRow("pattern shared by brackets decodes to the round one")
        << codeOf(u"-.--.") << QStringLiteral("(");
    QTest::newRow("tokens are case-sensitive") << QStringList{QStringLiteral("DOT")} << QString();
    // Well formed, with separators in place, but six dots belong to no table entry; the result is
    // empty text and not a near match.
    QTest::newRow("pattern without an entry") << codeOf(u"......") << QString();
}

void CodeTableTest::decodingNeedsFlashSpacesBetweenElements() {
    QFETCH(QStringList, codeList);
    QFETCH(QString, expected);
    QCOMPARE(MorseCharacter::getCovertCodeToCharacter(codeList), expected);
}

void CodeTableTest::spelledOutPunctuationJoinsLettersWithoutGaps_data() {
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QStringList>("expected");

    // Each letter's code is written on its own; no token stands between two letters.
    QTest::newRow("comma is M I M") << QStringLiteral(",")
                                    << tokens(u"-_-"
                                              "._."
                                              "-_-");
    QTest::newRow("question mark is I M I") << QStringLiteral("?")
                                            << tokens(u"._."
                                                      "-_-"
                                                      "._.");
    QTest::newRow("full stop is A A A") << QStringLiteral(".")
                                        << tokens(u"._-"
                                                  "._-"
                                                  "._-");
    // Letters of unequal length show the same rule: X takes seven tokens and E one, giving 8 with
    // nothing between them.
    QTest::newRow("slash is X E") << QStringLiteral("/")
                                  << tokens(u"-_._._-"
                                            ".");
    QTest::newRow("hyphen is D U") << QStringLiteral("-")
                                   << tokens(u"-_._."
                                             "._._-");
    QTest::newRow("colon is O S") << QStringLiteral(":")
                                  << tokens(u"-_-_-"
                                            "._._.");
    QTest::newRow("opening square bracket is N K") << QStringLiteral("[")
                                                   << tokens(u"-_."
                                                             "-_._-");
    QTest::newRow("closing square bracket is K K") << QStringLiteral("]")
                                                   << tokens(u"-_._-"
                                                             "-_._-");
    // From here on the expected list is empty. A round bracket has a table code but no spelled-out
    // form, and two marks in one call are not handled one after the other.
    QTest::newRow("letter") << QStringLiteral("A") << QStringList();
    QTest::newRow("round bracket") << QStringLiteral("(") << QStringList();
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("two marks") << QStringLiteral(",,") << QStringList();
}

void CodeTableTest::spelledOutPunctuationJoinsLettersWithoutGaps() {
    QFETCH(QString, mark);
    QFETCH(QStringList, expected);
    // Compares token by token, so a separator slipped in between two letters fails even though the
    // dots and dashes are the same.
    QCOMPARE(MorseCharacter::getSemaphorePuntuation(mark), expected);
}

QTEST_APPLESS_MAIN(CodeTableTest)
#include "CodeTableTest.moc"
