/*
 * Passes settings records to one writing thread through a single slot guarded by a mutex. One
 * condition variable signals new work, a finished write and shutdown.
 */
#include "exercise/DataFileWriter.h"

DataFileWriter::DataFileWriter(Write write)
    : m_write(std::move(write)) {}

DataFileWriter::~DataFileWriter() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void DataFileWriter::queue(const PlayerData& record) {
    {
        const std::lock_guard lock(m_mutex);
        m_waiting = record;
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }
    m_changed.notify_all();
}

void DataFileWriter::waitUntilWritten() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_waiting && !m_writing; });
}

void DataFileWriter::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_waiting || m_stopping; });
        // Tested instead of m_stopping, so a record still waiting at shutdown is written before
        // the thread ends.
        if (!m_waiting)
            return;
        const PlayerData record = std::move(*m_waiting);
        m_waiting.reset();
        m_writing = true;
        // Released during the write so that queue() does not wait for the disk; m_writing keeps
        // waitUntilWritten() waiting meanwhile.
        lock.unlock();
        m_write(record);
        lock.lock();
        m_writing = false;
        m_changed.notify_all();
    }
}
