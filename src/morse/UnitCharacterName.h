#pragma once

#include <QString>

// The five element tokens. Every sequence of Morse elements in the program (a character's code
// list, a message's element list, the key decoder's current character) is a list of these
// strings, compared exactly and case-sensitively.
struct UnitCharacterName {
    static inline const QString DOT = QStringLiteral("dot");
    static inline const QString DASH = QStringLiteral("dash");
    static inline const QString FLASH_SPACE = QStringLiteral("flash_space");
    static inline const QString CHARACTER_SPACE = QStringLiteral("character_space");
    static inline const QString WORD_SPACE = QStringLiteral("word_space");
};
