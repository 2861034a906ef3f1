/*
 * Checks a store of graded exercises against real SQLite files in a temporary folder that is made
 * new before each test. Most tests build a history or a foreign file at one path, open an
 * ExerciseHistory on it, and read back through that object, through a second one, or from the raw
 * bytes on disk. Inner scopes matter throughout: they close one history before the file is
 * reopened, compared or held by another connection. Expected log messages are announced before the
 * call that logs them, because QTest fails a test whose announced message never comes. Older files
 * are written as plain SQL so that the upgrades start from rows the current code did not produce.
 */
#include "progress/ExerciseHistory.h"

#include "HeldDatabase.h"
#include "TestFiles.h"
#include "morse/EffectiveSpeed.h"
#include "platform/LocalFileSystem.h"

#include <QDir>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <functional>

namespace {

// The same instant as 1772442000000 ms since the epoch, which is the time of the first exercise in
// both hand-written histories below.
const QDateTime kMorning(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc());

// The machine's files, with a move that fails on demand as it does in a folder whose entries
// cannot change (permissions alone do not stop a process that runs as root).
class RefusingFileSystem : public platform::LocalFileSystem {
public:
    // Off at first, so the object behaves like the plain file system until a test sets it.
    bool refuseMoving = false;

    // A failure is told by the returned text, which must show up in the logged warning; nothing on
    // disk is touched in that case.
    QString rename(const QString& from, const QString& to) override {
        if (refuseMoving)
            return QStringLiteral("Permission denied");
        return LocalFileSystem::rename(from, to);
    }
};

// Builds a receive-practice record in which only message, copy and score vary. The effective speed
// is a set figure, not worked out from the speed and spacings beside it, so a round trip shows
// that it is stored as given. Every record gets the same time, so a test that depends on order
// relies on the order of recording or sets gradedAt itself.
ExerciseRecord exercise(const QString& message, const QString& copy, double score) {
    ExerciseRecord record;
    record.gradedAt = kMorning;
    record.mode = GameModes::PRACTICE_RECV;
    record.source = TrainingModes::CUSTOM;
    record.level = 4;
    record.characterWpm = 15;
    record.characterSpacing = 1.5;
    record.wordSpacing = 2.0;
    record.effectiveWpm = 11.25;
    record.message = message;
    record.copy = copy;
    record.score = score;
    return record;
}

// Runs `statements` on the SQLite file at `path` through a connection of the test's own.
void runOnFile(const QString& path, const QStringList& statements) {
    // Qt keeps connections by name for the whole process, so this name differs from the reader's
    // and is given back at the end of each call.
    const QString name = QStringLiteral("test-writer");
    {
        // The inner scope ends the lives of the database handle and the query before
        // removeDatabase, which warns that the connection is still in use if either is alive.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        QVERIFY(database.open());
        QSqlQuery query(database);
        for (const QString& statement : statements)
            QVERIFY2(query.exec(statement), qPrintable(statement));
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Reads the schema number straight from the file, without going through ExerciseHistory. QVERIFY
// needs a function that returns void, so a failed open or query shows as -1, which equals none of
// the versions the tests expect.
int userVersionOf(const QString& path) {
    const QString name = QStringLiteral("test-reader");
    int version = -1;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        if (database.open()) {
            QSqlQuery query(database);
            if (query.exec(QStringLiteral("PRAGMA user_version")) && query.next())
                version = query.value(0).toInt();
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return version;
}

// The history as the first version of the program wrote it: exercises without their effective
// speed and without the positions of their copies.
const QStringList kVersionOneHistory = {
    QStringLiteral("PRAGMA application_id = 1296844871"),
    QStringLiteral("CREATE TABLE exercises (id INTEGER PRIMARY KEY, graded_at INTEGER NOT NULL, "
                   "mode INTEGER NOT NULL, source INTEGER NOT NULL, level INTEGER NOT NULL, "
                   "character_wpm INTEGER NOT NULL, character_spacing REAL NOT NULL, "
                   "word_spacing REAL NOT NULL, message TEXT NOT NULL, copy TEXT NOT NULL, "
                   "score REAL NOT NULL)"),
    QStringLiteral("CREATE INDEX exercises_by_time ON exercises (graded_at)"),
    QStringLiteral("INSERT INTO exercises VALUES (1, 1772442000000, 0, 0, 3, 15, 1.0, 2.0, "
                   "'KMRS UK', 'KMS UK', 85.7142857142857)"),
    QStringLiteral("INSERT INTO exercises VALUES (2, 1772442060000, 1, 2, 5, 20, 2.0, 3.0, "
                   "'PARIS', 'PARIS', 100.0)"),
    QStringLiteral("PRAGMA user_version = 1"),
};

// The history as the version before the keying figures wrote it: effective speeds, lined-up
// positions and their tallies, for one exercise of each kind of practice.
const QStringList kVersionTwoHistory = {
    QStringLiteral("PRAGMA application_id = 1296844871"),
    QStringLiteral("CREATE TABLE exercises (id INTEGER PRIMARY KEY, graded_at INTEGER NOT NULL, "
                   "mode INTEGER NOT NULL, source INTEGER NOT NULL, level INTEGER NOT NULL, "
                   "character_wpm INTEGER NOT NULL, character_spacing REAL NOT NULL, "
                   "word_spacing REAL NOT NULL, message TEXT NOT NULL, copy TEXT NOT NULL, "
                   "score REAL NOT NULL, effective_wpm REAL NOT NULL DEFAULT 0)"),
    QStringLiteral("CREATE INDEX exercises_by_time ON exercises (graded_at)"),
    QStringLiteral("CREATE TABLE positions (exercise_id INTEGER NOT NULL REFERENCES exercises (id), "
                   "position INTEGER NOT NULL, sent TEXT NOT NULL, copied TEXT NOT NULL, "
                   "is_right INTEGER NOT NULL, PRIMARY KEY (exercise_id, position)) WITHOUT ROWID"),
    QStringLiteral("CREATE TABLE position_tallies (sent TEXT NOT NULL, copied TEXT NOT NULL, "
                   "is_right INTEGER NOT NULL, times INTEGER NOT NULL, "
                   "PRIMARY KEY (sent, copied, is_right)) WITHOUT ROWID"),
    QStringLiteral("INSERT INTO exercises VALUES (1, 1772442000000, 0, 0, 3, 15, 1.0, 1.0, "
                   "'KM', 'KX', 50.0, 15.0)"),
    QStringLiteral("INSERT INTO exercises VALUES (2, 1772442060000, 1, 2, 3, 15, 1.0, 1.0, "
                   "'TEN', 'TEN', 100.0, 15.0)"),
    QStringLiteral("INSERT INTO positions VALUES (1, 0, 'K', 'K', 1), (1, 1, 'M', 'X', 0), "
                   "(2, 0, 'T', 'T', 1), (2, 1, 'E', 'E', 1), (2, 2, 'N', 'N', 1)"),
    QStringLiteral("INSERT INTO position_tallies VALUES ('K', 'K', 1, 1), ('M', 'X', 0, 1), "
                   "('T', 'T', 1, 1), ('E', 'E', 1, 1), ('N', 'N', 1, 1)"),
    QStringLiteral("PRAGMA user_version = 2"),
};

// Makes keying figures with fixed element and character gaps. An empty dot or dash stands for an
// element that could not be measured; wordGap is not set here, and a test that wants one fills it
// in afterwards.
KeyingFigures figures(std::optional<double> dot, std::optional<double> dash, double keyedWpm) {
    KeyingFigures keyed;
    keyed.dot = dot;
    keyed.dash = dash;
    keyed.elementGap = 1.1;
    keyed.characterGap = 2.6;
    keyed.keyedWpm = keyedWpm;
    return keyed;
}

using FileMaker = std::function<void(const QString&)>;

// Keeps the order of the list, so comparing the result checks which exercises are there and in
// what order.
QStringList messagesIn(const QList<ExerciseRecord>& exercises) {
    QStringList messages;
    for (const ExerciseRecord& each : exercises)
        messages.append(each.message);
    return messages;
}

} // namespace
// QFETCH and addColumn need these types known to Qt's meta-type system, and the macro has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(FileMaker)
Q_DECLARE_METATYPE(HeldDatabase::Hold)

class ExerciseHistoryTest : public QObject {
    Q_OBJECT

private slots:
    // The history's upgrades are information, which a run logs only when asked.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("morselight.progress.info=true")); }
    // An empty rule set takes back the filter set in initTestCase.
    void cleanupTestCase() { QLoggingCategory::setFilterRules(QString()); }
    void init();

    void recordedExerciseComesBackWithItsLinedUpPositions();
    void historyStaysBesideTheDataFileAndLeavesItsBytesAlone();
    void historyOutlastsTheProgram();
    void aRemovedExerciseLeavesEveryFigureAndAMissingOneChangesNothing();
    void scoreThatIsNoNumberIsRefused();
    void unusableFileIsKeptAsideAndAFreshHistoryStarted_data();
    void unusableFileIsKeptAsideAndAFreshHistoryStarted();
    void unusableFileThatCannotBeMovedIsLeftUnwritten();
    void aHistoryHeldByAnotherProgramIsLeftInPlaceAndReportedBusy_data();
    void aHistoryHeldByAnotherProgramIsLeftInPlaceAndReportedBusy();
    void anOlderHistoryWhoseWritingIsHeldIsBroughtForwardOnlyOnceItIsFree();
    void emptyFileBecomesAHistoryInPlace();
    void versionOneHistoryIsBroughtForward();
    void versionTwoHistoryIsBroughtForwardKeepingEveryRow();
    void theKeyingFiguresOfAnExerciseComeBackWithIt();

private:
    // Asks the class itself for the file name, so the tests open the same file the program would
    // use in that folder.
    QString historyPath() const { return ExerciseHistory::pathIn(m_folder->path()); }
    // Looks for set-aside files on disk by their name, independently of keptAsidePath(), so a test
    // can hold what the object reports against what is really there.
    QStringList keptAsideFiles() const {
        return QDir(m_folder->path())
            .entryList({QStringLiteral("MCProgressHistory.sqlite.damaged-*")}, QDir::Files);
    }

    std::unique_ptr<QTemporaryDir> m_folder;
    platform::LocalFileSystem m_files;
};

// QTest runs this before every test function and every data row. Replacing the pointer deletes the
// previous folder with its files, so no row sees the history of another.
void ExerciseHistoryTest::init() {
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void ExerciseHistoryTest::recordedExerciseComesBackWithItsLinedUpPositions() {
    ExerciseHistory history(historyPath(), m_files);
    QVERIFY(history.isOpen());

    // The copy is in lower case while the positions below are expected in upper case. It has 3 of
    // 5 characters right, which would be 60, yet 40.0 goes in and must come back: the store keeps
    // the score it is handed.
    const ExerciseRecord stored = exercise(QStringLiteral("HELLO"), QStringLiteral("hexo"), 40.0);
    const std::optional<qint64> id = history.record(stored);
    QVERIFY(id.has_value());

    const QList<ExerciseRecord> back = history.exercises();
    QCOMPARE(back.size(), 1);
    const ExerciseRecord& read = back.first();
    QCOMPARE(read.gradedAt, stored.gradedAt);
    QCOMPARE(read.mode, stored.mode);
    QCOMPARE(read.source, stored.source);
    QCOMPARE(read.level, stored.level);
    QCOMPARE(read.characterWpm, stored.characterWpm);
    QCOMPARE(read.characterSpacing, stored.characterSpacing);
    QCOMPARE(read.wordSpacing, stored.wordSpacing);
    QCOMPARE(read.effectiveWpm, stored.effectiveWpm);
    QCOMPARE(read.message, stored.message);
    QCOMPARE(read.copy, stored.copy);
    QCOMPARE(read.score, stored.score);

    // HEXO against HELLO: H and E right, one L missed, the other copied as X, O right.
    const QList<StoredPosition> positions = history.positionsOf(*id);
    // One position for each character of the message, not of the four-character copy. The size is
    // checked first because the loop indexes the three expected lists by it.
    QCOMPARE(positions.size(), 5);
    const QStringList sent{"H", "E", "L", "L", "O"};
    const QStringList copied{"H", "E", "", "X", "O"};
    const QList<bool> right{true, true, false, false, true};
    for (qsizetype i = 0; i < positions.size(); ++i) {
        QCOMPARE(positions.at(i).sent, sent.at(i));
        QCOMPARE(positions.at(i).copied, copied.at(i));
        QCOMPARE(positions.at(i).right, right.at(i));
    }
}

// Puts a file of known bytes beside the history; what the bytes mean plays no part, only that the
// same ones are read back.
void ExerciseHistoryTest::historyStaysBesideTheDataFileAndLeavesItsBytesAlone() {
    const QString dataFile = m_folder->path() + QStringLiteral("/MCPlayerData.dat");
    const QByteArray record = QByteArray::fromHex("0001000000ffffffff01000000000000000c02000000");
    QVERIFY(TestFiles::writeFile(dataFile, record));

    {
        // The history is closed before the bytes are compared, so the check covers opening,
        // writing and closing.
        ExerciseHistory history(historyPath(), m_files);
        QVERIFY(history.record(exercise(QStringLiteral("KM"), QStringLiteral("KM"), 100.0)));
    }

    QCOMPARE(QFileInfo(historyPath()).absolutePath(), QFileInfo(dataFile).absolutePath());
    QVERIFY(QFileInfo(historyPath()).isFile());
    QCOMPARE(TestFiles::readFile(dataFile), record);
}

void ExerciseHistoryTest::historyOutlastsTheProgram() {
    {
        ExerciseHistory history(historyPath(), m_files);
        QVERIFY(history.record(exercise(QStringLiteral("KM"), QStringLiteral("KM"), 100.0)));
        QVERIFY(history.record(exercise(QStringLiteral("MK"), QStringLiteral("KK"), 50.0)));
    }
    ExerciseHistory reopened(historyPath(), m_files);
    QVERIFY(reopened.isOpen());
    QCOMPARE(reopened.exercises().size(), 2);
    // Both exercises carry the same time, so this also requires that exercises of equal time come
    // back in the order they were recorded.
    QCOMPARE(reopened.exercises().at(1).copy, QStringLiteral("KK"));
    QVERIFY(keptAsideFiles().isEmpty());
}

void ExerciseHistoryTest::aRemovedExerciseLeavesEveryFigureAndAMissingOneChangesNothing() {
    ExerciseHistory history(historyPath(), m_files);
    const std::optional<qint64> kept =
        history.record(exercise(QStringLiteral("KM"), QStringLiteral("KM"), 100.0));
    // Adds K sent and right, M copied as K, and R right. Before the removal the tallies stand at K
    // 2 of 2, M 1 of 2 and R 1 of 1, with one confusion.
    const std::optional<qint64> removed =
        history.record(exercise(QStringLiteral("KMR"), QStringLiteral("KKR"), 67.0));
    QVERIFY(kept && removed);
    QVERIFY(history.remove(*removed));

    QCOMPARE(history.exerciseCount(), 1);
    QVERIFY(history.positionsOf(*removed).isEmpty());
    QCOMPARE(history.positionsOf(*kept).size(), 2);
    // The running tallies lose what the removed copy added, and no confusion is left of it.
    const QList<CharacterTally> tallies = history.characterTallies();
    // K and M remain at 1 of 1 each. R came only from the removed exercise and must be gone from
    // the list, not stay there with a count of zero.
    QCOMPARE(tallies.size(), 2);
    for (const CharacterTally& tally : tallies)
        QVERIFY2(tally.sent == 1 && tally.right == 1, qPrintable(tally.character));
    QVERIFY(history.confusions().isEmpty());

    // The second removal of the same id is refused with a warning and a false result, and the
    // counts after it must be as before.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no exercise \\d+ is stored")));
    QVERIFY(!history.remove(*removed));
    QCOMPARE(history.exerciseCount(), 1);
    QCOMPARE(history.characterTallies().size(), 2);
}

void ExerciseHistoryTest::scoreThatIsNoNumberIsRefused() {
    ExerciseHistory history(historyPath(), m_files);
    QVERIFY(history.record(exercise(QStringLiteral("KM"), QStringLiteral("KM"), 100.0)));

    // A check with no message to grade against divides nothing by nothing; stored, it would
    // poison every average it falls into.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("exercise was not recorded")));
    QVERIFY(!history.record(exercise(QString(), QStringLiteral("KM"), qQNaN())));

    // The refused record must leave nothing half stored: one exercise, and tallies for K and M
    // only.
    QCOMPARE(history.exercises().size(), 1);
    QCOMPARE(history.characterTallies().size(), 2);
}

// Each row pairs a way to make an unusable file with a piece of the reason that must appear in the
// warning, so a file rejected on other grounds fails the test.
void ExerciseHistoryTest::unusableFileIsKeptAsideAndAFreshHistoryStarted_data() {
    QTest::addColumn<FileMaker>("makeFile");
    QTest::addColumn<QString>("reason");

    QTest::newRow("not a database") << FileMaker([](const QString& path) {
        QVERIFY(TestFiles::writeFile(path, QByteArray("a shopping list, not a history\n").repeated(200)));
    }) << "not a database";
    // A sound SQLite database that never sets application_id, which SQLite then reports as 0.
    // Having a table of its own sets it apart from the empty file, which is taken over in place.
    QTest::newRow("another program's database") << FileMaker([](const QString& path) {
        runOnFile(path, {QStringLiteral("CREATE TABLE contacts (name TEXT)"),
                         QStringLiteral("INSERT INTO contacts VALUES ('Ada')")});
    }) << "another program";
    // Carries the right application id but schema 9, above the current 4. Such a file is set aside
    // like a damaged one rather than read or lowered.
    QTest::newRow("written by a newer version") << FileMaker([](const QString& path) {
        runOnFile(path, {QStringLiteral("PRAGMA application_id = 1296844871"),
                         QStringLiteral("CREATE TABLE exercises (id INTEGER PRIMARY KEY)"),
                         QStringLiteral("PRAGMA user_version = 9")});
    }) << "newer version, schema 9";
    // 2000 rows of 400 characters make a table of some 800 KB, so that plenty of pages lie beyond
    // the part left whole. The table also lacks the columns of schema 2, yet the reason expected
    // is the consistency check, so that check has to come before any upgrade.
    QTest::newRow("damaged pages") << FileMaker([](const QString& path) {
        runOnFile(path, {QStringLiteral("PRAGMA application_id = 1296844871"),
                         QStringLiteral("CREATE TABLE exercises (id INTEGER PRIMARY KEY, note TEXT)"),
                         QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                        "WHERE i < 2000) INSERT INTO exercises SELECT i, "
                                        "printf('%0400d', i) FROM n"),
                         QStringLiteral("PRAGMA user_version = 2")});
        // runOnFile has closed its connection by now, so the bytes read are the complete database.
        QByteArray bytes = TestFiles::readFile(path);
        // Leaves the header whole and scrambles the pages of the table after the first few.
        for (qsizetype i = qsizetype{4096} * 3; i < bytes.size(); i += 7)
            bytes[i] = static_cast<char>(0xA5);
        QVERIFY(TestFiles::writeFile(path, bytes));
    }) << "consistency check";
    // The id and version promise schema 1, but the table has none of the other columns, so the
    // upgrade fails on the way. The test then compares the set-aside file with the original bytes,
    // which means a failed upgrade must leave no change behind.
    QTest::newRow("an old schema that cannot be brought forward") << FileMaker([](const QString& path) {
        runOnFile(path, {QStringLiteral("PRAGMA application_id = 1296844871"),
                         QStringLiteral("CREATE TABLE exercises (id INTEGER PRIMARY KEY)"),
                         QStringLiteral("INSERT INTO exercises VALUES (1)"),
                         QStringLiteral("PRAGMA user_version = 1")});
    }) << "cannot be brought from schema 1 to 4";
}

void ExerciseHistoryTest::unusableFileIsKeptAsideAndAFreshHistoryStarted() {
    QFETCH(FileMaker, makeFile);
    QFETCH(QString, reason);
    makeFile(historyPath());
    // Taken before the history opens the file, to prove later that the file set aside is the
    // original, byte for byte.
    const QByteArray original = TestFiles::readFile(historyPath());
    QVERIFY(!original.isEmpty());

    // The warning is logged by the constructor, so it is announced first. The reason is escaped
    // because it is placed inside a regular expression, and the name of the kept file must carry
    // eight digits, a dash and six digits.
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("exercise history .* is unusable \\(.*%1.*\\); kept it as "
                                          ".*damaged-\\d{8}-\\d{6}.* and started a new one")
                               .arg(QRegularExpression::escape(reason))));
    ExerciseHistory history(historyPath(), m_files);

    QVERIFY(history.isOpen());
    QCOMPARE(keptAsideFiles().size(), 1);
    // The path the object reports and the single file found in the folder must be the same one.
    QCOMPARE(history.keptAsidePath(), m_folder->path() + u'/' + keptAsideFiles().first());
    QCOMPARE(TestFiles::readFile(history.keptAsidePath()), original);
    QVERIFY(history.exercises().isEmpty());
    // The fresh history is fully usable in the same run; no restart is needed after a file was set
    // aside.
    QVERIFY(history.record(exercise(QStringLiteral("KM"), QStringLiteral("KM"), 100.0)));
    QCOMPARE(history.exercises().size(), 1);
    QCOMPARE(userVersionOf(historyPath()), ExerciseHistory::kSchemaVersion);
}

void ExerciseHistoryTest::unusableFileThatCannotBeMovedIsLeftUnwritten() {
    const QByteArray foreign = QByteArray("not a database at all\n").repeated(100);
    QVERIFY(TestFiles::writeFile(historyPath(), foreign));
    // Declared before the history that is given it, so it is destroyed after it.
    RefusingFileSystem files;
    files.refuseMoving = true;

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("cannot be moved to .*Permission denied.*"
                                                           "nothing is recorded this run")));
    ExerciseHistory history(historyPath(), files);

    // With the move refused, the history stays closed for the run: recording fails, reading gives
    // an empty list, and the foreign file keeps its bytes instead of being overwritten by a new
    // database.
    QVERIFY(!history.isOpen());
    QVERIFY(!history.record(exercise(QStringLiteral("KM"), QStringLiteral("KM"), 100.0)));
    QVERIFY(history.exercises().isEmpty());
    QCOMPARE(TestFiles::readFile(historyPath()), foreign);
    QVERIFY(keptAsideFiles().isEmpty());
}

