#include "platform/ProgramInstanceGuard.h"

#include "platform/LogCategories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSaveFile>
#include <QUuid>

namespace platform {

namespace {

const QString kLockFileName = QStringLiteral("/Morselight.lock");
const QString kRequestFolderName = QStringLiteral("/Morselight.requests");
const QString kRequestSuffix = QStringLiteral(".request");
const QByteArray kComeToTheFront = QByteArrayLiteral("come to the front\n");

} // namespace

ProgramInstanceGuard::ProgramInstanceGuard(const QString& folder, QObject* parent)
    : QObject(parent)
    , m_folder(folder)
    , m_lock(folder + kLockFileName) {
    // Only a lock whose run has ended is stale, however old it is.
    m_lock.setStaleLockTime(0);
}

ProgramInstanceGuard::~ProgramInstanceGuard() {
    if (m_watcher)
        QDir(requestFolderFor(m_folder)).removeRecursively();
}

QString ProgramInstanceGuard::requestFolderFor(const QString& folder) {
    return folder + kRequestFolderName;
}

// Only looks: taking the lock to see, even for a moment, could turn away a run that starts.
bool ProgramInstanceGuard::isWatched(const QString& folder) {
    return QFileInfo::exists(folder + kLockFileName) && QFileInfo(requestFolderFor(folder)).isDir();
}

ProgramInstanceGuard::Claim ProgramInstanceGuard::claim() {
    if (m_lock.tryLock(0)) {
        watchForRequests();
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

// Requests left for a run that crashed are old: holding the lock makes the folder ours, and it
// starts empty.
void ProgramInstanceGuard::watchForRequests() {
    const QString requests = requestFolderFor(m_folder);
    QDir(requests).removeRecursively();
    if (!QDir().mkpath(requests)) {
        qCWarning(lcPlatform).noquote() << "A later start cannot reach this run: cannot make" << requests;
        return;
    }
    m_watcher = std::make_unique<QFileSystemWatcher>(QStringList{requests});
    connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, this,
            &ProgramInstanceGuard::takeRequests);
}

// A request is written whole under a name of its own, so that the holder never reads half of one
// and two starts at once never meet.
bool ProgramInstanceGuard::askHolderToComeToTheFront() {
    const QString requests = requestFolderFor(m_folder);
    if (!QFileInfo(requests).isDir()) {
        qCWarning(lcPlatform).noquote()
            << QStringLiteral("The run that holds %1 cannot be reached: it watches "
                              "for no later start")
                   .arg(m_folder);
        return false;
    }
    QSaveFile request(requests + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces) +
                      kRequestSuffix);
    if (!request.open(QIODevice::WriteOnly) || request.write(kComeToTheFront) != kComeToTheFront.size() ||
        !request.commit()) {
        qCWarning(lcPlatform).noquote() << QStringLiteral("The run that holds %1 cannot be reached: %2")
                                               .arg(m_folder, request.errorString());
        return false;
    }
    return true;
}

void ProgramInstanceGuard::takeRequests() {
    const QDir requests(requestFolderFor(m_folder));
    const QStringList names =
        requests.entryList({QLatin1Char('*') + kRequestSuffix}, QDir::Files, QDir::Time);
    for (const QString& name : names) {
        QFile request(requests.filePath(name));
        const bool isRequest = request.open(QIODevice::ReadOnly) && request.readAll() == kComeToTheFront;
        request.close();
        request.remove();
        if (!isRequest)
            continue;
        qCInfo(lcPlatform) << "A later start asked for the window.";
        emit comeToTheFrontRequested();
    }
}

} // namespace platform
