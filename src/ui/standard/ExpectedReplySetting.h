#pragma once

#include <QString>

// Whether the conversation screen shows the reply the station waits for. It is kept in the
// settings store, apart from the data file, whose record has no field for it.
class ExpectedReplySetting {
public:
    static inline const QString kKey = QStringLiteral("ShowExpectedReply");
    static constexpr bool kDefault = true;

    // The stored choice; the default when nothing or something unreadable is stored.
    static bool load();
    // Stores the choice; a choice already stored is not written again.
    static void store(bool show);
};
