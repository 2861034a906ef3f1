/*
 * Keeps the database work on one worker thread, so record() returns without waiting for the file.
 * Calls become jobs in a queue that run() takes in order; exercises pass through m_waiting, where
 * they stay while the file is busy, until retry() or the end of the run tries again. m_mutex
 * guards the state shared with callers, and m_changed wakes both them and the thread. m_history is
 * used on the thread alone, with the lock let go while the database reads or writes.
 */
#include "progress/HistoryWriter.h"

#include "platform/LogCategories.h"
#include "progress/ExerciseHistory.h"

#include <optional>
#include <utility>

namespace {

ExerciseSummary summaryOf(const ExerciseRecord& exercise) {
    return {exercise.gradedAt, exercise.source, exercise.level, exercise.score, exercise.effectiveWpm};
}

} // namespace

HistoryWriter::HistoryWriter(QString path, platform::FileSystem& files, int busyWaitMs)
    : m_path(std::move(path))
    , m_files(files)
    , m_busyWaitMs(busyWaitMs) {}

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
        // The new thread cannot publish m_opened before this lock is released, so whoever sees
        // m_opened also sees m_running set. The caller must not hold m_mutex.
        const std::lock_guard lock(m_mutex);
        m_thread = std::thread([this] { run(); });
        m_running = true;
    });
}

void HistoryWriter::record(const ExerciseRecord& exercise) {
    {
        const std::lock_guard lock(m_mutex);
        // Listed before it is written, so summaries() includes it even while the file is busy.
        m_recordedThisRun.append(summaryOf(exercise));
    }
    queue([this, exercise](ExerciseHistory&) {
        {
            const std::lock_guard lock(m_mutex);
            m_waiting.push_back(exercise);
            // Behind the others, until the next retry finds the history free.
            if (m_busy)
                return;
        }
        writeWaiting();
    });
}

QList<ExerciseSummary> HistoryWriter::summaries() {
    startOnce();
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_opened; });
    return m_stored + m_recordedThisRun;
}

bool HistoryWriter::isOpen() {
    startOnce();
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_opened; });
    return m_historyOpen;
}

// Runs the reader on the worker thread and blocks until it has finished, which keeps the captures
// by reference valid. Called from inside a job it would wait for itself forever. Unlike change(),
// it hands over a closed history too.
void HistoryWriter::read(const std::function<void(const ExerciseHistory&)>& read) {
    bool done = false;
    queue([&](ExerciseHistory& history) {
        read(history);
        const std::lock_guard lock(m_mutex);
        done = true;
    });
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return done; });
}

bool HistoryWriter::change(const std::function<bool(ExerciseHistory&)>& change) {
    bool done = false;
    bool changed = false;
    queue([&](ExerciseHistory& history) {
        changed = history.isOpen() && change(history);
        const QList<ExerciseSummary> stored = changed ? history.summaries() : QList<ExerciseSummary>();
        const std::lock_guard lock(m_mutex);
        if (changed) {
            // What was handed over before is in the file by now, save what waits for a busy one.
            m_stored = stored;
            m_recordedThisRun.clear();
            for (const ExerciseRecord& waiting : m_waiting)
                m_recordedThisRun.append(summaryOf(waiting));
        }
        done = true;
    });
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return done; });
    return changed;
}

void HistoryWriter::waitUntilWritten() {
    std::unique_lock lock(m_mutex);
    // Before the first exercise there is nothing to wait for, and nothing needs opening.
    m_changed.wait(lock, [this] {
        // m_working covers a job already taken off the queue but still running. Exercises waiting
        // for a busy file count as finished here, otherwise the wait could last as long as the
        // file is held.
        return !m_running ||
               (m_opened && m_jobs.empty() && !m_working && !m_retryAsked && (m_waiting.empty() || m_busy));
    });
}

bool HistoryWriter::waitingForAccess() {
    const std::lock_guard lock(m_mutex);
    return m_busy;
}

