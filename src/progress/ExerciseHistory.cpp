/*
 * Keeps graded exercises in an SQLite file and answers questions about them. The constructor opens
 * the file, checks it and brings its schema forward; it then leaves a file held by another
 * connection alone, moves an unusable one aside and starts afresh, or sets m_open. Recording,
 * removing and reading do nothing or return empty results while m_open is false, and they find
 * their connection by the name in m_connection. Changes run inside one transaction, so an
 * exercise, its positions, its keying figures and the tallies stay in step. noted turns an SQL
 * error into text and sets m_busy when a lock caused it.
 */
#include "progress/ExerciseHistory.h"

#include "morse/CopyAlignment.h"
#include "morse/MorseCharacter.h"
#include "platform/FileSystem.h"
#include "platform/LogCategories.h"
#include "progress/HistorySchema.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>
#include <QVariant>
#include <cmath>

namespace {

// Starts with the separator, so pathIn expects a folder without a trailing slash.
const QString kFileName = QStringLiteral("/MCProgressHistory.sqlite");
const QString kDriver = QStringLiteral("QSQLITE");
// Files SQLite keeps beside a database while it writes; they belong to the file they sit beside.
const QStringList kCompanionSuffixes = {QStringLiteral("-journal"), QStringLiteral("-wal"),
                                        QStringLiteral("-shm")};

// SQLite's primary result codes for a file that another connection holds: SQLITE_BUSY and
// SQLITE_LOCKED. The driver gives the code, possibly extended, as the native error code.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kPrimaryCodeMask = 0xff;

// An extended code keeps its primary code in the low byte: 261 & 0xff is 5, which is SQLITE_BUSY.
// An error without a numeric code counts as not held, so the caller treats it as a real failure.
bool meansHeldByAnother(const QSqlError& error) {
    bool isNumber = false;
    const int code = error.nativeErrorCode().toInt(&isNumber);
    if (!isNumber)
        return false;
    const int primary = code & kPrimaryCodeMask;
    return primary == kSqliteBusy || primary == kSqliteLocked;
}

QString uniqueConnectionName() {
    // Qt's connection names are shared by the whole process, and adding a name already in use
    // replaces the older connection. The counter gives each history object a name of its own, and
    // being atomic it stays unique across threads.
    static QAtomicInt next;
    return QStringLiteral("morselight-history-%1").arg(next.fetchAndAddRelaxed(1));
}

// A null QString would be bound as SQL NULL; an empty message or copy has to be stored as empty
// text instead.
QString nonNull(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

// A failed statement is logged and leaves the query inactive, so next() returns false and callers
// simply see no rows. Forward-only has to be set before exec; it spares the driver from caching
// rows, and callers may then only step with next().
QSqlQuery selectAll(const QSqlDatabase& database, const QString& statement) {
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.exec(statement))
        qCWarning(lcProgress).noquote() << "The history cannot be read:" << query.lastError().text();
    return query;
}

// The counterpart of toMSecsSinceEpoch() in record: the number is an instant, so it is read back
// in UTC whatever the local time zone was.
QDateTime fromStoredTime(const QVariant& value) {
    return QDateTime::fromMSecsSinceEpoch(value.toLongLong(), QTimeZone::utc());
}

// A figure the keying had no element for, or one that is no number, is stored as none.
QVariant storedFigure(const std::optional<double>& figure) {
    // The typed null is bound as SQL NULL and figureFrom turns it back into nullopt, so a missing
    // figure stays distinct from a measured 0.0.
    return figure && std::isfinite(*figure) ? QVariant(*figure) : QVariant(QMetaType::fromType<double>());
}

std::optional<double> figureFrom(const QVariant& value) {
    return value.isNull() ? std::nullopt : std::optional<double>(value.toDouble());
}

// Empty on success, otherwise what failed; inside the caller's transaction.
QString insertKeyingFigures(QSqlDatabase& database, qint64 exerciseId, const KeyingFigures& figures) {
    QSqlQuery insert(database);
    insert.prepare(QStringLiteral("INSERT INTO keying_figures (exercise_id, dot, dash, element_gap, "
                                  "character_gap, word_gap, keyed_wpm) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    // Values are bound by position, so this order must match the column list above.
    insert.addBindValue(exerciseId);
    insert.addBindValue(storedFigure(figures.dot));
    insert.addBindValue(storedFigure(figures.dash));
    insert.addBindValue(storedFigure(figures.elementGap));
    insert.addBindValue(storedFigure(figures.characterGap));
    insert.addBindValue(storedFigure(figures.wordGap));
    // This speed is not optional, so a value that is no finite number is stored as 0 rather than
    // as NULL.
    insert.addBindValue(std::isfinite(figures.keyedWpm) ? figures.keyedWpm : 0.0);
    return insert.exec() ? QString() : insert.lastError().text();
}

// Each place of the copy against the same place of the message, as the position grader
// compares them; the longer side's places beyond the other's end are missed or extra.
QList<CopyAlignment::Position> pairedByPosition(const ExerciseRecord& exercise) {
    QString graded = exercise.copy;
    // The call gets its own copy of the text, while the loop below reads the characters from
    // exercise.copy itself. An empty list of new characters is passed as nullopt, not as an empty
    // list.
    const QList<bool> right = MorseCharacter::vaildCharacterString(
        graded, exercise.message,
        exercise.newCharacters.isEmpty() ? std::nullopt
                                         : std::optional<QList<QChar>>(exercise.newCharacters));
    QList<CopyAlignment::Position> positions;
    positions.reserve(right.size());
    for (qsizetype index = 0; index < right.size(); ++index) {
        // Past the end of the shorter text the character stays null, and that is what tells a
        // missed or extra place from a substitution below.
        const QChar sent = index < exercise.message.size() ? exercise.message.at(index).toUpper() : QChar();
        const QChar copied = index < exercise.copy.size() ? exercise.copy.at(index).toUpper() : QChar();
        // The grader's verdict decides first, and only a wrong place is looked at further. With
        // message KM, copy KRS and verdicts right, wrong, wrong, the steps are Match, Substitution
        // (M taken as R) and Extra (S with nothing sent).
        CopyAlignment::Step step = CopyAlignment::Step::Substitution;
        if (right.at(index))
            step = CopyAlignment::Step::Match;
        else if (sent.isNull())
            step = CopyAlignment::Step::Extra;
        else if (copied.isNull())
            step = CopyAlignment::Step::Missed;
        positions.append({step, sent, copied});
    }
    return positions;
}

// The stored positions follow the grading the exercise carries. One missed character shifts each
// later place when paired by position, whereas an alignment can take up again after it, so the two
// must not be swapped.
QList<CopyAlignment::Position> gradedPositions(const ExerciseRecord& exercise) {
    if (exercise.grading == Grading::ByPosition)
        return pairedByPosition(exercise);
    return CopyAlignment::align(exercise.copy, exercise.message, exercise.newCharacters).positions();
}

// The exercises of the scope, as a condition on the exercises table `e`, bound by bindScope.
QString scopeCondition(const ExerciseScope& scope) {
    // The two forms hold a different number of placeholders, and bindScope must bind exactly as
    // many values in the same order. The second form takes in every source except the auto
    // trainer.
    return scope.kind == ExerciseScope::Kind::AutoTrainerLevel
               ? QStringLiteral("e.source = ? AND e.level = ?")
               : QStringLiteral("e.source <> ?");
}

void bindScope(QSqlQuery& query, const ExerciseScope& scope) {
    // Both conditions begin with the source, so this value is bound in either case; the level
    // follows only for the form with a second placeholder.
    query.addBindValue(static_cast<int>(TrainingModes::AUTO_TRAINER));
    if (scope.kind == ExerciseScope::Kind::AutoTrainerLevel)
        query.addBindValue(scope.level);
}

// The scoped statement, prepared, bound and run; a failure is logged and leaves no rows.
QSqlQuery selectScoped(const QSqlDatabase& database, const QString& statement, const ExerciseScope& scope) {
    QSqlQuery query(database);
    query.setForwardOnly(true);
    // Only the fixed condition text replaces %1; the scope's values go in through placeholders.
    // These are positional, so a further ? elsewhere in the statement would shift the values or
    // leave one unbound.
    query.prepare(statement.arg(scopeCondition(scope)));
    bindScope(query, scope);
    if (!query.exec())
        qCWarning(lcProgress).noquote() << "The history cannot be read:" << query.lastError().text();
    return query;
}

} // namespace

QString ExerciseHistory::pathIn(const QString& dataFolder) {
    return dataFolder + kFileName;
}

// Opening goes from check to schema to log mode, and m_open is set only when all of it worked.
// Each early return leaves the object usable but without a history, so callers need no separate
// error path.
ExerciseHistory::ExerciseHistory(QString path, platform::FileSystem& files, int busyWaitMs)
    : m_path(std::move(path))
    , m_files(files)
    , m_connection(uniqueConnectionName())
    , m_busyWaitMs(busyWaitMs) {
    if (!QSqlDatabase::isDriverAvailable(kDriver)) {
        qCWarning(lcProgress).noquote()
            << "The exercise history is off: Qt's SQLite driver is not installed.";
        return;
    }
    if (!openConnection())
        return;
    // The check comes before any schema step, so that a database belonging to another program is
    // never altered. Both steps may set m_busy through noted.
    QString problem = problemWithFile();
    if (problem.isEmpty() && !m_busy)
        problem = bringSchemaForward();
    // This has to be tested before the problem is taken as damage: a locked file gives an error
    // too, and moving it aside would take it away from the program using it.
    if (m_busy) {
        qCWarning(lcProgress).noquote()
            << QStringLiteral("The exercise history %1 is held by another program (%2); it is left as it is "
                              "and opened again later.")
                   .arg(m_path, problem);
        closeConnection();
        return;
    }
    if (!problem.isEmpty()) {
        // The connection is closed before the rename, because an open file cannot be renamed on
        // some platforms and SQLite would go on using the moved file. Opening the path again then
        // creates a new, empty database, which needs its schema from the start.
        closeConnection();
        if (!keepAside(problem) || !openConnection())
            return;
        if (const QString failure = bringSchemaForward(); !failure.isEmpty()) {
            qCWarning(lcProgress).noquote()
                << QStringLiteral(
                       "A new exercise history cannot be set up in %1 (%2); nothing is recorded this run.")
                       .arg(m_path, failure);
            closeConnection();
            return;
        }
    }
    // Only now do the other methods get to use the connection; without the log mode the history
    // stays closed.
    m_open = useWriteAheadLog();
    if (!m_open)
        closeConnection();
}

ExerciseHistory::~ExerciseHistory() {
    closeConnection();
}

bool ExerciseHistory::openConnection() {
    {
        // The handle lives in its own block because removeDatabase below needs every QSqlDatabase
        // copy for the connection gone; otherwise Qt warns that the connection is still in use.
        QSqlDatabase database = QSqlDatabase::addDatabase(kDriver, m_connection);
        database.setDatabaseName(m_path);
        // SQLite waits up to this many milliseconds for a lock before it reports busy. The calling
        // thread is blocked for that time, during later writes as well as here. Options take
        // effect only when set before open().
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_busyWaitMs));
        if (database.open())
            return true;
        qCWarning(lcProgress).noquote()
            << QStringLiteral("The exercise history %1 cannot be opened (%2); nothing is recorded this run.")
                   .arg(m_path, database.lastError().text());
    }
    QSqlDatabase::removeDatabase(m_connection);
    return false;
}

