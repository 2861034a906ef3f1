#pragma once

#include "exercise/PlayerData.h"

#include <QString>
#include <functional>
#include <optional>

// Keeps the settings record in the data file of the per-user folder. A save replaces the file
// as a whole, so the file always holds either the previous record or the new one. A file that
// cannot be read back is moved aside, never overwritten, so that nothing the student stored is
// lost to a damaged or foreign file.
class PersistentDataManager {
public:
    PersistentDataManager() = delete;

    // What a load found in place of a readable data file.
    enum class Unreadable { None, KeptAside, LeftInPlace };

    static QString dataFilePath();

    // Returns whether the record reached the disk; a failure is written to the diagnostic log.
    static bool SaveGame(const PlayerData& data);
    // Saves on the writer thread, so that the caller's frame does not wait for the disk; a
    // failure is logged there and `onFailure` (of the newest save queued) runs there too. Loads
    // wait for the writes queued before them.
    static void QueueSave(const PlayerData& data, std::function<void()> onFailure = {});
    static void WaitForQueuedSaves();
    // std::nullopt when there is no data file, and when the file was damaged and moved aside;
    // `unreadable`, when given, tells the two apart.
    static std::optional<PlayerData> LoadGame(Unreadable* unreadable = nullptr);

    // The marker entry of the settings store, written with every save.
    static void StoreTempValue();

    // Removes the replacements that saves interrupted by a crash or a power cut left beside the
    // data file, known by the naming only the saves use; nothing else in the folder is touched,
    // neither a link nor a file the student named like a copy of the data file. Gives the number removed.
    // Only one run uses the folder at a time, so no save of another run is in progress.
    static int RemoveStaleTemporaryFiles();

    // The custom practice text lives in the settings store, so that the data file keeps the
    // record layout other programs read.
    // Whether the store took it: the store is synced and its status read back.
    static bool StoreCustomText(const QString& text);
    // Empty when none was stored.
    static QString StoredCustomText();
};
