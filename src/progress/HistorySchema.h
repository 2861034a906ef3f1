#pragma once

#include "morse/CopyAlignment.h"

#include <QList>
#include <QtGlobal>

class QSqlDatabase;
class QString;

// The layout of the history database and the steps that bring an older one forward. A new
// database is built by the same steps from nothing, so every step runs on every installation.
class HistorySchema {
public:
    HistorySchema() = delete;

    // Marks the file as this program's history, beside the schema version.
    static constexpr int kApplicationId = 0x4D4C4847;

    static int versionOf(QSqlDatabase& database);
    // Runs the steps from `fromVersion` up to `toVersion` in one transaction. Gives an empty
    // text on success, otherwise what failed; the database is then left as it was.
    static QString migrate(QSqlDatabase& database, int fromVersion, int toVersion);
    // Writes the lined-up positions of one stored exercise, inside the caller's transaction.
    // Gives an empty text on success, otherwise what failed.
    static QString insertPositions(QSqlDatabase& database, qint64 exerciseId, const CopyAlignment& alignment);
    static QString insertPositions(QSqlDatabase& database, qint64 exerciseId,
                                   const QList<CopyAlignment::Position>& positions);
};
