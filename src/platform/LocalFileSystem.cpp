/*
 * Carries out file operations through Qt and reports failures as text. Reading gives either the
 * bytes or a reason; the changing operations give back an empty string on success. No state is
 * kept between calls.
 */
#include "platform/LocalFileSystem.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace platform {

namespace {

QString failure(const QString& what, const QString& path, const QString& reason) {
    return QStringLiteral("%1 %2 (%3)").arg(what, path, reason);
}

} // namespace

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

QString LocalFileSystem::replaceWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Writing straight into the file would leave it torn after a crash.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return failure(QStringLiteral("cannot create a replacement for"), path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        // Taken before cancelling, so that it tells of the failed write.
        const QString reason = file.errorString();
        file.cancelWriting();
        return failure(QStringLiteral("cannot write the replacement for"), path, reason);
    }
    // Only here does the new content take the place of the old; every earlier return leaves the
    // old file as it was.
    if (!file.commit())
        return failure(QStringLiteral("cannot replace"), path, file.errorString());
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
