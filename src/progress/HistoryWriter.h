#pragma once

#include "progress/ExerciseRecord.h"
#include "progress/ProgressFigures.h"

#include <QList>
#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {
class FileSystem;
}

class ExerciseHistory;

// Keeps the exercise history on a thread of its own, so that recording a graded exercise never
// holds up a frame for the disk: the history is opened there (checked, migrated or kept aside),
// and every exercise handed over is written there in the order given. The thread and the
// database are started by the first call that needs them, so that a run that grades nothing
// pays neither for the thread nor for the database's code and memory. Unlike the data file,
// where only the newest record counts, no exercise waiting is dropped.
//
// The thread also remembers what the statistics need of every stored exercise, so that the
// figures of the next level's rule are at hand at once after a check; exercises recorded in this
// run count there even when the history could not be opened (the reason is logged once, when it
// is opened, and nothing is written after that).
class HistoryWriter {
public:
    HistoryWriter(QString path, platform::FileSystem& files);
    // Writes what is still waiting, then closes the history and stops the thread.
    ~HistoryWriter();
    HistoryWriter(const HistoryWriter&) = delete;
    HistoryWriter& operator=(const HistoryWriter&) = delete;

    const QString& path() const { return m_path; }

    // Hands the exercise over for writing; returns at once.
    void record(const ExerciseRecord& exercise);
    // Every exercise stored before this run and recorded in it, oldest first. The first call
    // waits for the history to be opened and read.
    QList<ExerciseSummary> summaries();
    // Whether the history could be opened; waits for the opening.
    bool isOpen();
    // Runs `read` on the history's own thread once every exercise handed over before the call is
    // written, and returns when it has run. For screens that show the stored history.
    void read(const std::function<void(const ExerciseHistory&)>& read);
    // Returns once every exercise handed over before the call has been written.
    void waitUntilWritten();

private:
    using Job = std::function<void(ExerciseHistory&)>;
    void startOnce();
    void run();
    void open();
    void queue(Job job);

    QString m_path;
    platform::FileSystem& m_files;
    std::unique_ptr<ExerciseHistory> m_history; // made, used and destroyed on the thread

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_opened = false;
    bool m_historyOpen = false;
    QList<ExerciseSummary> m_stored;
    QList<ExerciseSummary> m_recordedThisRun;
    std::deque<Job> m_jobs;
    bool m_working = false;
    bool m_stopping = false;
    bool m_running = false; // the thread has been started
    std::once_flag m_started;
    std::thread m_thread;
};
