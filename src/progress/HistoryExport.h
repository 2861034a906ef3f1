#pragma once

#include <QString>
#include <functional>

namespace platform {
class FileSystem;
}

// Writes the whole exercise history as a CSV file (HistoryCsv). It opens a connection of its own
// to the history, so that it can run on a worker thread while the window's thread keeps the
// program's connection, and tells how far it has come as it formats the rows.
class HistoryExport {
public:
    HistoryExport() = delete;

    struct Outcome {
        bool written = false;
        bool historyClosed = false; // the history could not be opened, so nothing was written
        qsizetype exercises = 0;
        QString failure; // why the file could not be written
    };
    // Whole percentages, each told once, rising to 100.
    using Progress = std::function<void(int percent)>;

    // `files` must allow being called from the thread that runs this.
    static Outcome run(const QString& historyPath, const QString& destination, platform::FileSystem& files,
                       const Progress& progress);
};