void ExerciseHistory::closeConnection() {
    // The destructor also runs after the constructor has closed the connection or never added it,
    // so a second call must do nothing.
    if (!QSqlDatabase::contains(m_connection))
        return;
    // Passing false stops Qt from opening a closed connection again just to hand it out. The
    // temporary handle is gone at the end of this statement, before the connection is removed.
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

// Empty when the file is a usable history or a new, empty file; otherwise why it is not.
QString ExerciseHistory::problemWithFile() {
    QSqlDatabase database = QSqlDatabase::database(m_connection, false);
    QSqlQuery query(database);
    // quick_check reads every page, so damage anywhere shows now rather than at a later write.
    if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next())
        return noted(query.lastError());
    // SQLite answers a sound file with the single word ok. Otherwise only the first line of the
    // report goes into the reason, which keeps the log message short.
    if (const QString verdict = query.value(0).toString(); verdict != QStringLiteral("ok"))
        return QStringLiteral("its consistency check reports: %1").arg(verdict.section(u'\n', 0, 0));
    if (!query.exec(QStringLiteral("PRAGMA application_id")) || !query.next())
        return noted(query.lastError());
    const int applicationId = query.value(0).toInt();
    if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !query.next())
        return noted(query.lastError());
    const bool empty = query.value(0).toInt() == 0;
    // A file SQLite has just created has application id 0 and no tables. Id 0 together with tables
    // fails the next test, because somebody else made them.
    if (applicationId == 0 && empty)
        return {};
    if (applicationId != HistorySchema::kApplicationId)
        return QStringLiteral("it is another program's database");
    // Only a newer schema is refused here. An older one passes and is migrated by
    // bringSchemaForward, which also deals with a version that cannot be read.
    if (const int version = HistorySchema::versionOf(database); version > kSchemaVersion)
        return QStringLiteral("it was written by a newer version, schema %1").arg(version);
    return {};
}

