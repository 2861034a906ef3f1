/*
 * Checks, makes, reads and writes files through POSIX calls, judging an entry by its kind, its
 * owner and its write permissions. The checks that give a reason return an empty string when they
 * have no objection, and compare the entry's user with m_owner. The static functions don't look at
 * the owner: reading and removing ask for a plain file, and writing asks for a name not yet taken.
 */
#include "platform/OwnFiles.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr mode_t kWritableByOthers = S_IWGRP | S_IWOTH;

// lstat describes the entry itself, so a link shows up as a link and not as what it leads to. Any
// failure of the call gives nothing, whatever its cause.
std::optional<struct stat> entryAt(const QString& path) {
    struct stat entry {};
    if (::lstat(QFile::encodeName(path).constData(), &entry) != 0)
        return std::nullopt;
    return entry;
}

QString whyNotTrusted(const struct stat& entry, uid_t owner) {
    if (entry.st_uid != owner)
        return QStringLiteral("belongs to another user");
    // Write access for the group counts as much as for everyone: mode 0644 passes, 0664 does not.
    if ((entry.st_mode & kWritableByOthers) != 0)
        return QStringLiteral("can be changed by other users");
    return {};
}

// Closes the descriptor however the reading ends.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    bool close() {
        const int fd = m_fd;
        // Forgotten before the call, so the destructor does not close the same number again, which
        // by then may belong to another file.
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

} // namespace

// A write may take fewer bytes than asked, or be cut short by a signal.
bool OwnFiles::writeWhole(int fd, const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t step = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        // Interrupted before any byte was taken: the same range is tried again.
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return false;
        written += step;
    }
    return true;
}

OwnFiles::OwnFiles(uid_t owner)
    : m_owner(owner) {}

OwnFiles OwnFiles::ofThisUser() {
    return OwnFiles(::geteuid());
}

QString OwnFiles::whyNotAPrivateFolder(const QString& path) const {
    const std::optional<struct stat> entry = entryAt(path);
    if (!entry)
        return QStringLiteral("does not exist");
    if (S_ISLNK(entry->st_mode))
        return QStringLiteral("is a link, not a folder");
    if (!S_ISDIR(entry->st_mode))
        return QStringLiteral("is not a folder");
    return whyNotTrusted(*entry, m_owner);
}

QString OwnFiles::whyNotAPrivateFileOrNothing(const QString& path) const {
    const std::optional<struct stat> entry = entryAt(path);
    // Nothing at the path is a good answer here, unlike for a folder, since the file may still
    // have to be made.
    if (!entry)
        return {};
    if (S_ISLNK(entry->st_mode))
        return QStringLiteral("is a link, not a file");
    if (S_ISDIR(entry->st_mode))
        return QStringLiteral("is a folder, not a file");
    if (!S_ISREG(entry->st_mode))
        return QStringLiteral("is not a plain file");
    return whyNotTrusted(*entry, m_owner);
}

// The folders above the last one may be links (a home moved to another disk); what is made is
// made with the owner's access alone, whatever the mask of the process.
bool OwnFiles::makePrivateFolders(const QString& path) {
    const QString absolute = QDir::cleanPath(QDir().absoluteFilePath(path));
    qsizetype end = 0;
    do {
        // Each turn takes one more part of the path: "/home/a/b" gives "/home", "/home/a" and,
        // once no slash is left, the whole path.
        end = absolute.indexOf(QLatin1Char('/'), end + 1);
        const QString prefix = end < 0 ? absolute : absolute.left(end);
        const QByteArray name = QFile::encodeName(prefix);
        struct stat existing {};
        if (::stat(name.constData(), &existing) == 0) {
            if (!S_ISDIR(existing.st_mode))
                return false;
            continue;
        }
        // EEXIST is let through because another process may have made the folder since the stat
        // above; the check after the loop settles whether the whole path is a folder.
        if (::mkdir(name.constData(), S_IRWXU) != 0 && errno != EEXIST)
            return false;
    } while (end >= 0);
    struct stat made {};
    return ::stat(QFile::encodeName(absolute).constData(), &made) == 0 && S_ISDIR(made.st_mode);
}

bool OwnFiles::isOwnLink(const QString& path) const {
    const std::optional<struct stat> entry = entryAt(path);
    return entry && S_ISLNK(entry->st_mode) && entry->st_uid == m_owner;
}

bool OwnFiles::hasEntry(const QString& path) {
    return entryAt(path).has_value();
}

bool OwnFiles::isPlainFile(const QString& path) {
    const std::optional<struct stat> entry = entryAt(path);
    return entry && S_ISREG(entry->st_mode);
}

bool OwnFiles::removePlainFile(const QString& path) {
    return isPlainFile(path) && ::unlink(QFile::encodeName(path).constData()) == 0;
}

std::optional<QByteArray> OwnFiles::readSmallPlainFile(const QString& path, qint64 maxBytes) {
    if (!isPlainFile(path))
        return std::nullopt;
    // Opening without blocking and without following a link: a pipe or a link put in the file's
    // place between the look and the opening is not waited on or read through.
    Descriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        return std::nullopt;
    // Asked of the open descriptor, so the answer is about the very file that will be read,
    // whatever the path names by now.
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_size > maxBytes)
        return std::nullopt;
    // The one spare byte shows up a file that is too long: with maxBytes 10, a file of 10 bytes
    // ends the loop at 10, while a longer one fills all 11 and is refused below.
    QByteArray bytes(qsizetype(maxBytes) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t step = ::read(file.get(), bytes.data() + filled, size_t(bytes.size() - filled));
        if (step < 0 && errno == EINTR)
            continue;
        if (step < 0)
            return std::nullopt;
        if (step == 0)
            break;
        filled += step;
    }
    // A file that grew after the look is as large as one that was large before.
    if (filled > maxBytes)
        return std::nullopt;
    bytes.truncate(filled);
    return bytes;
}

bool OwnFiles::writeNewPlainFile(const QString& path, const QByteArray& bytes) {
    const QByteArray name = QFile::encodeName(path);
    Descriptor file(
        ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (file.get() < 0)
        return false;
    // Closing is part of the write, as some errors are reported only then. O_EXCL refused any name
    // already taken, so what is removed after a failure is the incomplete new file and not an
    // older one.
    if (!OwnFiles::writeWhole(file.get(), bytes) || !file.close()) {
        ::unlink(name.constData());
        return false;
    }
    return true;
}

} // namespace platform