// SQLite takes a file of zero length as an empty database, so there is nothing to preserve: no
// file is set aside and recording works at once.
void ExerciseHistoryTest::emptyFileBecomesAHistoryInPlace() {
    QVERIFY(TestFiles::writeFile(historyPath(), QByteArray()));

    ExerciseHistory history(historyPath(), m_files);

    QVERIFY(history.isOpen());
    QVERIFY(history.keptAsidePath().isEmpty());
    QVERIFY(keptAsideFiles().isEmpty());
    QVERIFY(history.record(exercise(QStringLiteral("KM"), QStringLiteral("KM"), 100.0)));
}

void ExerciseHistoryTest::versionOneHistoryIsBroughtForward() {
    runOnFile(historyPath(), kVersionOneHistory);
    // Makes sure the file really starts at version 1, so that the later version check proves an
    // upgrade took place.
    QCOMPARE(userVersionOf(historyPath()), 1);

    // A plain string here must match the whole message. The message is of info level and arrives
    // only because initTestCase turned that category on; without the filter this test would fail.
    QTest::ignoreMessage(QtInfoMsg, "Brought the exercise history from schema 1 to 4.");
    ExerciseHistory history(historyPath(), m_files);

    QVERIFY(history.isOpen());
    QVERIFY(keptAsideFiles().isEmpty());
    QCOMPARE(userVersionOf(historyPath()), ExerciseHistory::kSchemaVersion);
    const QList<ExerciseRecord> exercises = history.exercises();
    QCOMPARE(exercises.size(), 2);
    QCOMPARE(exercises.at(0).message, QStringLiteral("KMRS UK"));
    QCOMPARE(exercises.at(0).score, 85.7142857142857);
    QCOMPARE(exercises.at(0).gradedAt, QDateTime::fromMSecsSinceEpoch(1772442000000, QTimeZone::utc()));
    QCOMPARE(exercises.at(1).mode, GameModes::PRACTICE_XMIT);
    QCOMPARE(exercises.at(1).source, TrainingModes::CUSTOM);
    // 15 WPM with word gaps doubled: 63 units a word; 20 WPM with 2 and 3: 88 units.
    QCOMPARE(exercises.at(0).effectiveWpm, 15 * 50.0 / 63.0);
    // About 11.90 and 11.36 WPM. Schema 1 has no column for the effective speed, so the upgrade
    // must work it out from each row's speed and spacings.
    QCOMPARE(exercises.at(1).effectiveWpm, 20 * 50.0 / 88.0);

    // KMS UK against KMRS UK: the R missed, everything else in its place.
    const QList<StoredPosition> positions = history.positionsOf(1);
    // KMRS UK has six letters and a space, and the space counts as a position too, so 7 in all
    // with 6 right.
    QCOMPARE(positions.size(), 7);
    QCOMPARE(positions.at(2).sent, QStringLiteral("R"));
    // QString treats null and empty as equal, so this holds whichever of the two stands for a
    // missed character.
    QCOMPARE(positions.at(2).copied, QString());
    QVERIFY(!positions.at(2).right);
    int right = 0;
    for (const StoredPosition& position : positions)
        right += position.right ? 1 : 0;
    QCOMPARE(right, 6);
    QCOMPARE(history.positionsOf(2).size(), 5);
    // The tallies of the figures cover the brought-forward positions: R sent twice, right once.
    bool tallied = false;
    for (const CharacterTally& tally : history.characterTallies()) {
        if (tally.character == QStringLiteral("R")) {
            QCOMPARE(tally.sent, 2);
            QCOMPARE(tally.right, 1);
            tallied = true;
        }
    }
    // Without this the loop would pass quietly if R had no tally at all.
    QVERIFY(tallied);

    // The brought-forward history takes new exercises like a new one.
    QVERIFY(history.record(exercise(QStringLiteral("KM"), QStringLiteral("KM"), 100.0)));
    QCOMPARE(history.exercises().size(), 3);
}

