#pragma once

#include <QString>

// The lines the window shows when something the student keeps could not be kept as it should:
// the settings, the custom text and the exercise history.
namespace StoreNotices {

inline QString dataFileKeptAside() {
    return QStringLiteral("Your settings file could not be read; it was kept aside and the defaults apply.");
}

inline QString dataFileInTheWay() {
    return QStringLiteral("Your settings file could not be read or moved aside; changes are not saved.");
}

inline QString settingsNotSaved() {
    return QStringLiteral("Your settings could not be saved; they will be lost when you quit.");
}

inline QString customTextNotSaved() {
    return QStringLiteral("Your custom text could not be saved; it will be lost when you quit.");
}

inline QString historyBusy() {
    return QStringLiteral("The exercise history is in use by another program; your exercises wait and are "
                          "saved once it is free.");
}

inline QString historyKeptAside() {
    return QStringLiteral("The exercise history could not be read; it was kept aside and a new one begun.");
}

inline QString historyClosed() {
    return QStringLiteral("The exercise history could not be opened; exercises of this run are not kept.");
}

} // namespace StoreNotices
