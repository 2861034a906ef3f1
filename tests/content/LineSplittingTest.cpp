/*
 * Checks PlainText::SplitLines against a table of texts. Qt Test takes the rows from the slot
 * ending in _data and runs its partner once for each, comparing whole lists, so order and empty
 * entries count. The expected lists all fit a cut at each CR that skips empty pieces, followed by
 * the removal of every LF.
 */
#include "content/PlainText.h"

#include <QTest>

class LineSplittingTest : public QObject {
    Q_OBJECT

private slots:
    void linesEndAtCarriageReturns_data();
    void linesEndAtCarriageReturns();
};

void LineSplittingTest::linesEndAtCarriageReturns_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("CR LF between lines") << "A\r\nB\r\nC" << QStringList{"A", "B", "C"};
    // The piece after the last CR still holds its LF, so it is not skipped and ends up as an empty
    // entry.
    QTest::newRow("CR LF after the last line adds an empty entry") << "A\r\nB\r\nC\r\n"
                                                                   << QStringList{"A", "B", "C", ""};
    QTest::newRow("LF only joins every line") << "A\nB\nC" << QStringList{"ABC"};
    QTest::newRow("empty line between lines") << "A\r\n\r\nB" << QStringList{"A", "", "B"};
    QTest::newRow("two CRs in a row leave nothing between") << "A\r\rB" << QStringList{"A", "B"};
    QTest::newRow("CR alone ends a line") << "A\rB" << QStringList{"A", "B"};
    QTest::newRow("spaces at the ends remain") << " A B \r\n C " << QStringList{" A B ", " C "};
    QTest::newRow("line feed inside a line is removed") << "SOS\nSOS\r\nK" << QStringList{"SOSSOS", "K"};
    QTest::newRow("empty text") << "" << QStringList();
    QTest::newRow("only CRs") << "\r\r\r" << QStringList();
}

void LineSplittingTest::linesEndAtCarriageReturns() {
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(PlainText::SplitLines(text), expected);
}

QTEST_APPLESS_MAIN(LineSplittingTest)
#include "LineSplittingTest.moc"
