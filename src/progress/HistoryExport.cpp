#include "progress/HistoryExport.h"

#include "platform/FileSystem.h"
#include "progress/ExerciseHistory.h"
#include "progress/HistoryCsv.h"

HistoryExport::Outcome HistoryExport::run(const QString& historyPath, const QString& destination,
                                          platform::FileSystem& files, const Progress& progress) {
    Outcome outcome;
    QList<ExerciseRecord> exercises;
    {
        // Closed before the file is written, as the window's own connections are.
        const ExerciseHistory history(historyPath, files);
        outcome.historyClosed = !history.isOpen();
        if (outcome.historyClosed)
            return outcome;
        exercises = history.exercises();
    }
    progress(0);
    QByteArray csv = HistoryCsv::heading();
    int told = 0;
    for (qsizetype i = 0; i < exercises.size(); ++i) {
        csv += HistoryCsv::row(exercises[i]);
        const int percent = int((i + 1) * 100 / exercises.size());
        if (percent > told) {
            told = percent;
            progress(percent);
        }
    }
    if (told < 100)
        progress(100);
    outcome.failure = files.replaceWhole(destination, csv);
    outcome.written = outcome.failure.isEmpty();
    outcome.exercises = exercises.size();
    return outcome;
}
