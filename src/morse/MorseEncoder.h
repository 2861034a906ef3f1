#pragma once

#include <QString>
#include <QStringList>

// Turns the text of a practice message into the element list the flash player plays.
class MorseEncoder {
public:
    MorseEncoder() = delete;

    // Every character contributes its code list (possibly empty) and exactly one separator:
    // "flash_space" inside angle brackets, when charSpace is false, and after the last character;
    // "character_space" otherwise. proSignSpecialChar leaves the result unchanged.
    static QStringList encode(const QString& text, bool charSpace = true, bool proSignSpecialChar = false);
};
