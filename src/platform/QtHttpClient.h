#pragma once

#include "platform/HttpClient.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QPointer>

class QNetworkReply;

namespace platform {

// The machine's network client through Qt Network.
class QtHttpClient : public HttpClient {
public:
    QtHttpClient() = default;
    ~QtHttpClient() override;

    Request get(const QUrl& url, qint64 maxBodyBytes, Done done) override;
    void abort(Request request) override;

    QNetworkAccessManager& manager() { return m_manager; }

private:
    void finish(Request request, const Done& done);
    // Stops the request once its announced or received body passes the cap.
    void stopIfTooLarge(Request request, qint64 maxBodyBytes, const Done& done);

    QNetworkAccessManager m_manager;
    struct Pending {
        QPointer<QNetworkReply> reply;
        QMetaObject::Connection finished;
    };

    QHash<Request, Pending> m_replies;
    // Incremented before use, so the first request is 1 and 0 is never handed out at the start.
    Request m_last = 0;
};

} // namespace platform
