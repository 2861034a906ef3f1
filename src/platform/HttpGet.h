#pragma once

#include "platform/Awaitables.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <coroutine>

class QNetworkReply;

namespace platform {

struct HttpResult {
    bool ok = false;
    int status = 0;
    QByteArray body;
    QString error; // the request's error text when it failed
};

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
    void finish(std::coroutine_handle<> handle);

    QUrl m_url;
    QPointer<QNetworkReply> m_reply;
    QMetaObject::Connection m_finished;
    HttpResult m_result;
};

inline HttpGet httpGet(const QUrl& url) {
    return HttpGet(url);
}

} // namespace platform