void ExerciseHistoryTest::versionTwoHistoryIsBroughtForwardKeepingEveryRow() {
    runOnFile(historyPath(), kVersionTwoHistory);

    QTest::ignoreMessage(QtInfoMsg, "Brought the exercise history from schema 2 to 4.");
    ExerciseHistory history(historyPath(), m_files);

    QVERIFY(history.isOpen());
    QVERIFY(keptAsideFiles().isEmpty());
    QCOMPARE(userVersionOf(historyPath()), ExerciseHistory::kSchemaVersion);
    const QList<ExerciseRecord> exercises = history.exercises();
    QCOMPARE(exercises.size(), 2);
    QCOMPARE(exercises.at(0).copy, QStringLiteral("KX"));
    // Read from the column that schema 2 already has, so the upgrade must carry it over unchanged.
    QCOMPARE(exercises.at(0).effectiveWpm, 15.0);
    QCOMPARE(exercises.at(1).mode, GameModes::PRACTICE_XMIT);
    QCOMPARE(exercises.at(1).message, QStringLiteral("TEN"));
    // Exercises keyed before the figures were kept have none.
    QVERIFY(!exercises.at(0).keying);
    QVERIFY(!exercises.at(1).keying);
    // Their positions were lined up by alignment, and they keep that grading.
    QCOMPARE(exercises.at(0).grading, Grading::ByAlignment);
    QCOMPARE(exercises.at(1).grading, Grading::ByAlignment);
    QCOMPARE(history.positionsOf(1).size(), 2);
    QCOMPARE(history.positionsOf(2).size(), 3);
    // K, M, T, E and N, one tally each; the single confusion is M copied as X.
    QCOMPARE(history.characterTallies().size(), 5);
    QCOMPARE(history.confusions().size(), 1);

    // A new exercise of transmit practice keeps its figures beside the old rows.
    ExerciseRecord keyed = exercise(QStringLiteral("TEN"), QStringLiteral("TEN"), 100.0);
    // An hour after the first old row and 59 minutes after the second, so the new exercise sorts
    // last and is found at index 2.
    keyed.gradedAt = kMorning.addSecs(3600);
    keyed.mode = GameModes::PRACTICE_XMIT;
    keyed.keying = figures(1.2, 3.4, 13.5);
    QVERIFY(history.record(keyed));
    QCOMPARE(history.exercises().size(), 3);
    QVERIFY(history.exercises().at(2).keying);
    QCOMPARE(history.exercises().at(2).keying->keyedWpm, 13.5);
}

