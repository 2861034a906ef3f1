#pragma once

#include "progress/ExerciseRecord.h"

#include <QByteArray>
#include <QList>

// The whole history as a spreadsheet reads it: a heading row, then one row per exercise,
// comma-separated, lines ending in CR LF, a field quoted when it holds a comma, a quotation
// mark or a line break, and a quotation mark inside it doubled. UTF-8. A message or copy that a
// spreadsheet would run as a formula is written as text, after an apostrophe.
class HistoryCsv {
public:
    HistoryCsv() = delete;

    static QByteArray write(const QList<ExerciseRecord>& exercises);
    // The pieces of the same file, for a writer that tells how far it has come.
    static QByteArray heading();
    static QByteArray row(const ExerciseRecord& exercise);
};
