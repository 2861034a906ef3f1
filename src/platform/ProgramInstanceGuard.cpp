#include "platform/ProgramInstanceGuard.h"

#include "platform/LogCategories.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace platform {

namespace {

const QString kLockFileName = QStringLiteral("/Morselight.lock");
const QByteArray kComeToTheFront = QByteArrayLiteral("come to the front\n");
// Loopback answers at once; the bound only keeps a hung holder from hanging the new start.
constexpr int kSocketTimeoutMs = 3000;

} // namespace

ProgramInstanceGuard::ProgramInstanceGuard(const QString& folder, QObject* parent)
    : QObject(parent)
    , m_folder(folder)
    , m_lock(folder + kLockFileName) {
    // Only a lock whose run has ended is stale, however old it is.
    m_lock.setStaleLockTime(0);
}

ProgramInstanceGuard::~ProgramInstanceGuard() = default;

QString ProgramInstanceGuard::serverNameFor(const QString& folder) {
    const QString canonical = QDir(folder).canonicalPath();
    const QByteArray digest = QCryptographicHash::hash((canonical.isEmpty() ? folder : canonical).toUtf8(),
                                                       QCryptographicHash::Sha1);
    return QStringLiteral("morselight-") + QString::fromLatin1(digest.toHex().left(20));
}

ProgramInstanceGuard::Claim ProgramInstanceGuard::claim() {
    if (m_lock.tryLock(0)) {
        listen();
        return Claim::Taken;
    }
    if (m_lock.error() != QLockFile::LockFailedError) {
        qCWarning(lcPlatform).noquote()
            << QStringLiteral("Cannot lock the per-user folder %1; another run of the program could "
                              "overwrite the settings.")
                   .arg(m_folder);
        return Claim::Unguarded;
    }
    return askHolderToComeToTheFront() ? Claim::HeldElsewhereAndAsked : Claim::HeldElsewhere;
}

void ProgramInstanceGuard::listen() {
    const QString name = serverNameFor(m_folder);
    // A socket file left by a crashed run would block the name; holding the lock makes it ours.
    QLocalServer::removeServer(name);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, &ProgramInstanceGuard::takeRequests);
    if (!m_server->listen(name))
        qCWarning(lcPlatform).noquote() << "A later start cannot reach this run:" << m_server->errorString();
}

bool ProgramInstanceGuard::askHolderToComeToTheFront() {
    QLocalSocket socket;
    socket.connectToServer(serverNameFor(m_folder));
    if (!socket.waitForConnected(kSocketTimeoutMs)) {
        qCWarning(lcPlatform).noquote() << QStringLiteral("The run that holds %1 cannot be reached: %2")
                                               .arg(m_folder, socket.errorString());
        return false;
    }
    socket.write(kComeToTheFront);
    const bool sent = socket.waitForBytesWritten(kSocketTimeoutMs);
    socket.disconnectFromServer();
    return sent;
}

void ProgramInstanceGuard::takeRequests() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequests(*socket); });
        // The request may have arrived with the connection.
        readRequests(*socket);
    }
}

void ProgramInstanceGuard::readRequests(QLocalSocket& socket) {
    while (socket.canReadLine()) {
        if (socket.readLine() != kComeToTheFront)
            continue;
        qCInfo(lcPlatform) << "A later start asked for the window.";
        emit comeToTheFrontRequested();
    }
}

} // namespace platform
