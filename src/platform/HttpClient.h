#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

namespace platform {

struct HttpResult {
    bool ok = false;
    int status = 0;
    QByteArray body;
    QString error;         // the request's error text when it failed
    bool tooLarge = false; // the body passed its cap, and the request was stopped there
    bool timedOut = false; // the reply was not whole when the request's time was up
};

// How much a request may bring and how long it may take, from its start to its last byte; a
// server that trickles its reply is stopped at the deadline like one that never answers.
struct HttpLimits {
    qint64 maxBodyBytes = qint64(1024) * 1024;
    double seconds = 30.0; // on the frame clock
};

// Fetches over HTTP for the program: the machine's client lives in the network module, loaded
// at the first request; a test gives one of its own.
class HttpClient {
public:
    using Request = quint64;
    using Done = std::function<void(const HttpResult&)>;

    // Inline, so that the network module needs nothing else of the program.
    virtual ~HttpClient() = default;

    // Starts a GET of `url`; `done` is called once, from the event loop, when it has finished or
    // failed, unless the request is aborted first. Redirects are followed, never to a less safe
    // scheme. A reply that announces or brings more than `maxBodyBytes` fails as too large as
    // soon as that is known, with no more of it kept.
    virtual Request get(const QUrl& url, qint64 maxBodyBytes, Done done) = 0;
    // Stops a request that has not finished; `done` is not called for it.
    virtual void abort(Request request) = 0;
};

} // namespace platform
