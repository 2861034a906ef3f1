#pragma once

#include "progress/ExerciseRecord.h"
#include "progress/ProgressFigures.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QSqlError;

namespace platform {
class FileSystem;
}

// Every graded exercise, kept in a SQLite database beside the data file: one row per exercise
// and one row per position of its copy lined up with its message. Each exercise is written in
// one transaction, so a crash leaves it either whole or absent.
//
// A file that is damaged, belongs to another program, was written by a newer version or
// cannot be brought forward is moved aside as <name>.damaged-<date>-<time>, never written over, and a fresh
// history begins. When it cannot be moved, the history stays closed for the run and nothing is written. Older
// schemas are brought forward on opening. Used from the thread that made it.
//
// A file that another program holds locked or busy for longer than the wait is not damaged: it
// is left as it is, the history stays closed and busy() says so, and the caller opens it again
// later. An exercise that cannot be written because the file is busy is likewise reported busy.
class ExerciseHistory {
public:
    static constexpr int kSchemaVersion = 4;

    // The history's file in the per-user data folder.
    static QString pathIn(const QString& dataFolder);

    // How long a statement waits for a file that another connection holds before it gives up.
    static constexpr int kDefaultBusyWaitMs = 1000;

    ExerciseHistory(QString path, platform::FileSystem& files, int busyWaitMs = kDefaultBusyWaitMs);
    ~ExerciseHistory();
    ExerciseHistory(const ExerciseHistory&) = delete;
    ExerciseHistory& operator=(const ExerciseHistory&) = delete;

    bool isOpen() const { return m_open; }
    // Whether the last opening or recording failed only because another connection held the
    // file; nothing was moved or lost, and trying again later may succeed.
    bool busy() const { return m_busy; }
    QString path() const { return m_path; }
    // Where an unusable file found at opening was moved; empty when none was.
    QString keptAsidePath() const { return m_keptAsidePath; }

    // The stored exercise's id, or nothing when it did not reach the database (the reason is
    // logged; busy() tells whether it may be tried again).
    std::optional<qint64> record(const ExerciseRecord& exercise);

    // Removes the stored exercise with its positions and figures, in one transaction; false,
    // with nothing removed, when it is not stored or cannot be removed (the reason is logged).
    bool remove(qint64 exerciseId);
    // Removes every stored exercise, in one transaction; the file itself stays, empty.
    bool clear();

    // Oldest first.
    QList<ExerciseSummary> summaries() const;
    QList<ExerciseRecord> exercises() const;
    // The same, one at a time, so that a long history need not be held whole.
    void forEachExercise(const std::function<void(const ExerciseRecord&)>& take) const;
    qsizetype exerciseCount() const;
    QList<StoredPosition> positionsOf(qint64 exerciseId) const;
    // Every character ever sent, spaces left out.
    QList<CharacterTally> characterTallies() const;
    // Every pair of a sent character copied as another, most frequent first.
    QList<Confusion> confusions() const;
    // The same, counted over the exercises of `scope` only.
    QList<CharacterTally> characterTallies(const ExerciseScope& scope) const;
    QList<Confusion> confusions(const ExerciseScope& scope) const;

private:
    bool openConnection();
    void closeConnection();
    QString problemWithFile();
    // The error's text; notes whether it means the file is held by another connection.
    QString noted(const QSqlError& error);
    bool writesAreLockedOut();
    bool keepAside(const QString& reason);
    // Empty on success, otherwise why the file cannot be brought to the current schema.
    QString bringSchemaForward();
    bool useWriteAheadLog();
    // Runs the statements, each bound to `exerciseId` when it takes one, in one transaction.
    bool changeInOneGo(const QString& what, const QStringList& statements, std::optional<qint64> exerciseId);

    QString m_path;
    platform::FileSystem& m_files;
    QString m_connection;
    QString m_keptAsidePath;
    int m_busyWaitMs;
    bool m_open = false;
    bool m_busy = false;
};
