/*
 * Checks that exercises handed to a HistoryWriter are stored in order, count in its summaries at
 * once, and wait when the history file is held by someone else. record() hands an exercise over
 * and the write may come later, so the tests look at the outcome after waitUntilWritten(), inside
 * read(), or once the writer is destroyed. Where a test needs content from before or after the
 * writer, it opens ExerciseHistory on the same path while no writer exists.
 */
#include "progress/HistoryWriter.h"

#include "HeldDatabase.h"
#include "TestFiles.h"
#include "platform/LocalFileSystem.h"
#include "progress/ExerciseHistory.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

namespace {

const QDateTime kMorning(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc());

// The minute sets the time after kMorning, so rising minutes give records in the order of their
// times.
ExerciseRecord exercise(int minute, const QString& message, const QString& copy, double score) {
    ExerciseRecord record;
    record.gradedAt = kMorning.addSecs(60 * qint64(minute));
    record.source = TrainingModes::AUTO_TRAINER;
    record.level = 3;
    record.characterWpm = 12;
    record.effectiveWpm = 12.0;
    record.message = message;
    record.copy = copy;
    record.score = score;
    return record;
}

QStringList messagesIn(const QList<ExerciseRecord>& exercises) {
    QStringList messages;
    for (const ExerciseRecord& each : exercises)
        messages.append(each.message);
    return messages;
}

QList<double> scoresIn(const QList<ExerciseSummary>& summaries) {
    QList<double> scores;
    for (const ExerciseSummary& each : summaries)
        scores.append(each.score);
    return scores;
}

// Catches the lines of the progress category while it lives.
class ProgressLog {
public:
    ProgressLog() {
        // The destination is set before the handler goes in, so the first message already finds
        // it. The destructor undoes this in reverse order.
        s_lines = &m_lines;
        m_previous = qInstallMessageHandler(&ProgressLog::record);
    }
    ~ProgressLog() {
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
    }
    ProgressLog(const ProgressLog&) = delete;
    ProgressLog& operator=(const ProgressLog&) = delete;

