/*
 * Owns a worker thread that opens the history and then runs queued jobs against it one at a time,
 * in the order they arrived. m_mutex guards the queue, the flags and the two summary lists; the
 * worker alone touches m_history, and does its disk work without the lock, so queueing a job does
 * not wait for the disk. One condition variable serves waiters with different conditions, hence
 * notify_all.
 */
#include "progress/HistoryWriter.h"

#include "progress/ExerciseHistory.h"

#include <utility>

namespace {

ExerciseSummary summaryOf(const ExerciseRecord& exercise) {
    return {exercise.gradedAt, exercise.source, exercise.level, exercise.score, exercise.effectiveWpm};
}

} // namespace

HistoryWriter::HistoryWriter(QString path, platform::FileSystem& files)
    : m_path(std::move(path))
    , m_files(files) {}

HistoryWriter::~HistoryWriter() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void HistoryWriter::startOnce() {
    std::call_once(m_started, [this] {
        const std::lock_guard lock(m_mutex);
        m_thread = std::thread([this] { run(); });
        m_running = true;
    });
}

void HistoryWriter::record(const ExerciseRecord& exercise) {
    {
        const std::lock_guard lock(m_mutex);
        m_recordedThisRun.append(summaryOf(exercise));
    }
    queue([exercise](ExerciseHistory& history) { history.record(exercise); });
}

QList<ExerciseSummary> HistoryWriter::summaries() {
    startOnce();
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_opened; });
    // m_stored was read before the first job ran, so an exercise of this run cannot be in both
    // lists.
    return m_stored + m_recordedThisRun;
}

bool HistoryWriter::isOpen() {
    startOnce();
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_opened; });
    return m_historyOpen;
}

void HistoryWriter::read(const std::function<void(const ExerciseHistory&)>& read) {
    bool done = false;
    // The captured references stay valid because this call waits for the job to set done. Called
    // from within a job it would wait forever, as the worker could not reach the new one.
    queue([&](ExerciseHistory& history) {
        read(history);
        const std::lock_guard lock(m_mutex);
        done = true;
    });
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return done; });
}

void HistoryWriter::waitUntilWritten() {
    std::unique_lock lock(m_mutex);
    // Before the first exercise there is nothing to wait for, and nothing needs opening.
    m_changed.wait(lock, [this] { return !m_running || (m_opened && m_jobs.empty() && !m_working); });
}

void HistoryWriter::queue(Job job) {
    startOnce();
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_changed.notify_all();
}

void HistoryWriter::open() {
    m_history = std::make_unique<ExerciseHistory>(m_path, m_files);
    const QList<ExerciseSummary> stored = m_history->summaries();
    const std::lock_guard lock(m_mutex);
    m_stored = stored;
    m_historyOpen = m_history->isOpen();
    m_opened = true;
}

void HistoryWriter::run() {
    open();
    m_changed.notify_all();
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return !m_jobs.empty() || m_stopping; });
        // Tests the queue and not m_stopping, so jobs still waiting at shutdown run before the
        // loop ends.
        if (m_jobs.empty())
            break;
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_working = true;
        lock.unlock();
        job(*m_history);
        lock.lock();
        m_working = false;
        m_changed.notify_all();
    }
    lock.unlock();
    // A Qt database connection belongs to the thread that made it, so the history is destroyed
    // here and not in the destructor.
    m_history.reset();
}
