/*
 * Each test starts a coroutine that awaits httpGet on a hand-stepped FrameLoop, then checks in
 * which frame it resumed and what result it got. The platform built by the test decides which
 * client serves the request: the real Qt client talking to a loopback server, one that fails every
 * request, or a fake that answers on command. The coroutine leaves its outcome in a Fetch owned by
 * the test, and that is where the assertions read it. Because the Fetch is the first local, it is
 * destroyed last and still exists when a dying host tears down a waiting coroutine.
 */
#include "platform/HttpGet.h"

#include "FakeHttpClient.h"
#include "FrameTestObjects.h"
#include "platform/FrameLoop.h"
#include "platform/ManualDriver.h"
#include "platform/NoHttpClient.h"
#include "platform/Platform.h"
#include "platform/QtHttpClient.h"
#include "platform/Task.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace platform;
using platformtest::DestructionGuard;
using platformtest::frameNow;

namespace {

// Replies run on Qt's network thread and in the kernel; frames stepped at full speed take
// microseconds, so the limit is generous. It bounds a broken test, it does not measure time.
constexpr int frameLimit = 2'000'000;

// 20 bytes long; the tests of the exact cap depend on its size, taken from here and not written
// out.
const QByteArray greeting = "CQ CQ DE MORSELIGHT\n";

constexpr qint64 kMiB = qint64(1024) * 1024;
// A time limit no test reaches. Frames stepped at full speed pass a frame-clock limit long
// before a loopback reply comes on a loaded machine; only the tests of the limit set one.
constexpr double kNoTimeLimit = 1e9;

// How the server below answers a request.
enum class Answer {
    Greeting,           // GET /greeting.txt with 200 and the greeting, any other path with 404
    Never,              // takes requests and never answers
    AnnouncesTooMuch,   // announces 50 MB, sends a little and holds the connection
    SendsTooMuchUntold, // announces no length, sends 2 MiB and holds the connection
};

// Shares the test's thread, so it makes progress only while the test steps frames. Its two
// counters tell the tests how far a request got and whether the client dropped the connection.
class TinyHttpServer : public QObject {
public:
    explicit TinyHttpServer(Answer answer = Answer::Greeting)
        : m_answer(answer) {
        connect(&m_server, &QTcpServer::newConnection, this, &TinyHttpServer::acceptConnections);
    }