// Overwrites m_busy at each call, so the flag speaks of the last error noted and an ordinary
// failure clears it again. Callers that need the flag must read it before another error is noted.
QString ExerciseHistory::noted(const QSqlError& error) {
    m_busy = meansHeldByAnother(error);
    return error.text();
}

// Whether another connection keeps this one from writing; a schema step that failed for that
// reason says nothing about the file.
bool ExerciseHistory::writesAreLockedOut() {
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    // BEGIN IMMEDIATE asks for the write lock at once, whereas a plain BEGIN would put that off
    // until the first write. The rollback gives the lock back with nothing changed. A failure for
    // some other reason returns false, as m_busy shows.
    if (query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        query.exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    noted(query.lastError());
    return m_busy;
}

bool ExerciseHistory::keepAside(const QString& reason) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = m_path + QStringLiteral(".damaged-") + stamp;
    QString target = base;
    // The stamp is only exact to the second, so a name already taken gets -2, then -3, until one
    // is free. An earlier file kept aside is thus not overwritten.
    for (int suffix = 2; m_files.exists(target); ++suffix)
        target = base + QLatin1Char('-') + QString::number(suffix);

    // The database itself goes first: if it cannot be moved, its companion files are still beside
    // it and the old set stays whole. rename returns the reason for a failure and an empty text on
    // success.
    if (const QString failure = m_files.rename(m_path, target); !failure.isEmpty()) {
        qCWarning(lcProgress).noquote()
            << QStringLiteral("The exercise history %1 is unusable (%2) and cannot be moved to %3 (%4); it "
                              "stays in place and nothing is recorded this run.")
                   .arg(m_path, reason, target, failure);
        return false;
    }
    // SQLite finds these files by the database's name plus the suffix. Moved under the new name,
    // they still belong to the old data, and the new database at m_path does not meet a journal
    // that is not its own.
    for (const QString& suffix : kCompanionSuffixes) {
        if (m_files.exists(m_path + suffix))
            m_files.rename(m_path + suffix, target + suffix);
    }
    m_keptAsidePath = target;
    qCWarning(lcProgress).noquote() << QStringLiteral(
                                           "The exercise history %1 is unusable (%2); kept it as %3 and "
                                           "started a new one.")
                                           .arg(m_path, reason, target);
    return true;
}