void ExerciseHistoryTest::theKeyingFiguresOfAnExerciseComeBackWithIt() {
    {
        ExerciseHistory history(historyPath(), m_files);
        ExerciseRecord keyed = exercise(QStringLiteral("EE"), QStringLiteral("EE"), 100.0);
        keyed.mode = GameModes::PRACTICE_XMIT;
        // A message of dots only has no dash to measure.
        keyed.keying = figures(0.9, std::nullopt, 16.0);
        // Set by hand because figures() leaves it out; every optional figure except the dash
        // therefore holds a value to compare.
        keyed.keying->wordGap = 7.5;
        QVERIFY(history.record(keyed));
        QVERIFY(history.record(exercise(QStringLiteral("KM"), QStringLiteral("KM"), 100.0)));
    }
    // Reads through a new object after the first has closed, so the figures must come from the
    // file and not from memory.
    ExerciseHistory reopened(historyPath(), m_files);
    const QList<ExerciseRecord> exercises = reopened.exercises();
    QCOMPARE(exercises.size(), 2);
    QVERIFY(exercises.at(0).keying);
    const KeyingFigures& back = *exercises.at(0).keying;
    QCOMPARE(back.dot, std::optional<double>(0.9));
    // A figure that was never measured comes back as absent, not as 0, which would read as a dash
    // of no length.
    QVERIFY(!back.dash);
    QCOMPARE(back.elementGap, std::optional<double>(1.1));
    QCOMPARE(back.characterGap, std::optional<double>(2.6));
    QCOMPARE(back.wordGap, std::optional<double>(7.5));
    QCOMPARE(back.keyedWpm, 16.0);
    // An exercise recorded without figures has none at all, rather than a set of empty ones.
    QVERIFY(!exercises.at(1).keying);
}

