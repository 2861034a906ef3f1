/*
 * Puts the FileSystem interface on the real disk; it has no fields, so each call works from the
 * paths it is given alone.
 */
#pragma once

#include "platform/FileSystem.h"

namespace platform {

// The machine's own files.
class LocalFileSystem : public FileSystem {
public:
    bool exists(const QString& path) const override;
    Contents readAll(const QString& path) const override;
    QString rename(const QString& from, const QString& to) override;
    QString replaceWhole(const QString& path, const QByteArray& bytes) override;
    QStringList plainFilesIn(const QString& folder) const override;
    QString remove(const QString& path) override;
};

} // namespace platform
