#include "exercise/PersistentDataManager.h"

#include "exercise/PlayerDataFile.h"
#include "platform/LogCategories.h"
#include "platform/Platform.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QSettings>

namespace {

const QString kDataFileName = QStringLiteral("/MCPlayerData.dat");

// A name beside the data file that no file has yet, marked with the time of the discovery.
QString unusedKeptAsidePath(const QString& dataFile) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = dataFile + QStringLiteral(".damaged-") + stamp;
    QString candidate = base;
    for (int suffix = 2; QFile::exists(candidate); ++suffix)
        candidate = base + QLatin1Char('-') + QString::number(suffix);
    return candidate;
}

// Damaged data files that could not be moved aside when they were found; no save may replace
// them before they have been.
QSet<QString> g_damagedFilesInPlace;

// Moves the unusable file out of the way of the next save and says where it went.
bool keepAside(const QString& dataFile, const QString& reason) {
    const QString keptPath = unusedKeptAsidePath(dataFile);
    const bool moved = QFile::rename(dataFile, keptPath);
    const QString outcome =
        moved ? QStringLiteral("kept it as %1").arg(keptPath)
              : QStringLiteral("could not move it to %1, so it stays in place").arg(keptPath);
    const QString message = QStringLiteral("The data file %1 is damaged (%2); %3.");
    qCWarning(lcExercise).noquote() << message.arg(dataFile, reason, outcome);
    if (moved)
        g_damagedFilesInPlace.remove(dataFile);
    else
        g_damagedFilesInPlace.insert(dataFile);
    return moved;
}

// Whether a damaged file found by an earlier load still sits where the data file goes.
bool damagedFileInTheWay(const QString& dataFile) {
    if (!g_damagedFilesInPlace.contains(dataFile))
        return false;
    if (!QFile::exists(dataFile)) {
        g_damagedFilesInPlace.remove(dataFile);
        return false;
    }
    return !keepAside(dataFile, QStringLiteral("found by an earlier load"));
}

struct FileContents {
    std::optional<QByteArray> bytes;
    QString error;
};

FileContents readWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("cannot be opened: ") + file.errorString()};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, QStringLiteral("cannot be read: ") + file.errorString()};
    return {bytes, QString()};
}

void logSaveFailure(const QString& path, const QString& what, const QString& reason) {
    qCWarning(lcExercise).noquote()
        << QStringLiteral("The settings were not saved: %1 %2 (%3).").arg(what, path, reason);
}

} // namespace

QString PersistentDataManager::dataFilePath() {
    return platform::Platform::current().dataFolder() + kDataFileName;
}

bool PersistentDataManager::SaveGame(const PlayerData& data) {
    const QString path = dataFilePath();
    if (damagedFileInTheWay(path)) {
        qCWarning(lcExercise).noquote()
            << QStringLiteral("The settings were not saved: the damaged data file %1 could not be moved "
                              "aside, and saving would overwrite it unread.")
                   .arg(path);
        return false;
    }
    QSaveFile file(path);
    // Writing straight into the data file would leave a torn record after a crash.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) {
        logSaveFailure(path, QStringLiteral("cannot create a replacement for"), file.errorString());
        return false;
    }
    const QByteArray bytes = PlayerDataFile::encode(data);
    if (file.write(bytes) != bytes.size()) {
        logSaveFailure(path, QStringLiteral("cannot write the replacement for"), file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        logSaveFailure(path, QStringLiteral("cannot replace"), file.errorString());
        return false;
    }
    return true;
}

std::optional<PlayerData> PersistentDataManager::LoadGame() {
    const QString path = dataFilePath();
    if (!QFile::exists(path))
        return std::nullopt;
    const FileContents contents = readWholeFile(path);
    if (!contents.bytes) {
        keepAside(path, contents.error);
        return std::nullopt;
    }
    QString reason;
    std::optional<PlayerData> data = PlayerDataFile::decode(*contents.bytes, &reason);
    if (!data)
        keepAside(path, reason);
    return data;
}

void PersistentDataManager::StoreTempValue() {
    QSettings& settings = platform::Platform::current().settings();
    settings.setValue(QStringLiteral("SetTempValue"), QStringLiteral("WTF"));
    settings.sync();
}
