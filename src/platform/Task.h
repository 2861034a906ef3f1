#pragma once

// Qt's moc cannot read <coroutine> unless a header that sets up the standard library came first,
// and a file that begins with this one may be read by moc.
#include <QtGlobal>
#include <coroutine>
#include <exception>
#include <utility>

namespace platform {

// A timed task: a coroutine that the frame loop's scheduler owns and resumes. It does not run
// until it is handed to TaskScheduler::start, which runs it at once up to its first suspension.
class Task {
public:
    struct promise_type {
        Task get_return_object() noexcept {
            return Task{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };

    Task(Task&& other) noexcept
        : m_handle(std::exchange(other.m_handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            destroyUnstarted();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { destroyUnstarted(); }

    // Hands the coroutine over to its new owner, the scheduler.
    std::coroutine_handle<> release() noexcept { return std::exchange(m_handle, {}); }

private:
    explicit Task(std::coroutine_handle<promise_type> handle)
        : m_handle(handle) {}
    void destroyUnstarted() {
        if (m_handle)
            m_handle.destroy();
    }

    std::coroutine_handle<promise_type> m_handle;
};

} // namespace platform
