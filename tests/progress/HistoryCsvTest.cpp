/*
 * Compares the CSV text that HistoryCsv::write makes from exercise records with what a reader of
 * it should get. Some tests check the exact bytes, heading included; the others pass the output
 * through readCsv, a strict parser written here, and look at single cells by column. The records
 * come from exercise(), which fixes the figures and varies just message and copy, so one expected
 * row serves many cases. Tests that need other figures change the returned record before they
 * write it.
 */
#include "progress/HistoryCsv.h"

#include <QTest>
#include <QTimeZone>
#include <optional>

namespace {

ExerciseRecord exercise(const QString& message, const QString& copy) {
    ExerciseRecord record;
    // The zone is 3600 seconds ahead of UTC, so 09:15:30 here must appear as 08:15:30.000Z in the
    // rows. A zone other than UTC makes the tests notice an export that leaves out the conversion.
    record.gradedAt = QDateTime(QDate(2026, 3, 2), QTime(9, 15, 30), QTimeZone(3600));
    record.mode = GameModes::PRACTICE_XMIT;
    record.source = TrainingModes::CUSTOM;
    record.level = 7;
    record.characterWpm = 15;
    record.characterSpacing = 1.5;
    // A whole value is expected as 2, without a decimal point, while 1.5 and 11.25 keep their
    // decimals.
    record.wordSpacing = 2.0;
    record.effectiveWpm = 11.25;
    record.message = message;
    record.copy = copy;
    // Two thirds of 100 has no finite decimal form, so the expected 66.6666666666667 pins the
    // rounding to 15 significant digits.
    record.score = 200.0 / 3.0;
    return record;
}

// Seventeen columns. The six keyed ones come last, so a row without keying figures ends with its
// score and six commas.
const QByteArray kHeading = "graded_at,mode,source,level,character_wpm,character_spacing,word_spacing,"
                            "effective_wpm,message,copy,score,keyed_dot,keyed_dash,keyed_element_gap,"
                            "keyed_character_gap,keyed_word_gap,keyed_wpm\r\n";

// Reads CSV as a spreadsheet's importer does (RFC 4180): fields split at commas, records at CR LF,
// a quoted field may hold commas, quotation marks doubled and line breaks. Nothing when the text
// is not well-formed CSV.
std::optional<QList<QStringList>> readCsv(const QByteArray& bytes) {
    const QString text = QString::fromUtf8(bytes);
    QList<QStringList> records;
    QStringList record;
    QString field;
    qsizetype i = 0;
    // Clearing the field matters beyond reuse: an empty field is what lets the next quotation mark
    // open a quoted one.
    const auto endField = [&] {
        record.append(field);
        field.clear();
    };
    while (i < text.size()) {
        // A quotation mark opens a quoted field just at the field's start. In K"M the K has been
        // collected already, so the mark falls through to the stray-mark case and the text is
        // refused.
        if (text[i] == u'"' && field.isEmpty()) {
            ++i;
            for (;;) {
                if (i >= text.size())
                    return std::nullopt; // an open quotation
                if (text[i] == u'"') {
                    // Two marks in a row stand for one and the field goes on; a single mark ends
                    // it. "SAY ""HI""" therefore reads as SAY "HI".
                    if (i + 1 < text.size() && text[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
            // The separator is looked at but not consumed. The outer loop ends the field there, by
            // the same branches that end an unquoted one.
            if (i < text.size() && text[i] != u',' && text[i] != u'\r')
                return std::nullopt; // text after a closing quotation mark
            continue;
        }
        if (text[i] == u',') {
            endField();
            ++i;
        } else if (text[i] == u'\r') {
            // Outside quotation marks a CR counts only together with the LF after it, and both are
            // skipped at once.
            if (i + 1 >= text.size() || text[i + 1] != u'\n')
                return std::nullopt; // a bare CR outside quotation marks
            endField();
            records.append(record);
            record.clear();
            i += 2;
        } else if (text[i] == u'\n' || text[i] == u'"') {
            return std::nullopt; // a bare LF or a stray quotation mark
        } else {
            field += text[i++];
        }
    }
    // Ending a record empties both field and record, so anything left here belongs to a row
    // without its CR LF. The last row needs that ending too.
    if (!field.isEmpty() || !record.isEmpty())
        return std::nullopt; // the last record not ended
    return records;
}

// These indexes count from 0 in the order of kHeading and must move with it.
constexpr qsizetype kMessageColumn = 8;
constexpr qsizetype kCopyColumn = 9;
constexpr qsizetype kScoreColumn = 10;

} // namespace

class HistoryCsvTest : public QObject {
    Q_OBJECT

private slots:
    void exportHasAHeadingAndOneRowPerExercise();
    // Qt Test runs the slot ending in _data first, then the test of the same name once for each
    // row it added.
    void fieldsAreQuotedWhereTheyMustBe_data();
    void fieldsAreQuotedWhereTheyMustBe();
    void aKeyedExerciseCarriesItsTimingFigures();
    void aTextCellASpreadsheetWouldRunIsReadBackAsText_data();
    void aTextCellASpreadsheetWouldRunIsReadBackAsText();
    void theFiguresOfAnExerciseStayNumbers();
};

void HistoryCsvTest::exportHasAHeadingAndOneRowPerExercise() {
    const QByteArray csv = HistoryCsv::write({exercise("KM", "KN"), exercise("PARIS", "PARIS")});
    QCOMPARE(csv, kHeading + "2026-03-02T08:15:30.000Z,PRACTICE_XMIT,CUSTOM,7,15,1.5,2,11.25,KM,KN,"
                             "66.6666666666667,,,,,,\r\n"
                             "2026-03-02T08:15:30.000Z,PRACTICE_XMIT,CUSTOM,7,15,1.5,2,11.25,PARIS,PARIS,"
                             "66.6666666666667,,,,,,\r\n");
    // With no exercises the export is the heading alone, not an empty text.
    QCOMPARE(HistoryCsv::write({}), kHeading);
}

void HistoryCsvTest::fieldsAreQuotedWhereTheyMustBe_data() {
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QByteArray>("field");

    QTest::newRow("plain") << "KMR" << QByteArray("KMR");
    QTest::newRow("comma") << "K,M" << QByteArray("\"K,M\"");
    QTest::newRow("quotation mark doubled") << "SAY \"HI\"" << QByteArray("\"SAY \"\"HI\"\"\"");
    QTest::newRow("line break") << "K\nM" << QByteArray("\"K\nM\"");
    // A lone carriage return needs quoting as well, since outside quotation marks it would read as
    // half of a row's end.
    QTest::newRow("carriage return") << "K\rM" << QByteArray("\"K\rM\"");
    QTest::newRow("spaces stay unquoted") << "PARIS PARIS" << QByteArray("PARIS PARIS");
    // An empty copy is written as nothing between two commas, not as a pair of quotation marks.
    QTest::newRow("empty copy") << "" << QByteArray("");
    QTest::newRow("not ASCII, as UTF-8") << "K\u25A0M" << QByteArray("K\xE2\x96\xA0M");
}

void HistoryCsvTest::fieldsAreQuotedWhereTheyMustBe() {
    QFETCH(QString, copy);
    QFETCH(QByteArray, field);

    // The whole row is compared, so a wrongly quoted copy that pushed the score out of its column
    // would show too.
    const QByteArray csv = HistoryCsv::write({exercise("KM", copy)});
    QCOMPARE(csv, kHeading + "2026-03-02T08:15:30.000Z,PRACTICE_XMIT,CUSTOM,7,15,1.5,2,11.25,KM," + field +
                      ",66.6666666666667,,,,,,\r\n");
}

// The figures of a keyed exercise follow its score; a figure the keying had no element for is
// left empty.
void HistoryCsvTest::aKeyedExerciseCarriesItsTimingFigures() {
    ExerciseRecord keyed = exercise("ET", "ET");
    // The element gap and the word gap are left unset. Their places stay empty between commas, as
    // in 3.5,,2.75,,13.5, so the later figures keep their columns.
    KeyingFigures figures;
    figures.dot = 1.25;
    figures.dash = 3.5;
    figures.characterGap = 2.75;
    figures.keyedWpm = 13.5;
    keyed.keying = figures;
    QCOMPARE(HistoryCsv::write({keyed}),
             kHeading + "2026-03-02T08:15:30.000Z,PRACTICE_XMIT,CUSTOM,7,15,1.5,2,11.25,ET,ET,"
                        "66.6666666666667,1.25,3.5,,2.75,,13.5\r\n");
}

// A message or copy that begins as a formula would be run by a spreadsheet that opens the file;
// it is written with an apostrophe before it, which the spreadsheet shows as text and hides.
void HistoryCsvTest::aTextCellASpreadsheetWouldRunIsReadBackAsText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("readBack");

    QTest::newRow("equals sign") << "=1+1"
                                 << "'=1+1";
    QTest::newRow("plus sign") << "+SUM(A1)"
                               << "'+SUM(A1)";
    QTest::newRow("minus sign") << "-2+3"
                                << "'-2+3";
    QTest::newRow("at sign") << "@SUM(1)"
                             << "'@SUM(1)";
    QTest::newRow("leading tab") << "\t=1+1"
                                 << "'\t=1+1";
    QTest::newRow("leading carriage return") << "\r=1+1"
                                             << "'\r=1+1";
    // Both rules meet here: the apostrophe goes in front and the commas and marks force quoting.
    // readCsv undoes the quoting, so just the apostrophe remains in the expected text.
    QTest::newRow("formula that needs quoting") << "=HYPERLINK(\"http://x\",\"K\")"
                                                << "'=HYPERLINK(\"http://x\",\"K\")";
    // The first character alone decides; the same signs further on bring no apostrophe.
    QTest::newRow("formula signs inside the text stay") << "K=M+R-T@"
                                                        << "K=M+R-T@";
    QTest::newRow("leading space stays") << " =1"
                                         << " =1";
    QTest::newRow("empty stays empty") << ""
                                       << "";
}

void HistoryCsvTest::aTextCellASpreadsheetWouldRunIsReadBackAsText() {
    QFETCH(QString, text);
    QFETCH(QString, readBack);

    // The text stands once as message and once as copy, with a harmless KM in the other column, so
    // that both columns are tried and neither affects its neighbour.
    const std::optional<QList<QStringList>> read = readCsv(
        HistoryCsv::write({exercise(text, QStringLiteral("KM")), exercise(QStringLiteral("KM"), text)}));
    // On failure QVERIFY2 returns from the test, so the lines below can rely on read holding a
    // value.
    QVERIFY2(read, "the export is not well-formed CSV");
    QCOMPARE(read->size(), 3);
    // Each row must have as many fields as the heading, which fails if a comma inside a text
    // splits it.
    for (const QStringList& record : *read)
        QCOMPARE(record.size(), (*read)[0].size());
    QCOMPARE((*read)[1][kMessageColumn], readBack);
    QCOMPARE((*read)[1][kCopyColumn], QStringLiteral("KM"));
    QCOMPARE((*read)[2][kMessageColumn], QStringLiteral("KM"));
    QCOMPARE((*read)[2][kCopyColumn], readBack);
}

// The figures are the program's own, written as numbers; a negative one is still a number.
void HistoryCsvTest::theFiguresOfAnExerciseStayNumbers() {
    ExerciseRecord odd = exercise(QStringLiteral("KM"), QStringLiteral("KM"));
    odd.level = -1;
    odd.score = -0.5;
    const std::optional<QList<QStringList>> read = readCsv(HistoryCsv::write({odd}));
    QVERIFY(read);
    // Column 3 is the level. Its minus sign gets no apostrophe, unlike the text -2+3 in a message.
    QCOMPARE((*read)[1][3], QStringLiteral("-1"));
    QCOMPARE((*read)[1][kScoreColumn], QStringLiteral("-0.5"));
}

// No application object is created; nothing here needs an event loop.
QTEST_APPLESS_MAIN(HistoryCsvTest)
#include "HistoryCsvTest.moc"
