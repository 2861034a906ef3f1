#pragma once

#include "platform/Awaitables.h"
#include "platform/HttpClient.h"

#include <QUrl>
#include <coroutine>
#include <optional>

namespace platform {

// co_await httpGet(url) inside a Task: issues a GET without blocking the frame loop and
// resumes the task at the first frame after the reply has arrived. A task cancelled while it
// waits aborts the request.
class HttpGet {
public:
    explicit HttpGet(QUrl url)
        : m_url(std::move(url)) {}
    HttpGet(const HttpGet&) = delete;
    HttpGet& operator=(const HttpGet&) = delete;
    ~HttpGet();

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle);
    HttpResult await_resume() { return m_result; }

private:
    void finish(std::coroutine_handle<> handle, const HttpResult& result);

    QUrl m_url;
    std::optional<HttpClient::Request> m_request; // while it runs
    HttpResult m_result;
};

inline HttpGet httpGet(const QUrl& url) {
    return HttpGet(url);
}

} // namespace platform
