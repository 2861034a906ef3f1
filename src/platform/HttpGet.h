#pragma once

#include "platform/Awaitables.h"
#include "platform/HttpClient.h"

#include <QUrl>
#include <coroutine>
#include <optional>

namespace platform {

// co_await httpGet(url, limits) inside a Task: issues a GET without blocking the frame loop and
// resumes the task at the first frame after the reply has arrived, or at the first frame after
// the limit's time is up, when the request is stopped and the result says it timed out. A body
// over the limit's size fails as too large. A task cancelled while it waits aborts the request.
class HttpGet {
public:
    HttpGet(QUrl url, HttpLimits limits)
        : m_url(std::move(url))
        , m_limits(limits) {}
    HttpGet(const HttpGet&) = delete;
    HttpGet& operator=(const HttpGet&) = delete;
    ~HttpGet();

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle);
    HttpResult await_resume();

private:
    void finish(std::coroutine_handle<> handle, const HttpResult& result);
    void stopAtDeadline();

    QUrl m_url;
    HttpLimits m_limits;
    std::optional<HttpClient::Request> m_request; // while it runs
    HttpResult m_result;
};

inline HttpGet httpGet(const QUrl& url, HttpLimits limits = {}) {
    return HttpGet(url, limits);
}

} // namespace platform