    // Port 0 lets the system pick a free port, so url() gives a usable address only after this has
    // succeeded.
    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QUrl url(const QString& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    int requestsReceived() const { return m_requests; }
    int connectionsClosedByClients() const { return m_closed; }

private:
    void acceptConnections() {
        // Several connections may be waiting by the time the signal is handled, so they are taken
        // until none is left.
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                // An answered socket is closed by the server itself and also ends up here. Only a
                // socket without a full answer counts as closed by its client.
                if (!m_answered.contains(socket))
                    ++m_closed;
                // Deletion waits for the event loop because the socket is still emitting this
                // signal.
                socket->deleteLater();
            });
        }
    }

    void read(QTcpSocket* socket) {
        // A request may arrive in pieces, such as "GET /gree" and then the rest, so the bytes are
        // gathered per socket until the blank line that ends the headers. Only then does the
        // request count as received.
        QByteArray& request = m_pending[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        ++m_requests;
        if (m_answer == Answer::Never)
            return;
        if (m_answer == Answer::AnnouncesTooMuch) {
            // The announced 50,000,000 bytes exceed a cap of 1,048,576 while only 1,024 are sent,
            // so a client that stops here must have decided from the header and not from bytes
            // counted.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 50000000\r\n\r\n" +
                          QByteArray(1024, 'E'));
            return;
        }
        if (m_answer == Answer::SendsTooMuchUntold) {
            // With no length given, the body would end when the connection closes, which the
            // server never does. The client can only count bytes and passes a 1 MiB cap halfway
            // through these 2 MiB.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n" +
                          QByteArray(2 * kMiB, 'E'));
            return;
        }
        // "GET /greeting.txt HTTP/1.1" splits at its spaces, which makes the path element 1. A
        // request line without spaces yields an empty path and gets the 404.
        const QByteArray path = request.split(' ').value(1);
        const bool found = path == "/greeting.txt";
        const QByteArray body = found ? greeting : QByteArray("not here\n");
        socket->write((found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                      QByteArray("Content-Type: text/plain\r\nContent-Length: ") +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        // Marked before disconnecting, since the disconnected handler may run inside that call and
        // would otherwise count this as a close by the client. disconnectFromHost still sends what
        // has been written before it closes.
        m_answered.insert(socket, true);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_pending;
    QHash<QTcpSocket*, bool> m_answered;
    Answer m_answer;
    int m_requests = 0;
    int m_closed = 0;
};

// A platform whose folders and settings file live in a temporary folder, with the machine's
// network client.
struct TestPlatform {
    // Declared before the platform so that it is removed after it; the platform's files live in
    // this folder.
    QTemporaryDir folder;
    std::unique_ptr<Platform> platform;

    // `offline`: the network module is missing, and every request fails for that reason.
    explicit TestPlatform(bool offline = false)
        : TestPlatform([offline]() -> std::unique_ptr<HttpClient> {
            if (offline)
                return std::make_unique<NoHttpClient>(QStringLiteral("no network module"));
            return std::make_unique<QtHttpClient>();
        }) {}
    // Requests go to a stand-in that answers when the test says.
    explicit TestPlatform(const std::shared_ptr<FakeHttpClient::Record>& fake)
        : TestPlatform(
              [fake]() -> std::unique_ptr<HttpClient> { return std::make_unique<FakeHttpClient>(fake); }) {}
    // The other two constructors delegate here and differ only in the client factory they pass.
    explicit TestPlatform(std::function<std::unique_ptr<HttpClient>()> makeClient) {
        Platform::Options options;
        options.contentFolder = folder.filePath(QStringLiteral("content"));
        options.dataFolder = folder.filePath(QStringLiteral("data"));
        options.settingsFile = folder.filePath(QStringLiteral("settings.ini"));
        options.http = std::move(makeClient);
        platform = std::make_unique<Platform>(std::move(options));
    }
    // Valid only on a platform built with the Qt client; the cast is unchecked, and with either of
    // the other clients it would be undefined behaviour.
    QNetworkAccessManager& network() { return static_cast<QtHttpClient&>(platform->http()).manager(); }
};

// Frame numbers start at -1 because 0 can be a real frame, so resumed() holds once any frame has
// been recorded.
struct Fetch {
    HttpResult result;
    qint64 requestedIn = -1;
    qint64 resumedIn = -1;
    bool localsDestroyed = false;
    bool resumed() const { return resumedIn >= 0; }
};

// The address and limits are taken by value so that they are kept in the coroutine's frame; a
// reference to a caller's temporary would dangle after the first suspension. The Fetch is held by
// pointer and must outlive the task.
Task fetch(QUrl url, Fetch* fetch, HttpLimits limits = {}) {
    // The flag is set both when the coroutine finishes and when it is destroyed while waiting.
    // Only together with resumed() being false does it show that the wait was cut short.
    DestructionGuard guard{&fetch->localsDestroyed};
    fetch->requestedIn = frameNow();
    fetch->result = co_await httpGet(url, limits);
    fetch->resumedIn = frameNow();
}

// A port on which nobody listens: taken, then given back.
quint16 closedPort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

} // namespace

// Qt Test calls a slot's _data partner first and then runs the slot once per row. Each run builds
// its own platform, loop and server, so no request carries over to the next.
class HttpGetTest : public QObject {
    Q_OBJECT

private slots:
    void aTaskAwaitingAGetResumesAtTheFrameAfterTheReply_data();
    void aTaskAwaitingAGetResumesAtTheFrameAfterTheReply();
    void destroyingTheHostWhileWaitingAbortsTheRequest_data();
    void destroyingTheHostWhileWaitingAbortsTheRequest();
    void withoutItsNetworkModuleARequestFailsWithTheReasonAtALaterFrame();
    void withoutItsNetworkModuleAnAbortedRequestNeverResumes();
    void aReplyOverItsCapIsStoppedAsSoonAsThatIsKnown_data();
    void aReplyOverItsCapIsStoppedAsSoonAsThatIsKnown();
    void aRequestNotWholeByItsTimeLimitIsStoppedThere_data();
    void aRequestNotWholeByItsTimeLimitIsStoppedThere();
    void aBodyOverTheCapIsRefusedFromAClientThatKeepsNoCap_data();
    void aBodyOverTheCapIsRefusedFromAClientThatKeepsNoCap();
};

