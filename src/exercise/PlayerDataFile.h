#pragma once

#include "exercise/PlayerData.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The data file's contents for one PlayerData record: the MS-NRBF bytes that the .NET binary
// formatter writes for it. The reader takes exactly that layout and nothing else: it creates no
// object the record does not declare and refuses any record type, name or type it does not expect.
class PlayerDataFile {
public:
    PlayerDataFile() = delete;

    static QByteArray encode(const PlayerData& data);
    // The record held by bytes; std::nullopt for anything else, with a one-line reason put into
    // *error when error is not null.
    static std::optional<PlayerData> decode(const QByteArray& bytes, QString* error = nullptr);
};
