/*
 * Queues a failure for each request and delivers it from the event loop, so get() returns the
 * number before `done` runs.
 */
#include "platform/NoHttpClient.h"

#include <QCoreApplication>

namespace platform {

NoHttpClient::NoHttpClient(QString reason)
    : m_reason(std::move(reason)) {}

HttpClient::Request NoHttpClient::get(const QUrl& /*url*/, qint64 /*maxBodyBytes*/, Done done) {
    const Request request = ++m_last;
    const std::weak_ptr<bool> alive = m_alive;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this, alive, request, done = std::move(done)] {
            // The lifetime test comes first because m_aborted is gone with the client; remove()
            // also forgets the number.
            if (alive.expired() || m_aborted.remove(request))
                return;
            HttpResult failed;
            failed.error = m_reason;
            done(failed);
        },
        Qt::QueuedConnection);
    return request;
}

void NoHttpClient::abort(Request request) {
    m_aborted.insert(request);
}

} // namespace platform
