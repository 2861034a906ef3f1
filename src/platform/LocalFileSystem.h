#pragma once

#include "platform/FileSystem.h"
#include "platform/OwnFiles.h"

#include <optional>

namespace platform {

// The machine's own files. A save follows only links of the user's own: one that someone else
// put where a file of the program's goes could lead the save to replace any file of the user's.
class LocalFileSystem : public FileSystem {
public:
    // `owner` is the user whose links are followed; a test names another one to stand for links
    // someone else made.
    explicit LocalFileSystem(const OwnFiles& owner = OwnFiles::ofThisUser());

    bool exists(const QString& path) const override;
    Contents readAll(const QString& path) const override;
    QString rename(const QString& from, const QString& to) override;
    QString replaceWhole(const QString& path, const QByteArray& bytes) override;
    QStringList plainFilesIn(const QString& folder) const override;
    QString remove(const QString& path) override;

private:
    // The file behind the links at `path`, or nothing when a link on the way is another user's.
    std::optional<QString> fileBehindOwnLinks(const QString& path) const;

    OwnFiles m_owner;
};

} // namespace platform
