/*
 * Gathers the stored exercises as CSV in memory through a history connection that lives only in
 * the inner block, then replaces the destination in one call, so a history that does not open
 * leaves it untouched.
 */
#include "progress/HistoryExport.h"

#include "platform/FileSystem.h"
#include "progress/ExerciseHistory.h"
#include "progress/HistoryCsv.h"

#include <algorithm>

HistoryExport::Outcome HistoryExport::run(const QString& historyPath, const QString& destination,
                                          platform::FileSystem& files, const Progress& progress) {
    Outcome outcome;
    QByteArray csv = HistoryCsv::heading();
    {
        // Closed before the file is written, as the window's own connections are.
        const ExerciseHistory history(historyPath, files);
        outcome.historyClosed = !history.isOpen();
        if (outcome.historyClosed)
            return outcome;
        // Rows written since the count may go past it; the percent stops at 100.
        const qsizetype expected = std::max<qsizetype>(history.exerciseCount(), 1);
        int told = 0;
        progress(0);
        history.forEachExercise([&](const ExerciseRecord& exercise) {
            csv += HistoryCsv::row(exercise);
            ++outcome.exercises;
            // Of 3 exercises the calls tell 33, 66 and 100; of 300, the first two round down to 0
            // and tell nothing.
            const int percent = int(std::min<qsizetype>(outcome.exercises * 100 / expected, 100));
            if (percent > told) {
                told = percent;
                progress(percent);
            }
        });
        // An empty history never enters the callback, so its 100 comes from here.
        if (told < 100)
            progress(100);
    }
    outcome.failure = files.replaceWhole(destination, csv);
    outcome.written = outcome.failure.isEmpty();
    return outcome;
}
