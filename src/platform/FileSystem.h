#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// The file operations the program performs in its per-user folder. Every failure comes back as
// a reason that can be shown or logged; nothing throws. Tests put in one whose operations fail
// on demand, since permissions alone do not stop a process that runs as root.
class FileSystem {
public:
    struct Contents {
        std::optional<QByteArray> bytes;
        QString error; // "cannot be opened: ..." or "cannot be read: ..." when bytes are absent
    };

    virtual ~FileSystem() = default;

    // Whether `name` is that of a replacement of the file `replacedName` (a name without a
    // folder) that a save left when it was cut short. A replacement is written as the file's
    // name, the program's mark and random letters: a name no person gives a file, so that
    // removing such leftovers never removes a file of the student's.
    static bool isReplacementOf(const QString& name, const QString& replacedName);
    static QString replacementPathFor(const QString& path);

    virtual bool exists(const QString& path) const = 0;
    virtual Contents readAll(const QString& path) const = 0;
    // An empty text when the file moved, otherwise the reason.
    virtual QString rename(const QString& from, const QString& to) = 0;
    // Replaces the file as a whole, so that after a failure or a crash it holds either the old
    // bytes or the new ones; the new bytes are first written beside it under
    // `replacementPathFor`. A link stays a link: the file it leads to is replaced. An empty
    // text on success, otherwise what failed, naming the path.
    virtual QString replaceWhole(const QString& path, const QByteArray& bytes) = 0;
    // The names of the plain files in the folder; links and folders are left out.
    virtual QStringList plainFilesIn(const QString& folder) const = 0;
    // An empty text when the file is gone, otherwise the reason.
    virtual QString remove(const QString& path) = 0;
};

} // namespace platform
