/*
 * Builds the history's tables and brings older databases forward through an ordered table of
 * steps, each giving an empty text on success. migrate runs the steps a database lacks and then
 * stamps the new version, all in one transaction, so a failed step undoes those before it.
 * insertPositions, which the second step also uses, writes each position as a row and as a count
 * in position_tallies, and the two must agree.
 */
#include "progress/HistorySchema.h"

#include "morse/CopyAlignment.h"
#include "morse/EffectiveSpeed.h"
#include "progress/ExerciseRecord.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <iterator>

namespace {

// Runs one statement; an empty text on success, otherwise the statement's error.
QString run(QSqlDatabase& database, const QString& statement) {
    QSqlQuery query(database);
    if (query.exec(statement))
        return {};
    return QStringLiteral("%1 (%2)").arg(query.lastError().text(), statement.left(60));
}

QString runAll(QSqlDatabase& database, const QStringList& statements) {
    for (const QString& statement : statements) {
        if (QString failure = run(database, statement); !failure.isEmpty())
            return failure;
    }
    return {};
}

// The first schema: one row per graded exercise.
QString createExercises(QSqlDatabase& database) {
    // SQLite keeps application_id in the file itself and writes it within the transaction, so a
    // creation that fails leaves no mark.
    return runAll(database,
                  {
                      QStringLiteral("PRAGMA application_id = %1").arg(HistorySchema::kApplicationId),
                      QStringLiteral("CREATE TABLE exercises ("
                                     "id INTEGER PRIMARY KEY, "
                                     "graded_at INTEGER NOT NULL, "
                                     "mode INTEGER NOT NULL, "
                                     "source INTEGER NOT NULL, "
                                     "level INTEGER NOT NULL, "
                                     "character_wpm INTEGER NOT NULL, "
                                     "character_spacing REAL NOT NULL, "
                                     "word_spacing REAL NOT NULL, "
                                     "message TEXT NOT NULL, "
                                     "copy TEXT NOT NULL, "
                                     "score REAL NOT NULL)"),
                      QStringLiteral("CREATE INDEX exercises_by_time ON exercises (graded_at)"),
                  });
}

// The effective speed of each stored exercise follows from its settings; every position of
// each copy is lined up with its message.
QString addEffectiveSpeedAndPositions(QSqlDatabase& database) {
    // SQLite adds a NOT NULL column to a table only with a default that is not null; the 0 stands
    // until the loop below computes each row's speed.
    QString failure =
        runAll(database, {
                             QStringLiteral("ALTER TABLE exercises ADD COLUMN effective_wpm REAL "
                                            "NOT NULL DEFAULT 0"),
                             QStringLiteral("CREATE TABLE positions ("
                                            "exercise_id INTEGER NOT NULL REFERENCES exercises (id), "
                                            "position INTEGER NOT NULL, "
                                            "sent TEXT NOT NULL, "
                                            "copied TEXT NOT NULL, "
                                            "is_right INTEGER NOT NULL, "
                                            "PRIMARY KEY (exercise_id, position)) WITHOUT ROWID"),
                             // How often each sent character was copied as each copied one,
                             // kept with every write so that the figures need not read every
                             // position.
                             QStringLiteral("CREATE TABLE position_tallies ("
                                            "sent TEXT NOT NULL, "
                                            "copied TEXT NOT NULL, "
                                            "is_right INTEGER NOT NULL, "
                                            "times INTEGER NOT NULL, "
                                            "PRIMARY KEY (sent, copied, is_right)) WITHOUT ROWID"),
                         });
    if (!failure.isEmpty())
        return failure;

    QSqlQuery stored(database);
    stored.setForwardOnly(true);
    if (!stored.exec(
            QStringLiteral("SELECT id, character_wpm, character_spacing, word_spacing, message, copy "
                           "FROM exercises")))
        return stored.lastError().text();
    QSqlQuery speed(database);
    speed.prepare(QStringLiteral("UPDATE exercises SET effective_wpm = ? WHERE id = ?"));
    // The updates go to the table still being read; they change only effective_wpm, which the
    // select does not fetch, and leave the id alone.
    while (stored.next()) {
        const qint64 id = stored.value(0).toLongLong();
        speed.addBindValue(EffectiveSpeed::wordsPerMinute(stored.value(1).toInt(), stored.value(2).toDouble(),
                                                          stored.value(3).toDouble()));
        speed.addBindValue(id);
        if (!speed.exec())
            return speed.lastError().text();
        // align takes the copy first, so column 5 goes before column 4. What a backtick in the
        // copy stood for is not stored, so these copies are lined up without it.
        const CopyAlignment alignment =
            CopyAlignment::align(stored.value(5).toString(), stored.value(4).toString());
        // insertPositions meets the tables here as this step made them: were it to name a column
        // that a later step adds, neither old nor new databases would get past this point.
        if (failure = HistorySchema::insertPositions(database, id, alignment); !failure.isEmpty())
            return failure;
    }
    return {};
}

// The figures of the student's timing, for the exercises of transmit practice from now on; the
// exercises stored before have none to give and keep their rows as they are.
QString addKeyingFigures(QSqlDatabase& database) {
    // The primary key allows at most one row per exercise. A single figure may be NULL when the
    // keying gave none, but keyed_wpm must be there whenever the row is.
    return run(database, QStringLiteral("CREATE TABLE keying_figures ("
                                        "exercise_id INTEGER PRIMARY KEY REFERENCES exercises (id), "
                                        "dot REAL, "
                                        "dash REAL, "
                                        "element_gap REAL, "
                                        "character_gap REAL, "
                                        "word_gap REAL, "
                                        "keyed_wpm REAL NOT NULL)"));
}

// The grading of each exercise from now on; the exercises stored before had their positions
// lined up by alignment, and keep that grading.
QString addGrading(QSqlDatabase& database) {
    // ByAlignment is 1, so older rows read back as 1. The number lives in the files, so
    // renumbering Grading would change the meaning of stored exercises.
    return run(database,
               QStringLiteral("ALTER TABLE exercises ADD COLUMN grading INTEGER NOT NULL DEFAULT %1")
                   .arg(static_cast<int>(Grading::ByAlignment)));
}

// Step n brings a database of version n - 1 to version n.
const std::function<QString(QSqlDatabase&)> kSteps[] = {
    createExercises,
    addEffectiveSpeedAndPositions,
    addKeyingFigures,
    addGrading,
};

// An empty text, not a null one: a null text would be stored as NULL.
QString characterText(QChar character) {
    // The sent and copied columns are NOT NULL, so a null text would make the insert fail.
    return character.isNull() ? QStringLiteral("") : QString(character);
}

} // namespace

