/*
 * Boots the program on a content folder and checks what becomes of the text files in it: taken,
 * missing, late or refused. The content comes from a temporary folder, from LocalWebServer over
 * loopback, or from FakeHttpClient, which replies when the test tells it to. A folder is read
 * within the call that asks, while a web read ends on a later frame, so the web tests step the
 * fixture's clock until a visible state changes. Results are read from the script lists, the
 * instructional dropdown, the notices and the stored game data. The content has to be in place
 * before boot() or restart() when a test wants it read at start.
 */
#include "FakeHttpClient.h"
#include "ProgramFixture.h"
#include "StudentInput.h"
#include "content/ContentText.h"
#include "content/MorseCharacterContent.h"
#include "exercise/GameManager.h"
#include "exercise/PersistentDataManager.h"
#include "platform/Platform.h"
#include "platform/StudentNotices.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/NoticeBar.h"

#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The path as it stands in the HTTP request line, so it includes the /content part that baseUrl()
// ends with.
const QString kDirectionalScript = QStringLiteral("/content/Conversation_Directional.txt");
const QString kInstructionalFile = QStringLiteral("InstructionalText.txt");
// There is no line end after THREE, since a trailing one would add a fourth, empty line.
const QByteArray kThreeTexts = "ONE\r\nTWO\r\nTHREE";
// A loopback reply is served by Qt's network thread and the kernel, while frames stepped at full
// speed take microseconds: a small frame count would be a hidden wall-clock limit that a loaded
// machine can pass. The limit only bounds a broken test.
constexpr int kWebReplyFrameLimit = 2'000'000;

// Serves fixed bodies by path on 127.0.0.1; any other path is answered with 404.
class LocalWebServer : public QObject {
public:
    LocalWebServer() {
        connect(&m_server, &QTcpServer::newConnection, this, &LocalWebServer::answerNext);
        // Port 0 lets the system pick a free port, so parallel test runs do not collide. baseUrl()
        // asks for the chosen number afterwards, which is why listening starts in the constructor.
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    void serve(const QString& path, const QByteArray& body) { m_bodies.insert(path, body); }
    void withdraw(const QString& path) { m_bodies.remove(path); }
    QString baseUrl() const {
        return QStringLiteral("http://127.0.0.1:%1/content").arg(m_server.serverPort());
    }
    int requests() const { return m_requests; }
    // The interface reads its own content files from the same folder; some tests count one file.
    int requests(const QString& path) const { return m_requestsByPath.value(path); }

private:
    void answerNext() {
        QTcpSocket* socket = m_server.nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            const QByteArray request = socket->readAll();
            // A request line reads "GET /content/X HTTP/1.1", so the second piece between blanks
            // is the path. value(1) gives an empty array instead of failing when there is no
            // second piece.
            const QByteArray path = request.split(' ').value(1);
            ++m_requests;
            // Counted before the lookup, so requests answered with 404 count as well; the retry
            // test relies on that.
            ++m_requestsByPath[QString::fromUtf8(path)];
            const auto found = m_bodies.constFind(QString::fromUtf8(path));
            const QByteArray status = found != m_bodies.constEnd() ? "200 OK" : "404 Not Found";
            const QByteArray body = found != m_bodies.constEnd() ? *found : QByteArray("missing");
            // The length is taken from the body itself, so a changed body needs no other edit
            // here.
            socket->write("HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) +
                          "\r\nConnection: close\r\n\r\n" + body);
            // Closing waits until the written bytes have gone out, so the reply is not cut short.
            socket->disconnectFromHost();
        });
        // The socket belongs to the server object, so without this it would stay until the server
        // goes. Deleting later keeps it valid while its own signal is still being handled.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer m_server;
    QHash<QString, QByteArray> m_bodies;
    QHash<QString, int> m_requestsByPath;
    int m_requests = 0;
};

