#pragma once

#include <QString>
#include <optional>

// Where a keyed reply first parts from the reply the station waits for, so that the student
// learns which character to mend rather than only that the reply was not taken.
struct ReplyDifference {
    enum class Kind {
        Different, // the keyed character at `position` is not the one expected there
        Missing,   // the keyed reply ends before `position`, where the expected one goes on
        Extra,     // the keyed reply goes on at `position`, where the expected one has ended
    };
    Kind kind = Kind::Different;
    qsizetype position = 0; // from 0

    // None when the two are the same.
    static std::optional<ReplyDifference> between(const QString& expected, const QString& keyed);

    // "the third character", or "the third character is missing" or "... is one too many".
    QString describe() const;
    // "first", "second", ... "tenth", then "11th", "12th", "21st", ...
    static QString ordinal(qsizetype number);
};