    const QStringList& lines() const { return m_lines; }

private:
    static void record(QtMsgType, const QMessageLogContext& context, const QString& message) {
        // Caught lines are not passed on to the previous handler, and lines of other categories
        // are dropped while the log lives.
        if (s_lines && context.category && QByteArray(context.category) == "morselight.progress")
            s_lines->append(message);
    }
    // Qt takes a plain function as message handler, which has no object to write to, so the list
    // is reached through this static. That allows one ProgressLog at a time.
    static inline QStringList* s_lines = nullptr;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

QStringList storedMessages(HistoryWriter& writer) {
    QStringList stored;
    // The list is filled through a reference to a local variable, which relies on read() returning
    // after the callback has run.
    writer.read([&](const ExerciseHistory& history) { stored = messagesIn(history.exercises()); });
    return stored;
}

QStringList keptAsideIn(const QTemporaryDir& folder) {
    return QDir(folder.path()).entryList({QStringLiteral("*.damaged-*")}, QDir::Files);
}

} // namespace

Q_DECLARE_METATYPE(HeldDatabase::Hold)

class HistoryWriterTest : public QObject {
    Q_OBJECT
private slots:
    void exercisesHandedOverAreStoredInTheirOrderAndReadBackAfterTheWrites();
    void closingWritesWhatIsStillWaiting();
    void theSummariesHoldTheStoredExercisesFollowedByThoseOfThisRun();
    void aHistoryThatCannotBeOpenedIsLoggedOnceAndThisRunsExercisesStillCount();
    void exercisesWaitForABusyHistoryAndAreWrittenAtTheFirstRetryThatFindsItFree_data();
    void exercisesWaitForABusyHistoryAndAreWrittenAtTheFirstRetryThatFindsItFree();
};

void HistoryWriterTest::exercisesHandedOverAreStoredInTheirOrderAndReadBackAfterTheWrites() {
    QTemporaryDir folder;
    platform::LocalFileSystem files;
    HistoryWriter writer(ExerciseHistory::pathIn(folder.path()), files);
    for (int i = 0; i < 20; ++i)
        writer.record(exercise(i, QStringLiteral("M%1").arg(i), QStringLiteral("M%1").arg(i), 100.0));

    QStringList stored;
    QList<StoredPosition> positions;
    writer.read([&](const ExerciseHistory& history) {
        stored = messagesIn(history.exercises());
        // The twentieth exercise carries M19. Its three characters are the three positions
        // expected below.
        positions = history.positionsOf(20);
    });
    QCOMPARE(stored.size(), 20);
    QCOMPARE(stored.first(), QStringLiteral("M0"));
    QCOMPARE(stored.last(), QStringLiteral("M19"));
    // The last one's positions are there too: the read came after every write.
    QCOMPARE(positions.size(), 3);
    QVERIFY(writer.isOpen());
}

void HistoryWriterTest::closingWritesWhatIsStillWaiting() {
    QTemporaryDir folder;
    platform::LocalFileSystem files;
    const QString path = ExerciseHistory::pathIn(folder.path());
    {
        // No wait is called in this scope: the writer's destruction alone has to bring both
        // exercises to the file.
        HistoryWriter writer(path, files);
        writer.record(exercise(0, QStringLiteral("PARIS"), QStringLiteral("PARS"), 80.0));
        writer.record(exercise(1, QStringLiteral("KM"), QStringLiteral("KM"), 100.0));
    }
    ExerciseHistory reopened(path, files);
    QCOMPARE(messagesIn(reopened.exercises()), (QStringList{QStringLiteral("PARIS"), QStringLiteral("KM")}));
}

void HistoryWriterTest::theSummariesHoldTheStoredExercisesFollowedByThoseOfThisRun() {
    QTemporaryDir folder;
    platform::LocalFileSystem files;
    const QString path = ExerciseHistory::pathIn(folder.path());
    {
        // The earlier exercises are written and the history is closed before the writer opens the
        // path, so they count as stored ones and not as this run's.
        ExerciseHistory earlier(path, files);
        QVERIFY(earlier.record(exercise(0, QStringLiteral("A"), QStringLiteral("A"), 10.0)));
        QVERIFY(earlier.record(exercise(1, QStringLiteral("B"), QStringLiteral("B"), 20.0)));
    }
    HistoryWriter writer(path, files);
    writer.record(exercise(2, QStringLiteral("C"), QStringLiteral("C"), 30.0));
    // At once after the hand-over, before the write need have happened.
    QCOMPARE(scoresIn(writer.summaries()), (QList<double>{10.0, 20.0, 30.0}));
    // The same three scores are expected after the write. An exercise that is now in the file must
    // not be counted a second time as one of this run.
    writer.waitUntilWritten();
    QCOMPARE(scoresIn(writer.summaries()), (QList<double>{10.0, 20.0, 30.0}));
}

void HistoryWriterTest::aHistoryThatCannotBeOpenedIsLoggedOnceAndThisRunsExercisesStillCount() {
    QTemporaryDir folder;
    platform::LocalFileSystem files;
    // A folder stands where the file goes: SQLite cannot open it, and it cannot be kept aside
    // as a file would be, so the history stays closed for the run.
    const QString path = ExerciseHistory::pathIn(folder.path());
    QVERIFY(QDir().mkpath(path));
    // A file inside the folder makes the folder worth keeping; at the end its content shows that
    // the writer left it alone.
    QVERIFY(TestFiles::writeFile(path + QStringLiteral("/keep.txt"), "the student's own file"));

    // The log starts before the writer, since the lines about the failed opening come while the
    // writer is constructed.
    ProgressLog log;
    {
        HistoryWriter writer(path, files);
        QVERIFY(!writer.isOpen());
        // How many lines the opening logs is left open. What counts is that two exercises later
        // the number is unchanged, so a closed history does not log again for each exercise.
        const qsizetype linesAtOpening = log.lines().size();
        QVERIFY(linesAtOpening >= 1);
        writer.record(exercise(0, QStringLiteral("A"), QStringLiteral("A"), 100.0));
        writer.record(exercise(1, QStringLiteral("B"), QStringLiteral("X"), 0.0));
        writer.waitUntilWritten();
        QCOMPARE(scoresIn(writer.summaries()), (QList<double>{100.0, 0.0}));
        QCOMPARE(log.lines().size(), linesAtOpening);
    }
    QCOMPARE(TestFiles::readFile(path + QStringLiteral("/keep.txt")), QByteArray("the student's own file"));
}

void HistoryWriterTest::exercisesWaitForABusyHistoryAndAreWrittenAtTheFirstRetryThatFindsItFree_data() {
    QTest::addColumn<HeldDatabase::Hold>("hold");
    QTest::newRow("the whole file held") << HeldDatabase::Hold::WholeFile;
    QTest::newRow("its writing held") << HeldDatabase::Hold::Writing;
}

void HistoryWriterTest::exercisesWaitForABusyHistoryAndAreWrittenAtTheFirstRetryThatFindsItFree() {
    QFETCH(HeldDatabase::Hold, hold);
    QTemporaryDir folder;
    platform::LocalFileSystem files;
    const QString path = ExerciseHistory::pathIn(folder.path());
    {
        ExerciseHistory earlier(path, files);
        QVERIFY(earlier.record(exercise(0, QStringLiteral("A"), QStringLiteral("A"), 100.0)));
    }
    // The file is held before the writer exists, so the writer meets the hold from its very start.
    HeldDatabase held(path, hold);
    QVERIFY(held.isHeld());

    HistoryWriter writer(path, files, 0);
    // Being held is no trouble yet while nothing waits to be written.
    QCOMPARE(writer.takeNewTrouble(), HistoryWriter::Trouble::None);
    // B and C get different scores, 100 and 0, so the check of the last two summaries also proves
    // their order. Whether A is listed before them while the file is held stays open.
    writer.record(exercise(1, QStringLiteral("B"), QStringLiteral("B"), 100.0));
    writer.record(exercise(2, QStringLiteral("C"), QStringLiteral("X"), 0.0));
    writer.waitUntilWritten();
    QVERIFY(writer.waitingForAccess());
    QVERIFY(writer.hasUnwritten());
    // Taking the trouble also clears it: the first call gives Busy, the second None, so a caller
    // can report it once.
    QCOMPARE(writer.takeNewTrouble(), HistoryWriter::Trouble::Busy);
    QCOMPARE(writer.takeNewTrouble(), HistoryWriter::Trouble::None);
    // Both count for the statistics already.
    QCOMPARE(scoresIn(writer.summaries()).mid(scoresIn(writer.summaries()).size() - 2),
             (QList<double>{100.0, 0.0}));

    // Still held: the retry finds it busy, and nothing is lost or moved.
    writer.retry();
    // The retry's result is known just after this wait; asking for the state earlier could show
    // the one from before.
    writer.waitUntilWritten();
    QVERIFY(writer.waitingForAccess());
    // A busy file must not be taken for a damaged one, which would leave a file matching
    // *.damaged-* in the folder.
    QCOMPARE(keptAsideIn(folder), QStringList());

    held.release();
    writer.retry();
    writer.waitUntilWritten();
    QVERIFY(!writer.waitingForAccess());
    QVERIFY(!writer.hasUnwritten());
    // B and C appear once each, after A, although writing them was attempted more than once.
    QCOMPARE(storedMessages(writer),
             (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    QCOMPARE(keptAsideIn(folder), QStringList());
    // A retry that succeeds raises no new trouble.
    QCOMPARE(writer.takeNewTrouble(), HistoryWriter::Trouble::None);
}

QTEST_GUILESS_MAIN(HistoryWriterTest)
#include "HistoryWriterTest.moc"
