#include "platform/ProgramInstanceGuard.h"

#include "platform/LogCategories.h"
#include "platform/StudentNotices.h"

#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUuid>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace platform {

namespace {

const QString kLockFileName = QStringLiteral("/Morselight.lock");
const QString kRequestFolderName = QStringLiteral("/Morselight.requests");
const QString kRequestSuffix = QStringLiteral(".request");
// A request is written under this name and then renamed, so that the holder never reads half of one.
const QString kUnfinishedSuffix = QStringLiteral(".unfinished");
const QByteArray kComeToTheFront = QByteArrayLiteral("come to the front\n");

// The name of every request: an id no two starts share, and the kind of file.
bool hasRequestNaming(const QString& name, const QString& suffix) {
    static const QRegularExpression id(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    return name.endsWith(suffix) && id.match(name.chopped(suffix.size())).hasMatch();
}

bool hasEnded(qint64 processId) {
    return ::kill(pid_t(processId), 0) != 0 && errno == ESRCH;
}

} // namespace

ProgramInstanceGuard::ProgramInstanceGuard(const QString& folder, StudentNotices& notices, QObject* parent)
    : ProgramInstanceGuard(folder, notices, OwnFiles::ofThisUser(), parent) {}

ProgramInstanceGuard::ProgramInstanceGuard(const QString& folder, StudentNotices& notices,
                                           const OwnFiles& owner, QObject* parent)
    : QObject(parent)
    , m_folder(folder)
    , m_notices(notices)
    , m_owner(owner)
    , m_lock(folder + kLockFileName) {
    // Only a lock whose run has ended is stale, however old it is.
    m_lock.setStaleLockTime(0);
}

// Only the requests the program wrote go, and the folder only once it is empty: whatever else
// is in it, and wherever it points, stays.
ProgramInstanceGuard::~ProgramInstanceGuard() {
    if (!m_watcher)
        return;
    m_watcher.reset();
    removeOwnRequests();
    ::rmdir(QFile::encodeName(requestFolderFor(m_folder)).constData());
}

QString ProgramInstanceGuard::requestFolderFor(const QString& folder) {
    return folder + kRequestFolderName;
}

// Only looks: taking the lock to see, even for a moment, could turn away a run that starts.
bool ProgramInstanceGuard::isWatched(const QString& folder) {
    return OwnFiles::isPlainFile(folder + kLockFileName) &&
           OwnFiles::ofThisUser().whyNotAPrivateFolder(requestFolderFor(folder)).isEmpty();
}

bool ProgramInstanceGuard::isRequestName(const QString& name) {
    return hasRequestNaming(name, kRequestSuffix);
}

ProgramInstanceGuard::Claim ProgramInstanceGuard::claim() {
    if (OwnFiles::hasEntry(m_folder)) {
        if (const QString why = m_owner.whyNotAPrivateFolder(m_folder); !why.isEmpty())
            return refuse(QStringLiteral("The settings folder %1 %2, so nothing stops a second Morselight "
                                         "from using it; make it a folder of your own that only you can "
                                         "change.")
                              .arg(m_folder, why));
    }
    const QString lockPath = m_folder + kLockFileName;
    if (const QString why = m_owner.whyNotAPrivateFileOrNothing(lockPath); !why.isEmpty())
        return refuse(QStringLiteral("Cannot tell whether Morselight already runs: %1 %2. If it does not, "
                                     "remove %1 and start again.")
                          .arg(lockPath, why));
    if (m_lock.tryLock(0)) {
        // A lock others could change would be refused by the next start.
        QFile::setPermissions(lockPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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
    if (const QString why = whyTheLockCannotBeTaken(); !why.isEmpty())
        return refuse(QStringLiteral("Cannot tell whether Morselight already runs: %1 %2. If it does not, "
                                     "remove %1 and start again.")
                          .arg(lockPath, why));
    return askHolderToComeToTheFront() ? Claim::HeldElsewhereAndAsked : Claim::HeldElsewhere;
}

ProgramInstanceGuard::Claim ProgramInstanceGuard::refuse(const QString& line) {
    std::fprintf(stderr, "Morselight: %s\n", qPrintable(line));
    m_notices.tell(line);
    return Claim::Refused;
}

// The lock names the run that made it; one that cannot be read, or whose run has ended but
// which could not be removed, names no run that could be asked.
QString ProgramInstanceGuard::whyTheLockCannotBeTaken() const {
    qint64 processId = 0;
    QString host;
    QString program;
    if (!m_lock.getLockInfo(&processId, &host, &program))
        return QStringLiteral("cannot be read as a lock");
    const bool madeHere = host.isEmpty() || host == QSysInfo::machineHostName();
    if (madeHere && hasEnded(processId))
        return QStringLiteral("was left by a run that has ended and cannot be removed");
    return {};
}

// Requests left for a run that crashed are old: holding the lock makes the folder ours, and it
// starts without them.
void ProgramInstanceGuard::watchForRequests() {
    const QString requests = requestFolderFor(m_folder);
    if (!OwnFiles::hasEntry(requests) && !OwnFiles::makePrivateFolders(requests)) {
        qCWarning(lcPlatform).noquote() << "A later start cannot reach this run: cannot make" << requests;
        return;
    }
    if (const QString why = m_owner.whyNotAPrivateFolder(requests); !why.isEmpty()) {
        const QString line = QStringLiteral("Starting Morselight again cannot bring this window forward: "
                                            "%1 %2. Remove it and start again.")
                                 .arg(requests, why);
        std::fprintf(stderr, "Morselight: %s\n", qPrintable(line));
        m_notices.tell(line);
        return;
    }
    removeOwnRequests();
    m_watcher = std::make_unique<QFileSystemWatcher>(QStringList{requests});
    connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, this,
            &ProgramInstanceGuard::takeRequests);
}

// A request is written whole under a name of its own, so that the holder never reads half of one
// and two starts at once never meet.
bool ProgramInstanceGuard::askHolderToComeToTheFront() {
    const QString requests = requestFolderFor(m_folder);
    if (const QString why = m_owner.whyNotAPrivateFolder(requests); !why.isEmpty()) {
        qCWarning(lcPlatform).noquote()
            << QStringLiteral("The run that holds %1 cannot be reached: %2 %3").arg(m_folder, requests, why);
        return false;
    }
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString unfinished = requests + QLatin1Char('/') + id + kUnfinishedSuffix;
    const QString request = requests + QLatin1Char('/') + id + kRequestSuffix;
    if (!OwnFiles::writeNewPlainFile(unfinished, kComeToTheFront) ||
        ::rename(QFile::encodeName(unfinished).constData(), QFile::encodeName(request).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        OwnFiles::removePlainFile(unfinished);
        qCWarning(lcPlatform).noquote()
            << QStringLiteral("The run that holds %1 cannot be reached: %2").arg(m_folder, reason);
        return false;
    }
    return true;
}

void ProgramInstanceGuard::takeRequests() {
    const QDir requests(requestFolderFor(m_folder));
    const QStringList names = requests.entryList(QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Time);
    for (const QString& name : names) {
        if (!isRequestName(name))
            continue;
        const QString path = requests.filePath(name);
        const std::optional<QByteArray> bytes = OwnFiles::readSmallPlainFile(path, kLargestRequestBytes);
        OwnFiles::removePlainFile(path);
        if (bytes != kComeToTheFront) {
            qCInfo(lcPlatform).noquote() << "Ignored a request that is not one," << path;
            continue;
        }
        qCInfo(lcPlatform) << "A later start asked for the window.";
        emit comeToTheFrontRequested();
    }
}

void ProgramInstanceGuard::removeOwnRequests() const {
    const QDir requests(requestFolderFor(m_folder));
    const QStringList names =
        requests.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (isRequestName(name) || hasRequestNaming(name, kUnfinishedSuffix))
            OwnFiles::removePlainFile(requests.filePath(name));
    }
}

} // namespace platform
