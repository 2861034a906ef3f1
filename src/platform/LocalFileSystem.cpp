#include "platform/LocalFileSystem.h"

#include "platform/OwnFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

const QString kReplacementMark = QStringLiteral(".morselight-unsaved-");
constexpr qsizetype kReplacementRandomLength = 12;
const QString kReplacementLetters = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");

QString failure(const QString& what, const QString& path, const QString& reason) {
    return QStringLiteral("%1 %2 (%3)").arg(what, path, reason);
}

QString lastError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The rename that puts a replacement in place is only lasting once the folder's entry is on the disk.
void syncFolderOf(const QString& path) {
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    ::fsync(folder);
    ::close(folder);
}

} // namespace

bool FileSystem::isReplacementOf(const QString& name, const QString& replacedName) {
    const QString start = replacedName + kReplacementMark;
    if (!name.startsWith(start) || name.size() != start.size() + kReplacementRandomLength)
        return false;
    const QStringView random = QStringView(name).mid(start.size());
    return std::all_of(random.begin(), random.end(),
                       [](QChar letter) { return kReplacementLetters.contains(letter); });
}

QString FileSystem::replacementPathFor(const QString& path) {
    QString random;
    random.reserve(kReplacementRandomLength);
    for (qsizetype letter = 0; letter < kReplacementRandomLength; ++letter)
        random +=
            kReplacementLetters.at(QRandomGenerator::global()->bounded(int(kReplacementLetters.size())));
    return path + kReplacementMark + random;
}

LocalFileSystem::LocalFileSystem(const OwnFiles& owner)
    : m_owner(owner) {}

// A link the student made to keep the file elsewhere stays a link: the file it leads to is the
// one replaced. Links that lead round in a circle end at the system's own limit of them.
std::optional<QString> LocalFileSystem::fileBehindOwnLinks(const QString& path) const {
    constexpr int kMostLinks = 40;
    QString file = path;
    for (int link = 0; link < kMostLinks; ++link) {
        const QFileInfo entry(file);
        if (!entry.isSymLink())
            break;
        if (!m_owner.isOwnLink(file))
            return std::nullopt;
        file = entry.symLinkTarget();
    }
    return file;
}

bool LocalFileSystem::exists(const QString& path) const {
    return QFile::exists(path);
}

FileSystem::Contents LocalFileSystem::readAll(const QString& path) const {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("cannot be opened: ") + file.errorString()};
    const QByteArray bytes = file.readAll();
    // Checked after reading, because a read that breaks off still returns the bytes it got; those
    // are dropped. An empty file is a success with no bytes.
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, QStringLiteral("cannot be read: ") + file.errorString()};
    return {bytes, QString()};
}

QString LocalFileSystem::rename(const QString& from, const QString& to) {
    QFile file(from);
    // Qt refuses to rename onto an existing file, so a taken destination is a failure.
    if (file.rename(to))
        return QString();
    // An empty text would read as success, so a failure without a reason gets a general one.
    return file.errorString().isEmpty() ? QStringLiteral("the file could not be moved") : file.errorString();
}

// Writing straight into the file would leave it torn after a crash: the bytes go into a new
// file of the program's own naming, reach the disk, and then take the file's place at once.
QString LocalFileSystem::replaceWhole(const QString& requestedPath, const QByteArray& bytes) {
    const std::optional<QString> behindLinks = fileBehindOwnLinks(requestedPath);
    if (!behindLinks)
        return failure(QStringLiteral("cannot replace"), requestedPath,
                       QStringLiteral("it is a link another user made"));
    const QString& path = *behindLinks;
    const QString replacement = replacementPathFor(path);
    const QByteArray replacementName = QFile::encodeName(replacement);
    struct stat replaced {};
    const bool hadFile =
        ::lstat(QFile::encodeName(path).constData(), &replaced) == 0 && S_ISREG(replaced.st_mode);
    const mode_t mode = hadFile ? (replaced.st_mode & 07777) : mode_t(0666);
    const int fd =
        ::open(replacementName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0)
        return failure(QStringLiteral("cannot create a replacement for"), path, lastError());
    // The file keeps the access it had, whatever the mask of this process.
    if (hadFile)
        ::fchmod(fd, mode);
    const bool written = OwnFiles::writeWhole(fd, bytes) && ::fsync(fd) == 0;
    const QString writeFailure = written ? QString() : lastError();
    if (::close(fd) != 0 || !written) {
        const QString reason = writeFailure.isEmpty() ? lastError() : writeFailure;
        ::unlink(replacementName.constData());
        return failure(QStringLiteral("cannot write the replacement for"), path, reason);
    }
    if (::rename(replacementName.constData(), QFile::encodeName(path).constData()) != 0) {
        const QString reason = lastError();
        ::unlink(replacementName.constData());
        return failure(QStringLiteral("cannot replace"), path, reason);
    }
    syncFolderOf(path);
    return QString();
}

QStringList LocalFileSystem::plainFilesIn(const QString& folder) const {
    // Bare names, sorted, without the folder; a folder that does not exist gives an empty list.
    return QDir(folder).entryList(QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Name);
}

QString LocalFileSystem::remove(const QString& path) {
    QFile file(path);
    if (file.remove())
        return QString();
    return file.errorString();
}

} // namespace platform
