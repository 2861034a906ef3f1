/*
 * Tests HTTP requests awaited by tasks, from the request in one frame to the resumption in a later
 * one. Most cases talk over the loopback address to a tiny server living in the test's own thread,
 * so stepping frames has to serve the server's sockets as well as the client's replies. A Fetch
 * record lives outside the coroutine and collects the result, the frame numbers and a flag set
 * when the coroutine's locals are destroyed, so a test can still read it after the task is gone.
 * The remaining cases use a client that fails every request with a fixed reason.
 */
#include "platform/HttpGet.h"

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

const QByteArray greeting = "CQ CQ DE MORSELIGHT\n";

// Answers GET /greeting.txt with 200 and the greeting, any other path with 404; or, when
// silent, takes requests and never answers.
class TinyHttpServer : public QObject {
public:
    explicit TinyHttpServer(bool silent = false)
        : m_silent(silent) {
        connect(&m_server, &QTcpServer::newConnection, this, &TinyHttpServer::acceptConnections);
    }

    // Port 0 lets the system choose a free one, so tests running side by side do not collide.
    // url() reads the chosen port and is therefore of use only after this call.
    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QUrl url(const QString& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    int requestsReceived() const { return m_requests; }
    int connectionsClosedByClients() const { return m_closed; }

private:
    void acceptConnections() {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                // An answered connection is closed by the server itself, so only the end of an
                // unanswered one counts as closed by the client.
                if (!m_answered.contains(socket))
                    ++m_closed;
                socket->deleteLater();
            });
        }
    }

    // TCP may deliver a request in pieces, so they are gathered for each socket until the empty
    // line that ends the headers. A GET has no body to wait for.
    void read(QTcpSocket* socket) {
        QByteArray& request = m_pending[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        ++m_requests;
        if (m_silent)
            return;
        // The request line "GET /greeting.txt HTTP/1.1" split at spaces has the path at index 1.
        // value() gives an empty array if there is no such part, which ends in a 404.
        const QByteArray path = request.split(' ').value(1);
        const bool found = path == "/greeting.txt";
        const QByteArray body = found ? greeting : QByteArray("not here\n");
        socket->write((found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                      QByteArray("Content-Type: text/plain\r\nContent-Length: ") +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        // Marked before the disconnect, because the handler for the disconnected signal looks here
        // to decide whether the client gave up.
        m_answered.insert(socket, true);
        // Closes only after the written bytes have been sent.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_pending;
    QHash<QTcpSocket*, bool> m_answered;
    bool m_silent;
    int m_requests = 0;
    int m_closed = 0;
};

// A platform whose folders and settings file live in a temporary folder, with the machine's
// network client.
struct TestPlatform {
    // Declared before the platform, so it is destroyed after it and the folder is still there
    // while the platform shuts down.
    QTemporaryDir folder;
    std::unique_ptr<Platform> platform;

    // `offline`: the network module is missing, and every request fails for that reason.
    explicit TestPlatform(bool offline = false) {
        Platform::Options options;
        options.contentFolder = folder.filePath(QStringLiteral("content"));
        options.dataFolder = folder.filePath(QStringLiteral("data"));
        options.settingsFile = folder.filePath(QStringLiteral("settings.ini"));
        options.http = [offline]() -> std::unique_ptr<HttpClient> {
            if (offline)
                return std::make_unique<NoHttpClient>(QStringLiteral("no network module"));
            return std::make_unique<QtHttpClient>();
        };
        platform = std::make_unique<Platform>(std::move(options));
    }
    // The cast holds only for a platform made with `offline` false; the other client is of a
    // different class.
    QNetworkAccessManager& network() { return static_cast<QtHttpClient&>(platform->http()).manager(); }
};

// What one fetch leaves behind. -1 means "not yet", since 0 is a real frame number: a task started
// before any step makes its request in frame 0.
struct Fetch {
    HttpResult result;
    qint64 requestedIn = -1;
    qint64 resumedIn = -1;
    bool localsDestroyed = false;
    bool resumed() const { return resumedIn >= 0; }
};

// The URL is taken by value to stay valid while the coroutine is suspended. The guard sets its
// flag both when the coroutine finishes and when it is destroyed while waiting; resumedIn tells
// the two apart.
Task fetch(QUrl url, Fetch* fetch) {
    DestructionGuard guard{&fetch->localsDestroyed};
    fetch->requestedIn = frameNow();
    fetch->result = co_await httpGet(url);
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

class HttpGetTest : public QObject {
    Q_OBJECT

private slots:
    void aTaskAwaitingAGetResumesAtTheFrameAfterTheReply_data();
    void aTaskAwaitingAGetResumesAtTheFrameAfterTheReply();
    void destroyingTheHostWhileWaitingAbortsTheRequest_data();
    void destroyingTheHostWhileWaitingAbortsTheRequest();
    void withoutItsNetworkModuleARequestFailsWithTheReasonAtALaterFrame();
    void withoutItsNetworkModuleAnAbortedRequestNeverResumes();
};

void HttpGetTest::aTaskAwaitingAGetResumesAtTheFrameAfterTheReply_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("nobodyListens");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("a file that is there")
        << QStringLiteral("/greeting.txt") << false << true << 200 << greeting;
    // The server does send a body with its 404, "not here\n", but the result of a failed request
    // carries none.
    QTest::newRow("a file that is not there")
        << QStringLiteral("/missing.txt") << false << false << 404 << QByteArray();
    // No HTTP answer at all, so the status stays 0.
    QTest::newRow("a server that is not there")
        << QStringLiteral("/greeting.txt") << true << false << 0 << QByteArray();
}

void HttpGetTest::aTaskAwaitingAGetResumesAtTheFrameAfterTheReply() {
    QFETCH(QString, path);
    QFETCH(bool, nobodyListens);
    QFETCH(bool, ok);
    QFETCH(int, status);
    QFETCH(QByteArray, body);

    // Declared before the loop and so destroyed after it: a task still waiting when the loop goes
    // would write its flag into this record.
    Fetch fetched;
    TestPlatform platform;
    FrameLoop loop;
    ManualDriver driver(loop);
    TinyHttpServer server;
    QVERIFY(server.listen());
    QUrl url = server.url(path);
    if (nobodyListens)
        url.setPort(closedPort());
    qint64 repliedBetweenFrame = -1;
    // Notes the frame after which the reply finished. The signal arrives between frames, so the
    // count is that of the last frame run.
    connect(&platform.network(), &QNetworkAccessManager::finished,
            [&] { repliedBetweenFrame = loop.frameCount(); });
    QObject host;
    driver.step(2);

    loop.tasks().start(&host, fetch(url, &fetched));
    QVERIFY(driver.stepUntil([&] { return fetched.resumed(); }, frameLimit));

    QCOMPARE(fetched.result.ok, ok);
    QCOMPARE(fetched.result.status, status);
    QCOMPARE(fetched.result.body, body);
    QCOMPARE(fetched.result.error.isEmpty(), ok);
    QVERIFY(fetched.resumedIn > fetched.requestedIn);
    // Not merely some later frame: a reply that finishes after frame 7 must resume the task in
    // frame 8.
    QCOMPARE(fetched.resumedIn, repliedBetweenFrame + 1);
    QCOMPARE(loop.tasks().runningCount(), 0);
}

void HttpGetTest::destroyingTheHostWhileWaitingAbortsTheRequest_data() {
    QTest::addColumn<bool>("afterTheServerHasTheRequest");
    QTest::newRow("destroyed before the request went out") << false;
    QTest::newRow("destroyed while the server holds the request") << true;
}

void HttpGetTest::destroyingTheHostWhileWaitingAbortsTheRequest() {
    QFETCH(bool, afterTheServerHasTheRequest);

    Fetch fetched;
    TestPlatform platform;
    FrameLoop loop;
    ManualDriver driver(loop);
    // Silent, so the request stays open until the client gives it up.
    TinyHttpServer server(true);
    QVERIFY(server.listen());
    auto host = std::make_unique<QObject>();
    loop.tasks().start(host.get(), fetch(server.url(QStringLiteral("/greeting.txt")), &fetched));
    // In the other row no frame has been stepped yet, so the request is dropped before the server
    // has seen it.
    if (afterTheServerHasTheRequest)
        QVERIFY(driver.stepUntil([&] { return server.requestsReceived() == 1; }, frameLimit));

    host.reset();
    // Checked with no step in between: deleting the host destroys the waiting coroutine and its
    // locals at once.
    QVERIFY(fetched.localsDestroyed);
    QCOMPARE(loop.tasks().runningCount(), 0);
    // The closed connection shows that the request itself was aborted, not just the task. Without
    // a request at the server there is no such connection to wait for.
    if (afterTheServerHasTheRequest)
        QVERIFY(driver.stepUntil([&] { return server.connectionsClosedByClients() == 1; }, frameLimit));
    // Gives a late reply ten frames in which it could wrongly resume the task.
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
    // The failure is known from the start, yet it must not be delivered inside start(); the task
    // gets it in a later frame, just as it would a real reply.
    QVERIFY(!fetched.resumed());
    QVERIFY(driver.stepUntil([&] { return fetched.resumed(); }, 100));

    QVERIFY(!fetched.result.ok);
    QCOMPARE(fetched.result.error, QStringLiteral("no network module"));
    QVERIFY(fetched.resumedIn > fetched.requestedIn);
}

void HttpGetTest::withoutItsNetworkModuleAnAbortedRequestNeverResumes() {
    Fetch fetched;
    TestPlatform platform(true);
    FrameLoop loop;
    ManualDriver driver(loop);
    auto host = std::make_unique<QObject>();
    loop.tasks().start(host.get(), fetch(QUrl(QStringLiteral("http://127.0.0.1:9/greeting.txt")), &fetched));

    host.reset();
    // The failure would have been delivered within these frames had the host lived, so they show
    // that destroying it also cancels an answer that needs no network.
    driver.step(10);

    QVERIFY(fetched.localsDestroyed);
    QVERIFY(!fetched.resumed());
}

QTEST_GUILESS_MAIN(HttpGetTest)
#include "HttpGetTest.moc"
