#pragma once

#include <QString>

// How a copy is graded: position by position, where one missed or extra character makes every
// later position wrong, or by lining the copy up with the message first, so that a slip costs
// only its own place. Kept in the settings store, apart from the data file, whose record has no
// field for it.
class GradeBySetting {
public:
    GradeBySetting() = delete;

    static inline const QString kKey = QStringLiteral("GradeBy");
    static inline const QString kByPosition = QStringLiteral("position");
    static inline const QString kByAlignment = QStringLiteral("alignment");

    // The stored choice; position by position when nothing or something unreadable is stored.
    static bool byAlignment();
    // Stores the choice; a choice already stored is not written again.
    static void store(bool byAlignment);
};
