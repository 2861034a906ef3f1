#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/types.h>

namespace platform {

// Looks at the entries the program keeps in the per-user folder the way a careful Unix program
// looks at its runtime folders: through lstat, so that a link is seen as a link and never
// followed, and trusting only what belongs to the user it runs for and that nobody else may
// write to. A folder made in a shared place by someone else, or a link planted where a folder
// of the program's goes, is refused rather than used or emptied.
class OwnFiles {
public:
    // `owner` is the user whose entries are trusted: the user the program runs as. A test names
    // another one to stand for a folder someone else made.
    explicit OwnFiles(uid_t owner);
    static OwnFiles ofThisUser();

    // Empty when `path` is a folder (not a link to one) of the owner's that only the owner may
    // write to; otherwise why not, as the end of a sentence that begins with the path.
    QString whyNotAPrivateFolder(const QString& path) const;
    // Empty when nothing is at `path`, or a plain file of the owner's that only the owner may
    // write to; otherwise why not, in the same form.
    QString whyNotAPrivateFileOrNothing(const QString& path) const;

    // Whether `path` is a link, and one of the owner's.
    bool isOwnLink(const QString& path) const;
    // Whether anything, a link included, is at `path`.
    static bool hasEntry(const QString& path);
    // Makes the folders of `path` that are missing, each open to its owner alone.
    static bool makePrivateFolders(const QString& path);
    // Whether `path` itself is a plain file; a link to one is not.
    static bool isPlainFile(const QString& path);
    // Removes `path` only when it is a plain file; a link, a folder or anything else stays.
    static bool removePlainFile(const QString& path);
    // The bytes of the plain file at `path` when it holds at most `maxBytes`; nothing for a
    // larger file, which is never read, for a link or anything else that is not a plain file,
    // and for a file that cannot be read.
    static std::optional<QByteArray> readSmallPlainFile(const QString& path, qint64 maxBytes);
    // Writes `bytes` into a file made new at `path`, open to its owner alone; fails when anything
    // is there already, a link included.
    static bool writeNewPlainFile(const QString& path, const QByteArray& bytes);
    // Writes all of `bytes` to the open descriptor `fd`.
    static bool writeWhole(int fd, const QByteArray& bytes);

private:
    uid_t m_owner;
};

} // namespace platform