// A database SQLite has just created reports 0, which makes migrate start at the first step. A
// failed read gives -1, which migrate refuses.
int HistorySchema::versionOf(QSqlDatabase& database) {
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return -1;
    return query.value(0).toInt();
}

QString HistorySchema::migrate(QSqlDatabase& database, int fromVersion, int toVersion) {
    const int knownVersions = static_cast<int>(std::size(kSteps));
    // With four steps, 2 to 4 is allowed, while 4 to 5 and 4 to 3 are not; the lower bound keeps
    // the -1 of versionOf from indexing before the table.
    if (fromVersion < 0 || toVersion > knownVersions || fromVersion > toVersion)
        return QStringLiteral("no steps lead from schema %1 to %2").arg(fromVersion).arg(toVersion);
    if (!database.transaction())
        return database.lastError().text();
    QString failure;
    // From 2 to 4 this runs kSteps[2] and kSteps[3], addKeyingFigures and addGrading. A new step
    // belongs at the end, or the versions existing files carry would point at the wrong steps.
    for (int version = fromVersion + 1; version <= toVersion && failure.isEmpty(); ++version)
        failure = kSteps[version - 1](database);
    if (failure.isEmpty())
        failure = run(database, QStringLiteral("PRAGMA user_version = %1").arg(toVersion));
    if (failure.isEmpty() && !database.commit())
        failure = database.lastError().text();
    // A commit that fails because the file is busy leaves the transaction open, so this covers
    // that case as well as a failed step.
    if (!failure.isEmpty())
        database.rollback();
    return failure;
}

QString HistorySchema::insertPositions(QSqlDatabase& database, qint64 exerciseId,
                                       const CopyAlignment& alignment) {
    return insertPositions(database, exerciseId, alignment.positions());
}

// Numbers the positions from 0 in list order, so storing positions twice for one exercise breaks
// the primary key. A failure partway leaves rows and counts behind, which the caller's rollback
// must undo.
QString HistorySchema::insertPositions(QSqlDatabase& database, qint64 exerciseId,
                                       const QList<CopyAlignment::Position>& positions) {
    QSqlQuery insert(database);
    insert.prepare(QStringLiteral("INSERT INTO positions (exercise_id, position, sent, copied, is_right) "
                                  "VALUES (?, ?, ?, ?, ?)"));
    QSqlQuery tally(database);
    // The conflict target is the table's primary key: the first K copied as R inserts times 1, the
    // second raises it to 2. Nothing in the schema lowers a count, so code that deletes positions
    // must do it.
    tally.prepare(
        QStringLiteral("INSERT INTO position_tallies (sent, copied, is_right, times) VALUES (?, ?, ?, 1) "
                       "ON CONFLICT (sent, copied, is_right) DO UPDATE SET times = times + 1"));
    for (qsizetype index = 0; index < positions.size(); ++index) {
        const CopyAlignment::Position& position = positions.at(index);
        const QString sent = characterText(position.sent);
        const QString copied = characterText(position.copied);
        const int right = position.isRight() ? 1 : 0;
        // Values bind in the order of the question marks, and after an exec Qt starts again at the
        // first, so the prepared query is reused without clearing it.
        insert.addBindValue(exerciseId);
        insert.addBindValue(static_cast<qint64>(index));
        insert.addBindValue(sent);
        insert.addBindValue(copied);
        insert.addBindValue(right);
        if (!insert.exec())
            return insert.lastError().text();
        tally.addBindValue(sent);
        tally.addBindValue(copied);
        tally.addBindValue(right);
        if (!tally.exec())
            return tally.lastError().text();
    }
    return {};
}