bool HistoryWriter::hasUnwritten() {
    const std::lock_guard lock(m_mutex);
    return !m_jobs.empty() || m_working || m_retryAsked || !m_waiting.empty() || (m_running && !m_opened);
}

void HistoryWriter::retry() {
    {
        const std::lock_guard lock(m_mutex);
        if (!m_busy)
            return;
        m_retryAsked = true;
    }
    m_changed.notify_all();
}

HistoryWriter::Trouble HistoryWriter::takeNewTrouble() {
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_untold, Trouble::None);
}

// Under the lock.
void HistoryWriter::noteTrouble(Trouble trouble) {
    // Repeated trouble of one kind is noted once: Busy after Busy adds nothing, Busy after None is
    // noted anew. Going back to None leaves an untold trouble in place for takeNewTrouble().
    if (trouble != m_trouble && trouble != Trouble::None)
        m_untold = trouble;
    m_trouble = trouble;
    m_busy = trouble == Trouble::Busy;
}

// On the thread: a history that was busy at opening is opened again first.
void HistoryWriter::writeWaitingOnceOpen() {
    bool reopen = false;
    {
        const std::lock_guard lock(m_mutex);
        reopen = !m_historyOpen;
    }
    if (reopen) {
        // Closes the old connection first; the assignment in open() alone would build the new
        // history before dropping the old.
        m_history.reset();
        open();
    }
    writeWaiting();
}

void HistoryWriter::writeWaiting() {
    for (;;) {
        std::optional<ExerciseRecord> next;
        {
            const std::lock_guard lock(m_mutex);
            if (!m_waiting.empty())
                next = m_waiting.front();
        }
        if (!next)
            return;
        // The exercise stays at the front until its outcome is known, so a busy file loses neither
        // it nor the order. The lock is free meanwhile, since this may wait for the file.
        const bool written = m_history->record(*next).has_value();
        const bool busy = !written && m_history->busy();
        const std::lock_guard lock(m_mutex);
        if (busy) {
            noteTrouble(Trouble::Busy);
            return;
        }
        // Written, or refused for good (a closed history, a figure that is no number).
        m_waiting.pop_front();
        // A finished write ends only Busy; KeptAside and Closed stay as they are.
        if (m_trouble == Trouble::Busy)
            noteTrouble(Trouble::None);
    }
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
    m_history = std::make_unique<ExerciseHistory>(m_path, m_files, m_busyWaitMs);
    const QList<ExerciseSummary> stored = m_history->summaries();
    const std::lock_guard lock(m_mutex);
    m_stored = stored;
    m_historyOpen = m_history->isOpen();
    m_opened = true;
    if (m_history->busy())
        noteTrouble(Trouble::Busy);
    else if (!m_historyOpen)
        noteTrouble(Trouble::Closed);
    else if (!m_history->keptAsidePath().isEmpty())
        noteTrouble(Trouble::KeptAside);
    else
        noteTrouble(Trouble::None);
}

void HistoryWriter::run() {
    open();
    m_changed.notify_all();
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return !m_jobs.empty() || m_retryAsked || m_stopping; });
        // A retry goes ahead of queued jobs, so a read queued by then finds the waiting exercises
        // written if the file is free.
        if (m_retryAsked) {
            m_retryAsked = false;
            m_working = true;
            lock.unlock();
            writeWaitingOnceOpen();
            lock.lock();
            m_working = false;
            m_changed.notify_all();
            continue;
        }
        // With no retry asked, an empty queue here can only mean m_stopping, so jobs queued before
        // the end are still run.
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
    // A last try before the history closes, waiting for it as any write does.
    if (!m_waiting.empty()) {
        lock.unlock();
        writeWaitingOnceOpen();
        lock.lock();
    }
    const qsizetype lost = qsizetype(m_waiting.size());
    lock.unlock();
    if (lost > 0)
        qCWarning(lcProgress).noquote()
            << QStringLiteral(
                   "%1 exercises were not recorded: the history stayed busy until the end of the run.")
                   .arg(lost);
    // Destroyed here because the history must be used from the thread that made it.
    m_history.reset();
}