// The two holds differ in what still works. With the whole file held the history cannot even be
// opened; with only writing held it opens and reads, and the first attempt to record meets the
// hold.
void ExerciseHistoryTest::aHistoryHeldByAnotherProgramIsLeftInPlaceAndReportedBusy_data() {
    QTest::addColumn<HeldDatabase::Hold>("hold");
    QTest::addColumn<bool>("opensWhileHeld");
    QTest::newRow("the whole file held") << HeldDatabase::Hold::WholeFile << false;
    QTest::newRow("its writing held") << HeldDatabase::Hold::Writing << true;
}

void ExerciseHistoryTest::aHistoryHeldByAnotherProgramIsLeftInPlaceAndReportedBusy() {
    QFETCH(HeldDatabase::Hold, hold);
    QFETCH(bool, opensWhileHeld);
    {
        // A history of the current schema has to exist before the hold, and this object must be
        // closed so that the only other connection is the holder's.
        ExerciseHistory history(historyPath(), m_files);
        QVERIFY(history.record(exercise(QStringLiteral("KM"), QStringLiteral("KM"), 100.0)).has_value());
    }
    HeldDatabase held(historyPath(), hold);
    QVERIFY(held.isHeld());
    {
        // No wait: the other program's hold is met at once.
        ExerciseHistory history(historyPath(), m_files, 0);
        QCOMPARE(history.isOpen(), opensWhileHeld);
        QVERIFY(
            !history.record(exercise(QStringLiteral("PARIS"), QStringLiteral("PARIS"), 100.0)).has_value());
        // True for both rows, whether the hold stopped the opening or the recording. A busy file
        // is not a damaged one, so nothing may be set aside.
        QVERIFY(history.busy());
        QCOMPARE(history.keptAsidePath(), QString());
        QCOMPARE(keptAsideFiles(), QStringList());

        // A history that did open recovers by itself: the next record succeeds and clears the busy
        // state. For the row that never opened, the test turns to a new object below.
        held.release();
        if (opensWhileHeld) {
            QVERIFY(history.record(exercise(QStringLiteral("PARIS"), QStringLiteral("PARIS"), 100.0))
                        .has_value());
            QVERIFY(!history.busy());
        }
    }
    ExerciseHistory reopened(historyPath(), m_files, 0);
    QVERIFY(reopened.isOpen());
    QVERIFY(!reopened.busy());
    // The attempt refused during the hold must not turn up later. PARIS appears once, from the
    // record made after the release, and not at all when the whole file was held.
    const QStringList expected = opensWhileHeld ? QStringList{QStringLiteral("KM"), QStringLiteral("PARIS")}
                                                : QStringList{QStringLiteral("KM")};
    QCOMPARE(messagesIn(reopened.exercises()), expected);
    QCOMPARE(keptAsideFiles(), QStringList());
}

