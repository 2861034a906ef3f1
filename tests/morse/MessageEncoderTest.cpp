/*
 * Pins the exact element lists MorseEncoder::encode returns, written in the compact notation that
 * tokens() expands. A character contributes its code, if it has one, and then one separator:
 * character_space between characters, flash_space inside angle brackets, after the last character,
 * or when character spaces are off. The tables cover plain text, bracketed signs and punctuation,
 * and a separate test covers the end-of-message sign.
 */
#include "TokenNotation.h"
#include "morse/MorseCharacter.h"
#include "morse/MorseEncoder.h"

#include <QTest>

class MessageEncoderTest : public QObject {
    Q_OBJECT

private slots:
    void everyCharacterIsFollowedByOneSeparator_data();
    void everyCharacterIsFollowedByOneSeparator();
    void endOfMessageSignRunsTogetherAfterAWordGap();
    void spelledOutFlagKeepsTheMarksOwnCode_data();
    void spelledOutFlagKeepsTheMarksOwnCode();
};

void MessageEncoderTest::everyCharacterIsFollowedByOneSeparator_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("charSpace");
    QTest::addColumn<QStringList>("expected");

    // No character means no separator either, so the list is empty rather than a lone flash_space.
    QTest::newRow("empty text") << QString() << true << QStringList();
    // The last character closes with flash_space, not character_space, even with character spaces
    // on.
    QTest::newRow("single letter") << "E" << true << tokens(u"._");
    QTest::newRow("lowercase letter") << "e" << true << tokens(u"._");
    QTest::newRow("two letters") << "EE" << true << tokens(u".c._");
    // The space counts as a character: A ends with "c", the space adds "w" and its own "c", and B
    // ends the text with "_".
    QTest::newRow("two words") << "A B" << true
                               << tokens(u"._-"
                                         "c"
                                         "w"
                                         "c"
                                         "-_._._."
                                         "_");
    // The mark has no code but still gets its separator, so A's "c" and the mark's "c" stand side
    // by side.
    QTest::newRow("unlisted mark leaves two gaps") << "A!B" << true
                                                   << tokens(u"._-"
                                                             "c"
                                                             "c"
                                                             "-_._._."
                                                             "_");
    QTest::newRow("line break leaves two gaps") << "E\nE" << true << tokens(u".cc._");
    // Compare "two letters": only the separator between the letters changes, from character_space
    // to flash_space.
    QTest::newRow("character spaces off") << "EE" << false << tokens(u"._._");
    // Switching character spaces off leaves the word_space in place; just the separator behind it
    // becomes flash_space.
    QTest::newRow("character spaces off across a word") << "E E" << false
                                                        << tokens(u"._"
                                                                  "w_"
                                                                  "._");
    // "<" has no code and gives the leading flash_space. S and K each end with one, and ">" as the
    // last character adds the second of the closing pair.
    QTest::newRow("procedural sign S K") << "<SK>" << true
                                         << tokens(u"_"
                                                   "._._."
                                                   "_"
                                                   "-_._-"
                                                   "_"
                                                   "_");
    // Here ">" is not last. R still ends with flash_space as part of the sign, while ">" already
    // counts as outside and gives the character_space before E.
    QTest::newRow("procedural sign A R before a letter") << "<AR>E" << true
                                                         << tokens(u"_"
                                                                   "._-"
                                                                   "_"
                                                                   "._-_."
                                                                   "_"
                                                                   "c"
                                                                   "._");
    // Without a ">" the bracket stays in force to the end of the text, so no character_space
    // appears between the two letters.
    QTest::newRow("unclosed bracket runs the rest together") << "<EE" << true
                                                             << tokens(u"_"
                                                                       "._"
                                                                       "._");
    // With no sign open, ">" is treated like an unlisted mark: no code, one ordinary separator.
    QTest::newRow("closing bracket alone is outside") << ">E" << true << tokens(u"c._");
    QTest::newRow("square bracket sends the round bracket's code") << "[" << true << tokens(u"-_._-_-_._");
    QTest::newRow("digits") << "05" << true
                            << tokens(u"-_-_-_-_-"
                                      "c"
                                      "._._._._."
                                      "_");
}

void MessageEncoderTest::everyCharacterIsFollowedByOneSeparator() {
    QFETCH(QString, text);
    QFETCH(bool, charSpace);
    QFETCH(QStringList, expected);
    QCOMPARE(MorseEncoder::encode(text, charSpace), expected);
}

// The flash player appends " <BT>" before encoding when the double-flash aid is on or the
// layout is mobile; this is the list it then plays for a message of one letter.
void MessageEncoderTest::endOfMessageSignRunsTogetherAfterAWordGap() {
    // The default for the second argument shows here: E is followed by character_space, as with
    // true in the table above.
    const QStringList elements = MorseEncoder::encode(QStringLiteral("E <BT>"));

    // E with its separator is 2, the space 2, "<" 1, B and T joined by a flash_space 9, and the
    // separators of T and ">" 2, which makes 16.
    QCOMPARE(elements.size(), 16);
    QCOMPARE(elements, tokens(u"."
                              "c"
                              "w"
                              "c"
                              "_"
                              "-_._._._-"
                              "_"
                              "_"));
}

// The trailing "_" in each row is the separator after the last character, kept apart from the
// mark's own code.
void MessageEncoderTest::spelledOutFlagKeepsTheMarksOwnCode_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("colon") << ":"
                           << tokens(u"-_-_-_._._."
                                     "_");
    QTest::newRow("comma") << ","
                           << tokens(u"-_-_._._-_-"
                                     "_");
    QTest::newRow("hyphen") << "-"
                            << tokens(u"-_._._._._-"
                                      "_");
    QTest::newRow("opening square bracket") << "["
                                            << tokens(u"-_._-_-_."
                                                      "_");
    QTest::newRow("closing square bracket") << "]"
                                            << tokens(u"-_._-_-_."
                                                      "_");
    QTest::newRow("full stop") << "."
                               << tokens(u"._-_._-_._-"
                                         "_");
    QTest::newRow("question mark") << "?"
                                   << tokens(u"._._-_-_._."
                                             "_");
    // Between letters the slash is an ordinary character with character_space on both sides; it
    // does not act as a word gap.
    QTest::newRow("slash between letters") << "E/E"
                                           << tokens(u"."
                                                     "c"
                                                     "-_._._-_."
                                                     "c"
                                                     "."
                                                     "_");
}

void MessageEncoderTest::spelledOutFlagKeepsTheMarksOwnCode() {
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    // Both values of the third argument must give the same list, so for these marks the flag has
    // no effect.
    QCOMPARE(MorseEncoder::encode(text, true, true), expected);
    QCOMPARE(MorseEncoder::encode(text, true, false), expected);
}

// The tests only turn strings into lists, so no application object is created.
QTEST_APPLESS_MAIN(MessageEncoderTest)
#include "MessageEncoderTest.moc"
