#include "platform/QtHttpClient.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>

namespace platform {

QtHttpClient::~QtHttpClient() {
    // keys() returns a copy, so abort() can remove entries during the loop.
    for (const Request request : m_replies.keys())
        QtHttpClient::abort(request);
}

HttpClient::Request QtHttpClient::get(const QUrl& url, qint64 maxBodyBytes, Done done) {
    const Request request = ++m_last;
    QNetworkRequest asked(url);
    asked.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = m_manager.get(asked);
    // The network thread reads ahead of the checks below; a buffer twice the cap stops it there,
    // while leaving room for more than the cap to arrive and be seen.
    reply->setReadBufferSize(2 * std::max<qint64>(maxBodyBytes, 1));
    const QMetaObject::Connection finished = QObject::connect(
        reply, &QNetworkReply::finished, reply, [this, request, done] { finish(request, done); });
    // Each piece of the body is seen as it arrives, so that no more than one piece past the cap
    // is ever held.
    const auto checkSize = [this, request, maxBodyBytes, done] {
        stopIfTooLarge(request, maxBodyBytes, done);
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, checkSize);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, checkSize);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, checkSize);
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

void QtHttpClient::stopIfTooLarge(Request request, qint64 maxBodyBytes, const Done& done) {
    const auto pending = m_replies.constFind(request);
    if (pending == m_replies.constEnd() || !pending->reply)
        return;
    QNetworkReply* reply = pending->reply;
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    const bool tooLarge = (announced.isValid() && announced.toLongLong() > maxBodyBytes) ||
                          reply->bytesAvailable() > maxBodyBytes;
    if (!tooLarge)
        return;
    HttpResult result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.tooLarge = true;
    result.error = QStringLiteral("The reply from %1 is larger than %2 bytes")
                       .arg(reply->url().toDisplayString())
                       .arg(maxBodyBytes);
    abort(request);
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
