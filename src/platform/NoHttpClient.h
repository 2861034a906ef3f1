#pragma once

#include "platform/HttpClient.h"

#include <QSet>
#include <memory>

namespace platform {

// The network client of a program that cannot reach the machine's: every request fails, for
// the reason it was given, at the event loop's next turn, as a request that failed on the way
// would.
class NoHttpClient : public HttpClient {
public:
    explicit NoHttpClient(QString reason);

    Request get(const QUrl& url, qint64 maxBodyBytes, Done done) override;
    void abort(Request request) override;

private:
    QString m_reason;
    Request m_last = 0;
    QSet<Request> m_aborted;
    // Failures still queued when the client goes are not delivered.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace platform