// Commits then append to a log that is synced at checkpoints rather than at every exercise,
// so that recording after a check does not hold up the frame for a disk flush. A power cut may
// lose the last exercises; it cannot damage the file.
bool ExerciseHistory::useWriteAheadLog() {
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (query.exec(QStringLiteral("PRAGMA journal_mode = WAL")) &&
        query.exec(QStringLiteral("PRAGMA synchronous = NORMAL")))
        return true;
    // The error is noted although the constructor's own test of m_busy is already past, so a lock
    // met at this late step still shows in the flag.
    const QString failure = noted(query.lastError());
    qCWarning(lcProgress).noquote()
        << QStringLiteral("The exercise history %1 cannot be set up for writing (%2).").arg(m_path, failure);
    return false;
}

QString ExerciseHistory::bringSchemaForward() {
    QSqlDatabase database = QSqlDatabase::database(m_connection, false);
    const int version = HistorySchema::versionOf(database);
    if (version == kSchemaVersion)
        return {};
    if (version < 0) {
        QSqlQuery probe(database);
        if (!probe.exec(QStringLiteral("PRAGMA user_version")))
            return noted(probe.lastError());
    }
    QString failure = HistorySchema::migrate(database, version, kSchemaVersion);
    // writesAreLockedOut runs only after a failed migration. When it finds a lock, the bare text
    // is returned with m_busy set and the constructor leaves the file alone; otherwise the reason
    // below leads to the file being kept aside.
    if (!failure.isEmpty() && writesAreLockedOut())
        return failure;
    if (!failure.isEmpty())
        return QStringLiteral("it cannot be brought from schema %1 to %2: %3")
            .arg(version)
            .arg(kSchemaVersion)
            .arg(failure);
    // A new file starts at version 0, so setting up its schema is not logged as an upgrade.
    if (version > 0)
        qCInfo(lcProgress).noquote() << QStringLiteral("Brought the exercise history from schema %1 to %2.")
                                            .arg(version)
                                            .arg(kSchemaVersion);
    return {};
}

