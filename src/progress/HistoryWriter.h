#pragma once

#include "progress/ExerciseHistory.h"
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
//
// A history that another program holds busy is neither moved aside nor given up: the exercises
// wait, in their order, and are written at the next retry() that finds the file free. The
// writer never retries by itself; its owner calls retry() on its own clock.
class HistoryWriter {
public:
    // What became of the history, for the student: each state is told once as it begins.
    enum class Trouble { None, Busy, KeptAside, Closed };

    HistoryWriter(QString path, platform::FileSystem& files,
                  int busyWaitMs = ExerciseHistory::kDefaultBusyWaitMs);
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
    // Runs `change` on the history's thread once every exercise handed over before the call is
    // written, and returns what it gave; after a change the summaries are read afresh, so that
    // the next level's rule no longer counts what was removed. False when the history is not open.
    bool change(const std::function<bool(ExerciseHistory&)>& change);
    // Returns once every exercise handed over before the call has been written, or is waiting
    // for a busy history.
    void waitUntilWritten();

    // Whether exercises wait because the history was busy when last tried.
    bool waitingForAccess();
    // Whether an exercise handed over is neither written nor given up yet.
    bool hasUnwritten();
    // Tries the busy history again: opens it if it is not open, then writes what waits.
    void retry();
    // The trouble that began since the last call, if any; Busy again after it cleared.
    Trouble takeNewTrouble();

private:
    using Job = std::function<void(ExerciseHistory&)>;
    void startOnce();
    void run();
    void open();
    void queue(Job job);
    // On the thread: writes the waiting exercises while the history takes them.
    void writeWaiting();
    void writeWaitingOnceOpen();
    void noteTrouble(Trouble trouble);

    QString m_path;
    platform::FileSystem& m_files;
    int m_busyWaitMs;
    std::unique_ptr<ExerciseHistory> m_history; // made, used and destroyed on the thread

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_opened = false;
    bool m_historyOpen = false;
    QList<ExerciseSummary> m_stored;
    QList<ExerciseSummary> m_recordedThisRun;
    std::deque<Job> m_jobs;
    std::deque<ExerciseRecord> m_waiting; // handed over, not yet taken by a busy history
    bool m_busy = false;
    bool m_retryAsked = false;
    Trouble m_trouble = Trouble::None;
    Trouble m_untold = Trouble::None;
    bool m_working = false;
    bool m_stopping = false;
    bool m_running = false; // the thread has been started
    std::once_flag m_started;
    std::thread m_thread;
};
