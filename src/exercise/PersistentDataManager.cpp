#include "exercise/PersistentDataManager.h"

#include "exercise/DataFileWriter.h"
#include "exercise/PlayerDataFile.h"
#include "platform/FileSystem.h"
#include "platform/LogCategories.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"

#include <QDateTime>
#include <QSet>
#include <QSettings>
#include <mutex>

namespace {

const QString kDataFileName = QStringLiteral("/MCPlayerData.dat");
const QString kDataFileOwnName = kDataFileName.mid(1);
const QString kTempValueKey = QStringLiteral("SetTempValue");
const QString kTempValue = QStringLiteral("WTF");
const QString kCustomTextKey = QStringLiteral("CustomText");

platform::FileSystem& files() {
    return platform::Platform::current().files();
}

// A name beside the data file that no file has yet, marked with the time of the discovery.
QString unusedKeptAsidePath(const QString& dataFile) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = dataFile + QStringLiteral(".damaged-") + stamp;
    QString candidate = base;
    for (int suffix = 2; files().exists(candidate); ++suffix)
        candidate = base + QLatin1Char('-') + QString::number(suffix);
    return candidate;
}

// Damaged data files that could not be moved aside when they were found; no save may replace
// them before they have been.
QSet<QString> g_damagedFilesInPlace;
// Saves run on the writer thread and loads on the main one; one file operation at a time.
std::mutex g_fileOperations;

// What the newest save asks to be done should it fail; run on the writer thread.
std::mutex g_failureCall;
std::function<void()> g_onSaveFailure;

DataFileWriter& writer() {
    static DataFileWriter instance([](const PlayerData& record) {
        if (PersistentDataManager::SaveGame(record))
            return;
        std::function<void()> onFailure;
        {
            const std::lock_guard lock(g_failureCall);
            onFailure = g_onSaveFailure;
        }
        if (onFailure)
            onFailure();
    });
    return instance;
}

// Moves the unusable file out of the way of the next save and says where it went.
bool keepAside(const QString& dataFile, const QString& reason) {
    const QString keptPath = unusedKeptAsidePath(dataFile);
    const bool moved = files().rename(dataFile, keptPath).isEmpty();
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
    if (!files().exists(dataFile)) {
        g_damagedFilesInPlace.remove(dataFile);
        return false;
    }
    return !keepAside(dataFile, QStringLiteral("found by an earlier load"));
}

} // namespace

QString PersistentDataManager::dataFilePath() {
    return platform::Platform::current().dataFolder() + kDataFileName;
}

bool PersistentDataManager::SaveGame(const PlayerData& data) {
    const std::lock_guard lock(g_fileOperations);
    const QString path = dataFilePath();
    if (damagedFileInTheWay(path)) {
        qCWarning(lcExercise).noquote()
            << QStringLiteral("The settings were not saved: the damaged data file %1 could not be moved "
                              "aside, and saving would overwrite it unread.")
                   .arg(path);
        return false;
    }
    const QString failure = files().replaceWhole(path, PlayerDataFile::encode(data));
    if (!failure.isEmpty()) {
        qCWarning(lcExercise).noquote() << QStringLiteral("The settings were not saved: %1.").arg(failure);
        return false;
    }
    return true;
}

void PersistentDataManager::QueueSave(const PlayerData& data, std::function<void()> onFailure) {
    {
        const std::lock_guard lock(g_failureCall);
        g_onSaveFailure = std::move(onFailure);
    }
    writer().queue(data);
}

void PersistentDataManager::WaitForQueuedSaves() {
    writer().waitUntilWritten();
}

std::optional<PlayerData> PersistentDataManager::LoadGame(Unreadable* unreadable) {
    WaitForQueuedSaves();
    const std::lock_guard lock(g_fileOperations);
    if (unreadable)
        *unreadable = Unreadable::None;
    const QString path = dataFilePath();
    if (!files().exists(path))
        return std::nullopt;
    const auto setAside = [&](const QString& reason) {
        const bool moved = keepAside(path, reason);
        if (unreadable)
            *unreadable = moved ? Unreadable::KeptAside : Unreadable::LeftInPlace;
    };
    const platform::FileSystem::Contents contents = files().readAll(path);
    if (!contents.bytes) {
        setAside(contents.error);
        return std::nullopt;
    }
    QString reason;
    std::optional<PlayerData> data = PlayerDataFile::decode(*contents.bytes, &reason);
    if (!data)
        setAside(reason);
    return data;
}

void PersistentDataManager::StoreTempValue() {
    QSettings& settings = platform::Platform::current().settings();
    // Once the marker is in the store, writing it again would only make every save wait for
    // the store's file.
    if (settings.value(kTempValueKey) == kTempValue)
        return;
    settings.setValue(kTempValueKey, kTempValue);
    platform::SettingsStore::sync(settings, kTempValueKey);
}

int PersistentDataManager::RemoveStaleTemporaryFiles() {
    const QString folder = platform::Platform::current().dataFolder();
    int removed = 0;
    for (const QString& name : files().plainFilesIn(folder)) {
        if (!platform::FileSystem::isReplacementOf(name, kDataFileOwnName))
            continue;
        const QString path = folder + QLatin1Char('/') + name;
        const QString failure = files().remove(path);
        if (failure.isEmpty()) {
            ++removed;
            qCInfo(lcExercise).noquote() << "Removed the replacement of an interrupted save," << path;
        } else {
            qCWarning(lcExercise).noquote()
                << QStringLiteral("Cannot remove the replacement of an interrupted save, %1 (%2).")
                       .arg(path, failure);
        }
    }
    return removed;
}

bool PersistentDataManager::StoreCustomText(const QString& text) {
    QSettings& settings = platform::Platform::current().settings();
    settings.setValue(kCustomTextKey, text);
    return platform::SettingsStore::sync(settings, QStringLiteral("The custom text"));
}

QString PersistentDataManager::StoredCustomText() {
    return platform::Platform::current().settings().value(kCustomTextKey).toString();
}