std::optional<qint64> ExerciseHistory::record(const ExerciseRecord& exercise) {
    // A history that was busy at opening stays busy until it is opened again.
    if (!m_open)
        return std::nullopt;
    // Cleared for each attempt, so that after a failure the flag tells whether this exercise met a
    // lock and may be tried again.
    m_busy = false;
    QSqlDatabase database = QSqlDatabase::database(m_connection, false);
    // The rollback takes back whatever was inserted so far, so no exercise is left without its
    // positions. The wording of the warning depends on m_busy, which is why failWith notes the
    // error before it calls this.
    const auto fail = [&](const QString& reason) -> std::optional<qint64> {
        database.rollback();
        if (m_busy)
            qCWarning(lcProgress).noquote()
                << "The exercise is not recorded yet, the history is held:" << reason;
        else
            qCWarning(lcProgress).noquote() << "The exercise was not recorded:" << reason;
        return std::nullopt;
    };
    const auto failWith = [&](const QSqlError& error) { return fail(noted(error)); };
    // Tested before the transaction starts, so there is nothing to roll back. SQLite keeps no NaN
    // and would turn it into NULL.
    if (!std::isfinite(exercise.score) || !std::isfinite(exercise.effectiveWpm)) {
        qCWarning(lcProgress).noquote()
            << "The exercise was not recorded: its score or speed is not a number.";
        return std::nullopt;
    }
    if (!database.transaction())
        return failWith(database.lastError());

    QSqlQuery insert(database);
    insert.prepare(
        QStringLiteral("INSERT INTO exercises (graded_at, mode, source, level, character_wpm, "
                       "character_spacing, word_spacing, effective_wpm, message, copy, score, grading) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The twelve values are bound in the order of the column list; a new column needs its name,
    // its placeholder and its value at the same place in all three.
    insert.addBindValue(exercise.gradedAt.toMSecsSinceEpoch());
    insert.addBindValue(static_cast<int>(exercise.mode));
    insert.addBindValue(static_cast<int>(exercise.source));
    insert.addBindValue(exercise.level);
    insert.addBindValue(exercise.characterWpm);
    insert.addBindValue(exercise.characterSpacing);
    insert.addBindValue(exercise.wordSpacing);
    insert.addBindValue(exercise.effectiveWpm);
    insert.addBindValue(nonNull(exercise.message));
    insert.addBindValue(nonNull(exercise.copy));
    insert.addBindValue(exercise.score);
    insert.addBindValue(static_cast<int>(exercise.grading));
    if (!insert.exec())
        return failWith(insert.lastError());
    // The row id ties the positions and the keying figures to this exercise, so the exercise has
    // to be inserted first.
    const qint64 id = insert.lastInsertId().toLongLong();

    // This step and the next report only a text, not an SQL error, so a failure here leaves m_busy
    // false and is logged as not recorded.
    if (const QString failure = HistorySchema::insertPositions(database, id, gradedPositions(exercise));
        !failure.isEmpty())
        return fail(failure);
    // Without keying no row is written at all; forEachExercise relies on that to tell an exercise
    // without figures from one whose figures are all null.
    if (exercise.keying) {
        if (const QString failure = insertKeyingFigures(database, id, *exercise.keying); !failure.isEmpty())
            return fail(failure);
    }
    // The id is returned only after the commit, so a caller holding one knows that the whole
    // exercise is stored.
    if (!database.commit())
        return failWith(database.lastError());
    return id;
}

// The order matters: the tallies are reduced by counting the exercise's positions, so those rows
// must still be there. If K copied as R stands at 5 and this exercise holds 2 of them, 3 remain;
// had it held all 5, the tally would reach 0 and the second statement would drop it. Returns false
// when no such exercise is stored.
bool ExerciseHistory::remove(qint64 exerciseId) {
    return changeInOneGo(
        QStringLiteral("removed"),
        {
            // The tallies lose what the exercise's positions added to them.
            QStringLiteral("UPDATE position_tallies SET times = times - (SELECT count(*) FROM "
                           "positions AS p WHERE p.exercise_id = :id AND p.sent = "
                           "position_tallies.sent AND p.copied = position_tallies.copied AND "
                           "p.is_right = position_tallies.is_right)"),
            QStringLiteral("DELETE FROM position_tallies WHERE times <= 0"),
            QStringLiteral("DELETE FROM positions WHERE exercise_id = :id"),
            QStringLiteral("DELETE FROM keying_figures WHERE exercise_id = :id"),
            QStringLiteral("DELETE FROM exercises WHERE id = :id"),
        },
        exerciseId);
}

// With everything going, the tallies are emptied outright instead of being reduced. No id is
// passed, so clearing a history that is already empty counts as success.
bool ExerciseHistory::clear() {
    return changeInOneGo(QStringLiteral("cleared"),
                         {
                             QStringLiteral("DELETE FROM position_tallies"),
                             QStringLiteral("DELETE FROM positions"),
                             QStringLiteral("DELETE FROM keying_figures"),
                             QStringLiteral("DELETE FROM exercises"),
                         },
                         std::nullopt);
}

// Runs the statements in the given order within one transaction: either all of them take effect or
// none does. `what` is the participle that completes the log messages, such as removed or cleared.
bool ExerciseHistory::changeInOneGo(const QString& what, const QStringList& statements,
                                    std::optional<qint64> exerciseId) {
    if (!m_open)
        return false;
    m_busy = false;
    QSqlDatabase database = QSqlDatabase::database(m_connection, false);
    const auto fail = [&](const QSqlError& error) {
        const QString reason = noted(error);
        database.rollback();
        qCWarning(lcProgress).noquote() << QStringLiteral("The history was not %1: %2").arg(what, reason);
        return false;
    };
    if (!database.transaction())
        return fail(database.lastError());
    // Without an id there is no particular exercise to miss, so the test after the loop passes
    // from the start.
    bool removedAny = !exerciseId.has_value();
    for (const QString& statement : statements) {
        QSqlQuery query(database);
        query.prepare(statement);
        // The statement that drops used-up tallies has no :id, and binding a value it has no place
        // for would not match its parameters.
        if (exerciseId && statement.contains(QStringLiteral(":id")))
            query.bindValue(QStringLiteral(":id"), *exerciseId);
        if (!query.exec())
            return fail(query.lastError());
        // The statement is recognised by its opening words, so remove must keep this wording;
        // otherwise every removal would be taken as finding nothing and be rolled back.
        if (statement.startsWith(QStringLiteral("DELETE FROM exercises")))
            removedAny = removedAny || query.numRowsAffected() > 0;
    }
    // An unknown id is no SQL error, since the statements simply match no exercise. The open
    // transaction still has to be ended, and the rollback does that without keeping any change.
    if (!removedAny) {
        database.rollback();
        qCWarning(lcProgress).noquote() << QStringLiteral("The history was not %1: no exercise %2 is stored.")
                                               .arg(what)
                                               .arg(exerciseId.value_or(0));
        return false;
    }
    if (!database.commit())
        return fail(database.lastError());
    return true;
}

QList<ExerciseSummary> ExerciseHistory::summaries() const {
    QList<ExerciseSummary> result;
    if (!m_open)
        return result;
    // The id breaks ties between exercises graded in the same millisecond, so the order is the
    // same at each call. Columns are read by number below, with the id last.
    QSqlQuery query = selectAll(QSqlDatabase::database(m_connection, false),
                                QStringLiteral("SELECT graded_at, source, level, score, effective_wpm, id "
                                               "FROM exercises ORDER BY graded_at, id"));
    while (query.next()) {
        result.append({fromStoredTime(query.value(0)), static_cast<TrainingModes>(query.value(1).toInt()),
                       query.value(2).toInt(), query.value(3).toDouble(), query.value(4).toDouble(),
                       query.value(5).toLongLong()});
    }
    return result;
}

// Holds every record in memory at once; forEachExercise hands them over one at a time when a
// single pass is enough.
QList<ExerciseRecord> ExerciseHistory::exercises() const {
    QList<ExerciseRecord> result;
    forEachExercise([&result](const ExerciseRecord& exercise) { result.append(exercise); });
    return result;
}

qsizetype ExerciseHistory::exerciseCount() const {
    if (!m_open)
        return 0;
    QSqlQuery query = selectAll(QSqlDatabase::database(m_connection, false),
                                QStringLiteral("SELECT COUNT(*) FROM exercises"));
    // A failed query has no row and so counts as 0, the same answer as an empty or closed history.
    return query.next() ? query.value(0).toLongLong() : 0;
}

// Calls `take` once for each exercise, oldest first, while the query is still open. The reference
// is good only during the call, so a caller that wants to keep the record must copy it, as
// exercises() does.
void ExerciseHistory::forEachExercise(const std::function<void(const ExerciseRecord&)>& take) const {
    if (!m_open)
        return;
    // The LEFT JOIN keeps exercises that have no keying row; an inner join would drop them from
    // the result.
    QSqlQuery query =
        selectAll(QSqlDatabase::database(m_connection, false),
                  QStringLiteral("SELECT graded_at, mode, source, level, character_wpm, "
                                 "character_spacing, word_spacing, effective_wpm, message, copy, "
                                 "score, k.exercise_id, k.dot, k.dash, k.element_gap, k.character_gap, "
                                 "k.word_gap, k.keyed_wpm, grading FROM exercises "
                                 "LEFT JOIN keying_figures AS k ON k.exercise_id = exercises.id "
                                 "ORDER BY graded_at, id"));
    while (query.next()) {
        ExerciseRecord exercise;
        exercise.gradedAt = fromStoredTime(query.value(0));
        exercise.mode = static_cast<GameModes>(query.value(1).toInt());
        exercise.source = static_cast<TrainingModes>(query.value(2).toInt());
        exercise.level = query.value(3).toInt();
        exercise.characterWpm = query.value(4).toInt();
        exercise.characterSpacing = query.value(5).toDouble();
        exercise.wordSpacing = query.value(6).toDouble();
        exercise.effectiveWpm = query.value(7).toDouble();
        exercise.message = query.value(8).toString();
        exercise.copy = query.value(9).toString();
        exercise.score = query.value(10).toDouble();
        // The grading is selected last, after the joined figures, hence column 18 here.
        exercise.grading = static_cast<Grading>(query.value(18).toInt());
        // Column 11 is the joined row's own exercise id, null only when there is no such row. A
        // figure would not do for this test, as each of them may be null in a row that exists.
        if (!query.value(11).isNull()) {
            KeyingFigures figures;
            figures.dot = figureFrom(query.value(12));
            figures.dash = figureFrom(query.value(13));
            figures.elementGap = figureFrom(query.value(14));
            figures.characterGap = figureFrom(query.value(15));
            figures.wordGap = figureFrom(query.value(16));
            figures.keyedWpm = query.value(17).toDouble();
            exercise.keying = figures;
        }
        take(exercise);
    }
}

// An id that is not stored gives an empty list, just as a closed history or a failed query does.
QList<StoredPosition> ExerciseHistory::positionsOf(qint64 exerciseId) const {
    QList<StoredPosition> result;
    if (!m_open)
        return result;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(QStringLiteral("SELECT sent, copied, is_right FROM positions WHERE exercise_id = ? "
                                 "ORDER BY position"));
    query.addBindValue(exerciseId);
    if (!query.exec()) {
        qCWarning(lcProgress).noquote() << "The history cannot be read:" << query.lastError().text();
        return result;
    }
    while (query.next())
        result.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toBool()});
    return result;
}

