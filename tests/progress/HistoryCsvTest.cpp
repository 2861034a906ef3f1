/*
 * Compares the bytes produced by HistoryCsv::write with complete expected output, so column order,
 * number format, quoting and line ends are all pinned. The tests share one exercise builder, which
 * fixes everything but message and copy, and one heading constant. Quoting cases come from a data
 * table that varies the copy, while the keyed case adds timing figures to the same record. A
 * change to the builder's values therefore has to be carried into the expected rows.
 */
#include "progress/HistoryCsv.h"

#include <QTest>
#include <QTimeZone>

namespace {

ExerciseRecord exercise(const QString& message, const QString& copy) {
    ExerciseRecord record;
    // The zone is 3600 seconds east of UTC, so 09:15:30 here must appear as 08:15:30.000Z in the
    // rows. A writer that kept local time would fail.
    record.gradedAt = QDateTime(QDate(2026, 3, 2), QTime(9, 15, 30), QTimeZone(3600));
    record.mode = GameModes::PRACTICE_XMIT;
    record.source = TrainingModes::CUSTOM;
    record.level = 7;
    record.characterWpm = 15;
    record.characterSpacing = 1.5;
    record.wordSpacing = 2.0;
    record.effectiveWpm = 11.25;
    record.message = message;
    record.copy = copy;
    // A repeating fraction shows the precision: 66.6666666666667 has 15 significant digits.
    record.score = 200.0 / 3.0;
    return record;
}

const QByteArray kHeading = "graded_at,mode,source,level,character_wpm,character_spacing,word_spacing,"
                            "effective_wpm,message,copy,score,keyed_dot,keyed_dash,keyed_element_gap,"
                            "keyed_character_gap,keyed_word_gap,keyed_wpm\r\n";

} // namespace

class HistoryCsvTest : public QObject {
    Q_OBJECT

private slots:
    void exportHasAHeadingAndOneRowPerExercise();
    void fieldsAreQuotedWhereTheyMustBe_data();
    void fieldsAreQuotedWhereTheyMustBe();
    void aKeyedExerciseCarriesItsTimingFigures();
};

void HistoryCsvTest::exportHasAHeadingAndOneRowPerExercise() {
    const QByteArray csv = HistoryCsv::write({exercise("KM", "KN"), exercise("PARIS", "PARIS")});
    // An exercise without keying still fills its row: the six commas after the score open six
    // empty keyed columns.
    QCOMPARE(csv, kHeading + "2026-03-02T08:15:30.000Z,PRACTICE_XMIT,CUSTOM,7,15,1.5,2,11.25,KM,KN,"
                             "66.6666666666667,,,,,,\r\n"
                             "2026-03-02T08:15:30.000Z,PRACTICE_XMIT,CUSTOM,7,15,1.5,2,11.25,PARIS,PARIS,"
                             "66.6666666666667,,,,,,\r\n");
    QCOMPARE(HistoryCsv::write({}), kHeading);
}

void HistoryCsvTest::fieldsAreQuotedWhereTheyMustBe_data() {
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QByteArray>("field");

    QTest::newRow("plain") << "KMR" << QByteArray("KMR");
    QTest::newRow("comma") << "K,M" << QByteArray("\"K,M\"");
    QTest::newRow("quotation mark doubled") << "SAY \"HI\"" << QByteArray("\"SAY \"\"HI\"\"\"");
    // The break inside the quotes stays a bare \n, although rows end in \r\n.
    QTest::newRow("line break") << "K\nM" << QByteArray("\"K\nM\"");
    QTest::newRow("carriage return") << "K\rM" << QByteArray("\"K\rM\"");
    QTest::newRow("spaces stay unquoted") << "PARIS PARIS" << QByteArray("PARIS PARIS");
    QTest::newRow("empty copy") << "" << QByteArray("");
    QTest::newRow("not ASCII, as UTF-8") << "K\u25A0M" << QByteArray("K\xE2\x96\xA0M");
}

void HistoryCsvTest::fieldsAreQuotedWhereTheyMustBe() {
    QFETCH(QString, copy);
    QFETCH(QByteArray, field);

    const QByteArray csv = HistoryCsv::write({exercise("KM", copy)});
    QCOMPARE(csv, kHeading + "2026-03-02T08:15:30.000Z,PRACTICE_XMIT,CUSTOM,7,15,1.5,2,11.25,KM," + field +
                      ",66.6666666666667,,,,,,\r\n");
}

// The figures of a keyed exercise follow its score; a figure the keying had no element for is
// left empty.
void HistoryCsvTest::aKeyedExerciseCarriesItsTimingFigures() {
    ExerciseRecord keyed = exercise("ET", "ET");
    KeyingFigures figures;
    figures.dot = 1.25;
    figures.dash = 3.5;
    figures.characterGap = 2.75;
    figures.keyedWpm = 13.5;
    keyed.keying = figures;
    // No element gap or word gap was set, so those two columns stay empty between their neighbours
    // and the later figures keep their places.
    QCOMPARE(HistoryCsv::write({keyed}),
             kHeading + "2026-03-02T08:15:30.000Z,PRACTICE_XMIT,CUSTOM,7,15,1.5,2,11.25,ET,ET,"
                        "66.6666666666667,1.25,3.5,,2.75,,13.5\r\n");
}

QTEST_APPLESS_MAIN(HistoryCsvTest)
#include "HistoryCsvTest.moc"