// The file is closed when the function returns, so the bytes are on disk before the caller boots
// the program on them.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The instructional file in a content folder, either a folder of files or a web address.
class InstructionalSource {
public:
    explicit InstructionalSource(bool byWeb)
        : m_byWeb(byWeb) {}
    // Both the server and the temporary folder exist in either case; the flag picks which of them
    // the program is pointed at.
    QString folder() const { return m_byWeb ? m_server.baseUrl() : m_files.path(); }
    // May be called again after withdraw(): the folder case rewrites the file from its start, and
    // the web case sets the same path again.
    void provide() {
        if (m_byWeb) {
            m_server.serve(QStringLiteral("/content/") + kInstructionalFile, kThreeTexts);
            return;
        }
        QFile file(m_files.filePath(kInstructionalFile));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kThreeTexts);
    }
    void withdraw() {
        if (m_byWeb)
            m_server.withdraw(QStringLiteral("/content/") + kInstructionalFile);
        else
            QVERIFY(QFile::remove(m_files.filePath(kInstructionalFile)));
    }

private:
    bool m_byWeb;
    LocalWebServer m_server;
    QTemporaryDir m_files;
};

// Looked up afresh on each call, so no test holds a dropdown pointer across fixture.restart().
QComboBox* instructionalDropdown() {
    return UIManager::instance->instructionalListDropDown;
}

// The instructional read ends on a later frame when it goes over the web.
bool instructionalReadEnded(ProgramFixture& fixture) {
    // The two ways a read can end look different: texts give more than one entry, a failure leaves
    // one entry with a tool tip. One entry without a tool tip means the read is still under way.
    return fixture.clock().stepUntil(
        [] { return instructionalDropdown()->count() > 1 || !instructionalDropdown()->toolTip().isEmpty(); },
        kWebReplyFrameLimit);
}

// A content folder on a server that answers only when the test says, through the stand-in client.
const QString kSlowServer = QStringLiteral("http://content.invalid/content");
// Built from two constants defined above it. Constants in one source file are initialized from top
// to bottom, so this one has to stay below them.
const QUrl kInstructionalUrl(kSlowServer + QStringLiteral("/") + kInstructionalFile);
const QString kUnreadableChoice = QStringLiteral("- No texts: the file could not be read -");

// The default limit of 1e9 seconds is about 31 years, so no request times out unless a test passes
// its own limit. The record is shared with the client, which lets the test answer requests and
// look at them while the program runs.
ProgramFixture::Setup onTheSlowServer(const std::shared_ptr<FakeHttpClient::Record>& requests,
                                      double webRequestSeconds = 1e9) {
    ProgramFixture::Setup setup;
    setup.contentFolder = kSlowServer;
    setup.http = [requests] { return std::make_unique<FakeHttpClient>(requests); };
    setup.webRequestSeconds = webRequestSeconds;
    return setup;
}

QStringList notices() {
    return platform::Platform::current().notices().lines();
}

// Gives an empty string when there is no bar or it is hidden, so comparing with a text also checks
// that the bar is in sight.
QString noticeShown(ProgramFixture& fixture) {
    const auto* bar = fixture.window().findChild<NoticeBar*>();
    return bar && bar->isVisible() ? bar->shownText() : QString();
}

QByteArray picture() {
    // The length is given because the bytes hold NULs, at which a plain C string would end. The
    // first byte, 0x89, cannot begin a UTF-8 sequence, so the data is refused as not UTF-8 before
    // its control characters matter.
    return QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0", 20);
}

} // namespace