QList<CharacterTally> ExerciseHistory::characterTallies() const {
    QList<CharacterTally> result;
    if (!m_open)
        return result;
    // Reads the running tallies, so the cost does not grow with the number of exercises. is_right
    // is 0 or 1, so the product counts only right copies: K with 7 right and 2 wrong gives 9 sent
    // and 7 right. Places where nothing or a space was sent are left out.
    QSqlQuery query =
        selectAll(QSqlDatabase::database(m_connection, false),
                  QStringLiteral("SELECT sent, sum(times), sum(times * is_right) FROM position_tallies "
                                 "WHERE sent NOT IN ('', ' ') GROUP BY sent ORDER BY sent"));
    while (query.next())
        result.append({query.value(0).toString(), query.value(1).toInt(), query.value(2).toInt()});
    return result;
}

QList<Confusion> ExerciseHistory::confusions() const {
    QList<Confusion> result;
    if (!m_open)
        return result;
    // Only pairs with a character on both sides count, so missed and extra places are left out.
    // The two texts after the count settle ties and keep the order stable.
    QSqlQuery query = selectAll(QSqlDatabase::database(m_connection, false),
                                QStringLiteral("SELECT sent, copied, times FROM position_tallies "
                                               "WHERE is_right = 0 AND sent <> '' AND copied <> '' "
                                               "ORDER BY times DESC, sent, copied"));
    while (query.next())
        result.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toInt()});
    return result;
}

