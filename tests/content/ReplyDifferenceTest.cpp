/*
 * Checks that comparing an expected reply with a keyed one finds the first position where they
 * part and puts it into words. Each row supplies both strings and the wording, and the test first
 * settles whether a difference exists before it reads the description.
 */
#include "content/ReplyDifference.h"

#include <QtTest>

class ReplyDifferenceTest : public QObject {
    Q_OBJECT

private slots:
    void theFirstCharacterThatPartsIsNamed_data();
    void theFirstCharacterThatPartsIsNamed();
};

void ReplyDifferenceTest::theFirstCharacterThatPartsIsNamed_data() {
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("keyed");
    QTest::addColumn<QString>("described"); // empty: the same

    QTest::newRow("the same") << "QRV"
                              << "QRV"
                              << "";
    QTest::newRow("the last character differs") << "QRV"
                                                << "QRU"
                                                << "the third character";
    QTest::newRow("the first differs, later ones too") << "K"
                                                       << "R"
                                                       << "the first character";
    // Positions count from one and include the space, so M against N is the fourth; the later P
    // against Q goes unmentioned.
    QTest::newRow("only the first parting is told") << "DE MKRP"
                                                    << "DE NKRQ"
                                                    << "the fourth character";
    // The keyed text matches as far as it goes, so the parting lies one past its end, at 3 + 1 =
    // 4.
    QTest::newRow("keyed short") << "MKRP"
                                 << "MKR"
                                 << "the fourth character is missing";
    QTest::newRow("nothing keyed") << "SK"
                                   << ""
                                   << "the first character is missing";
    QTest::newRow("keyed long") << "T"
                                << "TT"
                                << "the second character is one too many";
    // L against X is at position 12, where the wording has changed from words to figures.
    QTest::newRow("past the tenth") << "ABCDEFGHIJKLM"
                                    << "ABCDEFGHIJKXM"
                                    << "the 12th character";
    // Twenty equal letters put the T at position 21, which takes "st"; both strings are 22 long,
    // so length plays no part.
    QTest::newRow("the 21st") << QString(22, u'E') << QString(20, u'E') + "TE"
                              << "the 21st character";
    // Twelve equal letters lead to position 13, which takes "th" although it ends in 3.
    QTest::newRow("the 13th") << QString(14, u'E') << QString(12, u'E') + "TE"
                              << "the 13th character";
}

void ReplyDifferenceTest::theFirstCharacterThatPartsIsNamed() {
    QFETCH(QString, expected);
    QFETCH(QString, keyed);
    QFETCH(QString, described);
    const std::optional<ReplyDifference> difference = ReplyDifference::between(expected, keyed);
    // An empty description stands for no difference. QCOMPARE leaves the function on a mismatch,
    // so a missing or unwanted difference fails here.
    QCOMPARE(difference.has_value(), !described.isEmpty());
    // Equal strings give an empty optional, which must not be dereferenced.
    if (difference)
        QCOMPARE(difference->describe(), described);
}

QTEST_MAIN(ReplyDifferenceTest)
#include "ReplyDifferenceTest.moc"