class ContentFilesTest : public QObject {
    Q_OBJECT

private slots:
    void aConversationScriptInTheContentFolderIsReadAtOnce_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF lines") << QByteArray("AB,K\r\nCD,R") << QStringList{"AB,K", "CD,R"};
        // The literal is split after the mark because a hex escape takes in as many hex digits as
        // follow: written in one piece, \xBF would swallow the A and the B.
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF"
                                                       "AB,K\r\nCD,R")
                                         << QStringList{"AB,K", "CD,R"};
        // Splitting at line ends gives one piece more than there are line ends, so "AB,K\r\n"
        // becomes "AB,K" and an empty line.
        QTest::newRow("trailing line end adds an empty line")
            << QByteArray("AB,K\r\n") << QStringList{"AB,K", ""};
        QTest::newRow("UTF-8 text") << QByteArray("\xC3\x84"
                                                  ",K")
                                    << QStringList{QString::fromUtf8("\xC3\x84,K")};
    }
    void aConversationScriptInTheContentFolderIsReadAtOnce() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QTemporaryDir content;
        writeFile(content.filePath("Conversation_Directional.txt"), bytes);
        ProgramFixture fixture({.platformKind = {}, .contentFolder = content.path()});
        fixture.boot();
        QCOMPARE(MorseCharacterContent::getConversationDirectionalText(), lines);
    }

    void aMissingScriptLeavesTheListEmptyAndIsTriedAgainAtTheNextRequest() {
        QTemporaryDir content;
        ProgramFixture fixture({.platformKind = {}, .contentFolder = content.path()});
        fixture.boot();
        // Has to be registered before the call that logs. QtTest also fails the test when the
        // announced message does not come, so this checks the warning as well as hiding it.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("Cannot read .*Conversation_UnkownStation.txt"));
        QVERIFY(MorseCharacterContent::getConversationUnnownText().isEmpty());
        writeFile(content.filePath("Conversation_UnkownStation.txt"), "AA AA AA,K");
        // The empty result of the first call was not kept as an answer: this call goes back to the
        // folder and finds the file written in between.
        QCOMPARE(MorseCharacterContent::getConversationUnnownText(), QStringList{"AA AA AA,K"});
    }

    void aScriptFetchedByUrlArrivesOnALaterFrame() {
        LocalWebServer server;
        server.serve("/content/Conversation_Directional.txt", "AB,K\r\nGR,R");
        ProgramFixture fixture({.platformKind = {}, .contentFolder = server.baseUrl()});
        fixture.boot();
        // This call starts the request and returns what is there so far, which is nothing; the
        // reply fills the list later.
        QVERIFY(MorseCharacterContent::getConversationDirectionalText().isEmpty());
        // The list itself is polled, not the getter, because asking for an empty list can start
        // another request and upset the count of 1 below.
        QVERIFY(fixture.clock().stepUntil(
            [] { return !MorseCharacterContent::ConversationDirectional_.isEmpty(); }, kWebReplyFrameLimit));
        QCOMPARE(MorseCharacterContent::getConversationDirectionalText(), (QStringList{"AB,K", "GR,R"}));
        QCOMPARE(server.requests(kDirectionalScript), 1);
    }

    void aFailedWebRequestIsLoggedAndRetriedAtTheNextRequest() {
        LocalWebServer server;
        ProgramFixture fixture({.platformKind = {}, .contentFolder = server.baseUrl()});
        fixture.boot();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Not Found"));
        QVERIFY(MorseCharacterContent::getConversationDirectionalText().isEmpty());
        // The list is empty both before and after a failed request, so it cannot show that one was
        // made; the server's count can.
        QVERIFY(fixture.clock().stepUntil([&] { return server.requests(kDirectionalScript) == 1; },
                                          kWebReplyFrameLimit));
        fixture.step(30);
        QVERIFY(MorseCharacterContent::ConversationDirectional_.isEmpty());
        server.serve("/content/Conversation_Directional.txt", "AB,K");
        // The second request starts here and has no reply yet, so the list is still empty although
        // the server now has the file.
        QVERIFY(MorseCharacterContent::getConversationDirectionalText().isEmpty());
        QVERIFY(fixture.clock().stepUntil(
            [] { return !MorseCharacterContent::ConversationDirectional_.isEmpty(); }, kWebReplyFrameLimit));
        // One request answered with 404 and one with the script; polling the list has added none.
        QCOMPARE(server.requests(kDirectionalScript), 2);
    }

    void anUnreadableInstructionalFileIsShownAndTheStoredChoiceKept_data() {
        QTest::addColumn<bool>("byWeb");
        QTest::newRow("read from the folder") << false;
        QTest::newRow("fetched by URL") << true;
    }
    // Runs through three starts with one stored choice: the file is readable, then gone, then
    // back. While it is gone the running selection falls to 0, but the stored index stays 2, so
    // the choice returns with the file.
    void anUnreadableInstructionalFileIsShownAndTheStoredChoiceKept() {
        QFETCH(bool, byWeb);
        InstructionalSource source(byWeb);
        source.provide();
        ProgramFixture fixture({.platformKind = {}, .contentFolder = source.folder()});
        fixture.boot();
        QVERIFY(instructionalReadEnded(fixture));
        // The three texts and one entry ahead of them, so index 2 stands for the second text.
        QCOMPARE(instructionalDropdown()->count(), 4);
        // The texts are offered once instructional texts are chosen as the source.
        QComboBox* messages = UIManager::instance->trainingModeDropdown;
        QVERIFY(student::choose(messages, messages->findText(QStringLiteral("Instructional"))));
        fixture.stepSeconds(1.0);
        QVERIFY2(student::choose(instructionalDropdown(), 2),
                 qPrintable(student::whyNotClickable(instructionalDropdown())));
        QCOMPARE(PersistentDataManager::LoadGame()->instructionalSectionIndex, 2);

        source.withdraw();
        fixture.restart();
        QVERIFY(instructionalReadEnded(fixture));
        QCOMPARE(instructionalDropdown()->count(), 1);
        QCOMPARE(instructionalDropdown()->itemText(0),
                 QStringLiteral("- No texts: the file could not be read -"));
        QVERIFY(!instructionalDropdown()->toolTip().isEmpty());
        QCOMPARE(GameManager::instance->selectedInstructionalText, 0);
        // A setting stored meanwhile keeps the choice that cannot be shown.
        GameManager::instance->SavePlayerPrefs();
        QCOMPARE(PersistentDataManager::LoadGame()->instructionalSectionIndex, 2);

        source.provide();
        fixture.restart();
        QVERIFY(instructionalReadEnded(fixture));
        QCOMPARE(instructionalDropdown()->currentIndex(), 2);
        QCOMPARE(GameManager::instance->selectedInstructionalText, 2);
    }

    void aContentFileThatIsNoSmallTextFileIsRefusedAndTheStudentToldWhy_data() {
        QTest::addColumn<bool>("byWeb");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why");

        // One byte past the cap, the smallest body that must be refused for its size.
        const QByteArray oversized(ContentText::kMaxBytes + 1, 'E');
        // In UTF-8, 0xC4 announces a second byte from 0x80 to 0xBF, but a G (0x47) follows, so the
        // text fails at its first letter.
        const QByteArray latin1("\xC4GYPTEN\r\nK\xD6LN");
        const QString larger = QStringLiteral("is larger than 1 MiB");
        const QString notUtf8 = QStringLiteral("is not UTF-8 text");
        const QString notPlain = QStringLiteral("is not plain text: it holds control characters");
        for (const bool byWeb : {true, false}) {
            const char* where = byWeb ? "fetched by URL" : "in the folder";
            QTest::addRow("a body over 1 MiB, %s", where) << byWeb << oversized << larger;
            QTest::addRow("a picture, %s", where) << byWeb << picture() << notUtf8;
            QTest::addRow("text in Latin-1, %s", where) << byWeb << latin1 << notUtf8;
            // The length counts 3 letters, 3 NULs, CR LF and 3 letters, 11 in all. This is valid
            // UTF-8, so the refusal has to come from the check for control characters.
            QTest::addRow("NUL bytes, %s", where) << byWeb << QByteArray("ONE\0\0\0\r\nTWO", 11) << notPlain;
        }
    }
    // Before, every one of these became practice presets: the whole 50 MB of a large file, and
    // a picture's bytes as lines of replacement characters.
    void aContentFileThatIsNoSmallTextFileIsRefusedAndTheStudentToldWhy() {
        QFETCH(bool, byWeb);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);

        const auto requests = std::make_shared<FakeHttpClient::Record>();
        QTemporaryDir files;
        ProgramFixture::Setup setup = onTheSlowServer(requests);
        // The folder case replaces the slow server's address, so the file is read from disk and
        // needs no answer from the client.
        if (!byWeb) {
            writeFile(files.filePath(kInstructionalFile), bytes);
            setup.contentFolder = files.path();
        }
        ProgramFixture fixture(setup);
        fixture.boot();
        if (byWeb) {
            // Succeeds only if the program has asked for this very address, so it also checks the
            // request; the frames stepped next let the reply be taken up.
            QVERIFY(FakeHttpClient::answer(*requests, kInstructionalUrl, bytes));
            fixture.step(2);
        }

        QVERIFY(instructionalReadEnded(fixture));
        QCOMPARE(instructionalDropdown()->count(), 1);
        QCOMPARE(instructionalDropdown()->itemText(0), kUnreadableChoice);
        // The reason completes the sentence after the file name, for example
        // "InstructionalText.txt is not UTF-8 text."
        const QString line =
            QStringLiteral("The instructional texts could not be used: InstructionalText.txt %1.").arg(why);
        QVERIFY2(notices().contains(line), qPrintable(notices().join(u'\n')));
        if (byWeb)
            QCOMPARE(noticeShown(fixture), line);
    }

    void aContentFileThatHasNotArrivedWhenItsTimeIsUpIsGivenUpAndTheStudentTold() {
        const auto requests = std::make_shared<FakeHttpClient::Record>();
        ProgramFixture fixture(onTheSlowServer(requests, 20.0));
        fixture.boot();
        const int asked = int(requests->requests.size());
        QVERIFY(asked >= 2); // the procedural signs and the instructional texts
        QCOMPARE(requests->open(), asked);

        // 19 s is short of the 20 s limit, and the 2 s stepped further down bring the total to 21
        // s. The margin of a second on either side keeps the test independent of the exact frame.
        fixture.stepSeconds(19.0);
        QCOMPARE(requests->open(), asked);
        QVERIFY(notices().isEmpty());
        QCOMPARE(instructionalDropdown()->toolTip(), QString());

        fixture.stepSeconds(2.0);
        // Giving up has to close the requests too, so that a late reply cannot fill lists the
        // student was told are missing.
        QCOMPARE(requests->open(), 0);
        for (const FakeHttpClient::Asked& request : std::as_const(requests->requests))
            QVERIFY2(request.aborted, qPrintable(request.url.toString()));
        QCOMPARE(instructionalDropdown()->itemText(0), kUnreadableChoice);
        const QString line = QStringLiteral(
            "The instructional texts could not be used: InstructionalText.txt did not arrive in time.");
        QVERIFY2(notices().contains(line), qPrintable(notices().join(u'\n')));
        QVERIFY(notices().contains(
            QStringLiteral("The procedural signs could not be used: ProSigns.txt did not arrive in time.")));
    }

    void readingAFileDirectlyReportsAMissingFile() {
        QTemporaryDir content;
        ProgramFixture fixture({.platformKind = {}, .contentFolder = content.path()});
        fixture.boot();
        QString error;
        QVERIFY(MorseCharacterContent::InitFileList("InstructionalText.txt", &error).isEmpty());
        QVERIFY(!error.isEmpty());
        writeFile(content.filePath("InstructionalText.txt"), "ONE\r\nTWO");
        // Cleared so that the check at the end speaks of the second read and not of the first
        // one's error.
        error.clear();
        QCOMPARE(MorseCharacterContent::InitFileList("InstructionalText.txt", &error),
                 (QStringList{"ONE", "TWO"}));
        QVERIFY(error.isEmpty());
    }
};

// The tests use real widgets such as the dropdown, so they need the full application object that
// this macro makes.
QTEST_MAIN(ContentFilesTest)
#include "ContentFilesTest.moc"
