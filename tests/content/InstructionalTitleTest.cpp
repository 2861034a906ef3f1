/*
 * Checks how a message text is shortened into a title and how a number is joined to that title in
 * a caption. Qt Test pairs the data function with the test of the same name by its _data suffix
 * and runs that test once for each row. The caption has a single case of its own.
 */
#include "content/InstructionalTitle.h"

#include <QTest>

class InstructionalTitleTest : public QObject {
    Q_OBJECT

private slots:
    void aTextIsNamedByItsFirstClause_data();
    void aTextIsNamedByItsFirstClause();
    void theCaptionPutsTheNumberBeforeTheTitle();
};

void InstructionalTitleTest::aTextIsNamedByItsFirstClause_data() {
    // Column names and types must match the QFETCH calls in the test, which look them up by name
    // at run time.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");

    QTest::newRow("up to the first comma") << "WIND NORTHWEST 6, SEA ROUGH, VISIBILITY 3 MILES"
                                           << "WIND NORTHWEST 6";
    QTest::newRow("a short text whole, its question mark kept") << "WHAT IS YOUR DRAFT?"
                                                                << "WHAT IS YOUR DRAFT?";
    QTest::newRow("up to a colon") << "FORECAST: WIND SE 4 TO 5, FAIR"
                                   << "FORECAST";
    QTest::newRow("up to a dash between words") << "PILOT BOARDING ON YOUR LEE SIDE - RIG LADDER"
                                                << "PILOT BOARDING ON YOUR LEE SIDE";
    // Here the dashes have no spaces around them, unlike the ladder row, so they don't end the
    // clause.
    QTest::newRow("a dash inside a figure stays") << "NOON 51-02N 001-30E"
                                                  << "NOON 51-02N 001-30E";
    // Keeping ONE would make 34 characters, past the 32 of the longest title below, so the cut
    // falls back to the 30 ending at FOR.
    QTest::newRow("a long clause cut at a word") << "DOCTOR REQUIRED ON ARRIVAL FOR ONE INJURED CREW MEMBER"
                                                 << "DOCTOR REQUIRED ON ARRIVAL FOR\u2026";
    QTest::newRow("exactly the longest title, whole") << "ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ"
                                                      << "ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ";
    // The first 32 characters end exactly at a word, so no word is lost but K.
    QTest::newRow("one word past the longest title") << "ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ K"
                                                     << "ABCDEFGHIJ ABCDEFGHIJ ABCDEFGHIJ…";
    // With no space to fall back to, 32 of the 40 letters stay.
    QTest::newRow("one word longer than a title cut inside it") << "ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJ"
                                                                << "ABCDEFGHIJABCDEFGHIJABCDEFGHIJAB\u2026";
    QTest::newRow("spaces and a tab run together") << "  TUG   WILL\tMEET YOU  "
                                                   << "TUG WILL MEET YOU";
    // The clause before the comma is empty, so the text itself serves as title.
    QTest::newRow("opening with a comma, its own opening") << ", AND MORE"
                                                           << ", AND MORE";
    QTest::newRow("an empty line") << ""
                                   << "";
}

void InstructionalTitleTest::aTextIsNamedByItsFirstClause() {
    QFETCH(QString, text);
    QFETCH(QString, title);
    QCOMPARE(InstructionalTitle::of(text), title);
    // The extra one leaves room for the ellipsis, a single QChar added after a cut.
    QVERIFY(InstructionalTitle::of(text).size() <= InstructionalTitle::kLongest + 1);
}

void InstructionalTitleTest::theCaptionPutsTheNumberBeforeTheTitle() {
    // The caption is given the whole text, so it must do the shortening at the comma itself.
    QCOMPARE(InstructionalTitle::caption(12, QStringLiteral("BERTH 7 IS CLEAR, PROCEED WHEN READY")),
             QStringLiteral("12 \u00b7 BERTH 7 IS CLEAR"));
}

QTEST_APPLESS_MAIN(InstructionalTitleTest)
#include "InstructionalTitleTest.moc"