void ExerciseHistoryTest::anOlderHistoryWhoseWritingIsHeldIsBroughtForwardOnlyOnceItIsFree() {
    runOnFile(historyPath(), kVersionOneHistory);
    HeldDatabase held(historyPath(), HeldDatabase::Hold::Writing);
    QVERIFY(held.isHeld());
    {
        // The same hold lets a current history open, but a version 1 file has to be rewritten
        // first. The constructor therefore gives up, reports busy and keeps the file where it is.
        const ExerciseHistory history(historyPath(), m_files, 0);
        QVERIFY(!history.isOpen());
        QVERIFY(history.busy());
        QCOMPARE(keptAsideFiles(), QStringList());
    }
    // The schema number is still 1, so the blocked upgrade did not leave the file marked as newer
    // than its tables are.
    QCOMPARE(userVersionOf(historyPath()), 1);

    held.release();
    // A new object is needed to try again. Both old exercises must come through the delayed
    // upgrade.
    const ExerciseHistory history(historyPath(), m_files, 0);
    QVERIFY(history.isOpen());
    QCOMPARE(userVersionOf(historyPath()), ExerciseHistory::kSchemaVersion);
    QCOMPARE(history.exercises().size(), 2);
    QCOMPARE(keptAsideFiles(), QStringList());
}

// Runs the tests under a QCoreApplication, without a window system. The moc include below is
// needed because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(ExerciseHistoryTest)
#include "ExerciseHistoryTest.moc"
