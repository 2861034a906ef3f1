#include "platform/HttpGet.h"

#include "platform/Platform.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace platform {

HttpGet::~HttpGet() {
    if (m_reply) {
        // Only our own connection: the reply's other connections are how the abort reaches the
        // network thread that holds the request.
        QObject::disconnect(m_finished);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void HttpGet::await_suspend(std::coroutine_handle<> handle) {
    WakeCondition condition;
    condition.kind = WakeCondition::Kind::Signalled;
    currentScheduler().suspendCurrent(handle, condition);
    QNetworkRequest request(m_url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = Platform::current().network().get(request);
    m_finished = QObject::connect(m_reply, &QNetworkReply::finished, [this, handle] { finish(handle); });
}

void HttpGet::finish(std::coroutine_handle<> handle) {
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    m_result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError) {
        m_result.ok = true;
        m_result.body = reply->readAll();
    } else {
        m_result.error = reply->errorString();
    }
    reply->deleteLater();
    currentScheduler().signal(handle);
}

} // namespace platform
