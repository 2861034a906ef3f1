/*
 * Runs a history export from a stored history to a CSV file and checks the file, the outcome and
 * the percentages told on the way. record() fills a history and closes it again before the export
 * opens the same path. The expected file content is what HistoryCsv::write makes of the history
 * read back, so the CSV format itself is not judged here.
 */
#include "progress/HistoryExport.h"

#include "platform/LocalFileSystem.h"
#include "progress/ExerciseHistory.h"
#include "progress/HistoryCsv.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

namespace {

void record(const QString& path, int exercises) {
    platform::LocalFileSystem files;
    ExerciseHistory history(path, files);
    for (int n = 0; n < exercises; ++n) {
        ExerciseRecord exercise;
        exercise.gradedAt =
            QDateTime(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc()).addSecs(qint64(60) * n);
        exercise.message = QStringLiteral("KM KM");
        // Odd exercises get a copy that begins with an equals sign, so the exported file also
        // holds cells of the formula kind.
        exercise.copy = n % 2 ? QStringLiteral("=KM") : QStringLiteral("KM KM");
        exercise.score = 100.0;
        // A failed QVERIFY leaves just this helper, not the test that called it, though the test
        // is marked as failed.
        QVERIFY(history.record(exercise));
    }
}

} // namespace

class HistoryExportTest : public QObject {
    Q_OBJECT

private slots:
    void theExportWritesTheFileAndTellsEachWholePercentOnceUpTo100_data();
    void theExportWritesTheFileAndTellsEachWholePercentOnceUpTo100();
};

void HistoryExportTest::theExportWritesTheFileAndTellsEachWholePercentOnceUpTo100_data() {
    QTest::addColumn<int>("exercises");
    QTest::newRow("fewer exercises than percents") << 7;
    QTest::newRow("more exercises than percents") << 250;
    QTest::newRow("an empty history") << 0;
}

void HistoryExportTest::theExportWritesTheFileAndTellsEachWholePercentOnceUpTo100() {
    QFETCH(int, exercises);
    QTemporaryDir folder;
    const QString historyPath = ExerciseHistory::pathIn(folder.path());
    record(historyPath, exercises);
    const QString destination = folder.filePath(QStringLiteral("history.csv"));
    platform::LocalFileSystem files;

    QList<int> told;
    const HistoryExport::Outcome outcome =
        HistoryExport::run(historyPath, destination, files, [&told](int percent) { told.append(percent); });

    QVERIFY(outcome.written);
    QVERIFY(!outcome.historyClosed);
    QCOMPARE(outcome.exercises, exercises);
    QVERIFY(!told.isEmpty());
    QCOMPARE(told.first(), 0);
    QCOMPARE(told.last(), 100);
    // Strictly rising from 0 to 100 means that no percentage is told twice, also when 250
    // exercises share about a hundred steps.
    for (qsizetype i = 1; i < told.size(); ++i)
        QVERIFY2(told[i] > told[i - 1], qPrintable(QString::number(told[i])));
    QFile written(destination);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const ExerciseHistory history(historyPath, files);
    QCOMPARE(written.readAll(), HistoryCsv::write(history.exercises()));
}

QTEST_GUILESS_MAIN(HistoryExportTest)
#include "HistoryExportTest.moc"
