/*
 * Sends GET requests and reports each outcome through its callback, unless the request is aborted
 * first. The hash of pending replies decides who handles a reply: finish() and abort() both take
 * the entry out, so whichever comes first leaves the other nothing to do.
 */
#include "platform/QtHttpClient.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace platform {

QtHttpClient::~QtHttpClient() {
    // keys() returns a copy, so abort() can remove entries during the loop.
    for (const Request request : m_replies.keys())
        QtHttpClient::abort(request);
}

HttpClient::Request QtHttpClient::get(const QUrl& url, Done done) {
    const Request request = ++m_last;
    QNetworkRequest asked(url);
    asked.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = m_manager.get(asked);
    const QMetaObject::Connection finished =
        QObject::connect(reply, &QNetworkReply::finished, reply,
                         [this, request, done = std::move(done)] { finish(request, done); });
    m_replies.insert(request, {reply, finished});
    return request;
}

void QtHttpClient::finish(Request request, const Done& done) {
    QNetworkReply* reply = m_replies.take(request).reply;
    if (!reply)
        return;
    HttpResult result;
    // The status is 0 when no HTTP response arrived.
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError) {
        result.ok = true;
        result.body = reply->readAll();
    } else {
        result.error = reply->errorString();
    }
    // The reply is still emitting its finished signal here, so it cannot be deleted at once.
    reply->deleteLater();
    done(result);
}

// Only our own connection goes: the reply's other connections are how the abort reaches the
// network thread that holds the request.
void QtHttpClient::abort(Request request) {
    const Pending pending = m_replies.take(request);
    QNetworkReply* reply = pending.reply;
    if (!reply)
        return;
    // QNetworkReply::abort() emits finished itself, so the connection must go first or the
    // callback would run.
    QObject::disconnect(pending.finished);
    reply->abort();
    reply->deleteLater();
}

} // namespace platform
