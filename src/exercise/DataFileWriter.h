#pragma once

#include "exercise/PlayerData.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// Writes settings records on a thread of its own, so that a change made in a frame never waits
// for the disk. Only the newest record waiting counts: a record queued while an older one waits
// replaces it, since the file only ever has to hold the latest. The thread starts with the first
// record and sleeps while there is nothing to write.
class DataFileWriter {
public:
    using Write = std::function<void(const PlayerData&)>;

    explicit DataFileWriter(Write write);
    // Writes what is still waiting, then stops the thread.
    ~DataFileWriter();

    DataFileWriter(const DataFileWriter&) = delete;
    DataFileWriter& operator=(const DataFileWriter&) = delete;

    void queue(const PlayerData& record);
    // Returns once every record queued before the call has been written.
    void waitUntilWritten();

private:
    void run();

    Write m_write;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<PlayerData> m_waiting;
    bool m_writing = false;
    bool m_stopping = false;
    std::thread m_thread;
};