QList<CharacterTally> ExerciseHistory::characterTallies(const ExerciseScope& scope) const {
    QList<CharacterTally> result;
    if (!m_open)
        return result;
    // The tallies are not split by source or level, so a scope is counted from the single
    // positions joined to their exercises. The result has the same shape and order as the unscoped
    // one, but the work grows with the positions in the scope.
    QSqlQuery query =
        selectScoped(QSqlDatabase::database(m_connection, false),
                     QStringLiteral("SELECT p.sent, count(*), sum(p.is_right) FROM exercises AS e "
                                    "JOIN positions AS p ON p.exercise_id = e.id "
                                    "WHERE %1 AND p.sent NOT IN ('', ' ') "
                                    "GROUP BY p.sent ORDER BY p.sent"),
                     scope);
    while (query.next())
        result.append({query.value(0).toString(), query.value(1).toInt(), query.value(2).toInt()});
    return result;
}

QList<Confusion> ExerciseHistory::confusions(const ExerciseScope& scope) const {
    QList<Confusion> result;
    if (!m_open)
        return result;
    // Grouping by the pair gives the count that the unscoped query finds ready in the tallies: two
    // exercises in scope that each took M for R once give one entry with 2. Filters and order
    // match the unscoped query, so the two lists can be compared.
    QSqlQuery query =
        selectScoped(QSqlDatabase::database(m_connection, false),
                     QStringLiteral("SELECT p.sent, p.copied, count(*) AS times FROM exercises AS e "
                                    "JOIN positions AS p ON p.exercise_id = e.id "
                                    "WHERE %1 AND p.is_right = 0 AND p.sent <> '' AND p.copied <> '' "
                                    "GROUP BY p.sent, p.copied ORDER BY times DESC, p.sent, p.copied"),
                     scope);
    while (query.next())
        result.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toInt()});
    return result;
}