void HttpGetTest::aTaskAwaitingAGetResumesAtTheFrameAfterTheReply_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("nobodyListens");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("a file that is there")
        << QStringLiteral("/greeting.txt") << false << true << 200 << greeting;
    // The server does send a body with its 404, but a failed result must come back without one.
    QTest::newRow("a file that is not there")
        << QStringLiteral("/missing.txt") << false << false << 404 << QByteArray();
    // Status 0 stands for no HTTP response at all, unlike the 404 above, which is an answer.
    QTest::newRow("a server that is not there")
        << QStringLiteral("/greeting.txt") << true << false << 0 << QByteArray();
}

void HttpGetTest::aTaskAwaitingAGetResumesAtTheFrameAfterTheReply() {
    QFETCH(QString, path);
    QFETCH(bool, nobodyListens);
    QFETCH(bool, ok);
    QFETCH(int, status);
    QFETCH(QByteArray, body);

    Fetch fetched;
    TestPlatform platform;
    FrameLoop loop;
    ManualDriver driver(loop);
    TinyHttpServer server;
    QVERIFY(server.listen());
    QUrl url = server.url(path);
    // The path stays the same and only the port changes, so the connection is refused although the
    // test's server is listening.
    if (nobodyListens)
        url.setPort(closedPort());
    qint64 repliedBetweenFrame = -1;
    // Notes the frame count at the moment the reply finishes. If that is 57, the task has to
    // resume in frame 58, neither at once nor a frame later.
    connect(&platform.network(), &QNetworkAccessManager::finished,
            [&] { repliedBetweenFrame = loop.frameCount(); });
    QObject host;
    driver.step(2);

    loop.tasks().start(&host, fetch(url, &fetched, HttpLimits{kMiB, kNoTimeLimit}));
    QVERIFY(driver.stepUntil([&] { return fetched.resumed(); }, frameLimit));

    QCOMPARE(fetched.result.ok, ok);
    QCOMPARE(fetched.result.status, status);
    QCOMPARE(fetched.result.body, body);
    // An error text must be present exactly when the request failed.
    QCOMPARE(fetched.result.error.isEmpty(), ok);
    QVERIFY(fetched.resumedIn > fetched.requestedIn);
    QCOMPARE(fetched.resumedIn, repliedBetweenFrame + 1);
    QCOMPARE(loop.tasks().runningCount(), 0);
}

void HttpGetTest::destroyingTheHostWhileWaitingAbortsTheRequest_data() {
    QTest::addColumn<bool>("afterTheServerHasTheRequest");
    QTest::newRow("destroyed before the request went out") << false;
    QTest::newRow("destroyed while the server holds the request") << true;
}

// Destroying the host has to end the waiting task at once and reach through to the network
// request. The server never answers, so nothing else can end the wait.
void HttpGetTest::destroyingTheHostWhileWaitingAbortsTheRequest() {
    QFETCH(bool, afterTheServerHasTheRequest);

    Fetch fetched;
    TestPlatform platform;
    FrameLoop loop;
    ManualDriver driver(loop);
    TinyHttpServer server(Answer::Never);
    QVERIFY(server.listen());
    auto host = std::make_unique<QObject>();
    loop.tasks().start(host.get(), fetch(server.url(QStringLiteral("/greeting.txt")), &fetched,
                                         HttpLimits{kMiB, kNoTimeLimit}));
    // Without this wait no frame has been stepped since the start, so the server has not yet
    // handled any request.
    if (afterTheServerHasTheRequest)
        QVERIFY(driver.stepUntil([&] { return server.requestsReceived() == 1; }, frameLimit));

    // The next two checks follow without a step in between: the task must be gone by the time the
    // host's destructor returns.
    host.reset();
    QVERIFY(fetched.localsDestroyed);
    QCOMPARE(loop.tasks().runningCount(), 0);
    // Checked only where the server is known to hold a connection; in the other case there may
    // never have been one to close.
    if (afterTheServerHasTheRequest)
        QVERIFY(driver.stepUntil([&] { return server.connectionsClosedByClients() == 1; }, frameLimit));
    // Gives a late reply or a leftover resume some frames in which to show itself.
    driver.step(10);

    QVERIFY(!fetched.resumed());
}

void HttpGetTest::withoutItsNetworkModuleARequestFailsWithTheReasonAtALaterFrame() {
    Fetch fetched;
    TestPlatform platform(true);
    FrameLoop loop;
    ManualDriver driver(loop);
    QObject host;
    driver.step(2);

    loop.tasks().start(&host, fetch(QUrl(QStringLiteral("http://127.0.0.1:9/greeting.txt")), &fetched));
    // Even a failure known from the start must not resume the task inside start(); the caller can
    // count on the result coming in a later frame.
    QVERIFY(!fetched.resumed());
    QVERIFY(driver.stepUntil([&] { return fetched.resumed(); }, 100));

    QVERIFY(!fetched.result.ok);
    QCOMPARE(fetched.result.error, QStringLiteral("no network module"));
    QVERIFY(fetched.resumedIn > fetched.requestedIn);
}

// The failure is already due when the host dies, so this checks that its delivery does not resume
// a destroyed coroutine.
void HttpGetTest::withoutItsNetworkModuleAnAbortedRequestNeverResumes() {
    Fetch fetched;
    TestPlatform platform(true);
    FrameLoop loop;
    ManualDriver driver(loop);
    auto host = std::make_unique<QObject>();
    loop.tasks().start(host.get(), fetch(QUrl(QStringLiteral("http://127.0.0.1:9/greeting.txt")), &fetched));

    host.reset();
    driver.step(10);

    QVERIFY(fetched.localsDestroyed);
    QVERIFY(!fetched.resumed());
}

void HttpGetTest::aReplyOverItsCapIsStoppedAsSoonAsThatIsKnown_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<qint64>("maxBodyBytes");
    QTest::addColumn<bool>("tooLarge");

    // The cap is inclusive: the 20-byte greeting passes with a cap of 20 and is refused with 19.
    QTest::newRow("a body of exactly the cap") << int(Answer::Greeting) << qint64(greeting.size()) << false;
    QTest::newRow("a body one byte over the cap")
        << int(Answer::Greeting) << qint64(greeting.size() - 1) << true;
    // Neither of these replies would ever finish: only the cap ends them.
    QTest::newRow("a length over the cap announced") << int(Answer::AnnouncesTooMuch) << kMiB << true;
    QTest::newRow("a body over the cap with no length told")
        << int(Answer::SendsTooMuchUntold) << kMiB << true;
}

void HttpGetTest::aReplyOverItsCapIsStoppedAsSoonAsThatIsKnown() {
    QFETCH(int, answer);
    QFETCH(qint64, maxBodyBytes);
    QFETCH(bool, tooLarge);

    Fetch fetched;
    TestPlatform platform;
    FrameLoop loop;
    ManualDriver driver(loop);
    TinyHttpServer server(static_cast<Answer>(answer));
    QVERIFY(server.listen());
    QObject host;
    loop.tasks().start(&host, fetch(server.url(QStringLiteral("/greeting.txt")), &fetched,
                                    HttpLimits{maxBodyBytes, kNoTimeLimit}));
    QVERIFY(driver.stepUntil([&] { return fetched.resumed(); }, frameLimit));

    QCOMPARE(fetched.result.tooLarge, tooLarge);
    QCOMPARE(fetched.result.ok, !tooLarge);
    QVERIFY(!fetched.result.timedOut);
    if (!tooLarge) {
        QCOMPARE(fetched.result.body, greeting);
        return;
    }
    QVERIFY(fetched.result.body.isEmpty());
    // The message must name the cap in plain digits, for example 1048576.
    QVERIFY2(fetched.result.error.contains(QString::number(maxBodyBytes)), qPrintable(fetched.result.error));
    // After a greeting the server closes the connection itself and the count stays 0, so waiting
    // would fail. The other two answers hold the connection open, and only the client can end it.
    if (answer != int(Answer::Greeting))
        QVERIFY(driver.stepUntil([&] { return server.connectionsClosedByClients() == 1; }, frameLimit));
}

void HttpGetTest::aRequestNotWholeByItsTimeLimitIsStoppedThere_data() {
    QTest::addColumn<double>("answeredAfter"); // seconds; below 0: never
    QTest::addColumn<bool>("timedOut");

    QTest::newRow("a server that never answers") << -1.0 << true;
    QTest::newRow("an answer before the time is up") << 5.0 << false;
}

// The limit runs on the frame clock from the request's start: frames with nothing from the server
// lead to it however slowly the machine runs them.
void HttpGetTest::aRequestNotWholeByItsTimeLimitIsStoppedThere() {
    QFETCH(double, answeredAfter);
    QFETCH(bool, timedOut);

    const auto requests = std::make_shared<FakeHttpClient::Record>();
    Fetch fetched;
    TestPlatform platform(requests);
    FrameLoop loop;
    // At 0.05 seconds a frame, the 10-second limit falls after 200 frames.
    ManualDriver driver(loop, 0.05);
    QObject host;
    const QUrl url(QStringLiteral("http://example.invalid/greeting.txt"));
    loop.tasks().start(&host, fetch(url, &fetched, HttpLimits{kMiB, 10.0}));
    // The request is open before any frame is stepped, so start() runs the coroutine up to its
    // first wait. The test below relies on this too when it answers straight away.
    QCOMPARE(requests->open(), 1);
    QCOMPARE(requests->requests[0].maxBodyBytes, kMiB);

    if (answeredAfter >= 0) {
        driver.stepSeconds(answeredAfter);
        QVERIFY(FakeHttpClient::answer(*requests, url, greeting));
    }
    // Brings the clock to 9.9 seconds in both rows: 0 + 9.9 without an answer, 5.0 + 4.9 with one.
    // The 0.2 that follows leads to 10.1, so the checks lie on either side of the limit and not on
    // it, where rounding could decide. The answered row also shows that passing the limit later
    // does not spoil a finished result.
    driver.stepSeconds(9.9 - std::max(answeredAfter, 0.0));
    QCOMPARE(fetched.resumed(), !timedOut);
    driver.stepSeconds(0.2);

    QVERIFY(fetched.resumed());
    QCOMPARE(fetched.result.timedOut, timedOut);
    QCOMPARE(fetched.result.ok, !timedOut);
    // A timeout must abort the client's request as well as resume the task, or the request would
    // stay open.
    QCOMPARE(requests->requests[0].aborted, timedOut);
    QCOMPARE(requests->open(), 0);
    QCOMPARE(loop.tasks().runningCount(), 0);
}

void HttpGetTest::aBodyOverTheCapIsRefusedFromAClientThatKeepsNoCap_data() {
    QTest::addColumn<qint64>("bodyBytes");
    QTest::addColumn<bool>("tooLarge");
    QTest::newRow("at the cap") << kMiB << false;
    QTest::newRow("one byte over") << kMiB + 1 << true;
}

// The fake hands over whatever body the test gives it, so a refusal here must come from httpGet's
// own check of the size: 1,048,576 bytes pass and 1,048,577 do not.
void HttpGetTest::aBodyOverTheCapIsRefusedFromAClientThatKeepsNoCap() {
    QFETCH(qint64, bodyBytes);
    QFETCH(bool, tooLarge);

    const auto requests = std::make_shared<FakeHttpClient::Record>();
    Fetch fetched;
    TestPlatform platform(requests);
    FrameLoop loop;
    ManualDriver driver(loop);
    QObject host;
    const QUrl url(QStringLiteral("http://example.invalid/greeting.txt"));
    loop.tasks().start(&host, fetch(url, &fetched, HttpLimits{kMiB, 10.0}));
    QVERIFY(FakeHttpClient::answer(*requests, url, QByteArray(bodyBytes, 'E')));
    driver.step(2);

    QVERIFY(fetched.resumed());
    QCOMPARE(fetched.result.tooLarge, tooLarge);
    QCOMPARE(fetched.result.ok, !tooLarge);
    // A body that is too large is dropped whole, not cut to the cap.
    QCOMPARE(fetched.result.body.size(), tooLarge ? 0 : bodyBytes);
}

// Provides an application object without a GUI, which the sockets and their signals need.
QTEST_GUILESS_MAIN(HttpGetTest)
#include "HttpGetTest.moc"
