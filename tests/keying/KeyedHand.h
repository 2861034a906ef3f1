#pragma once

#include "keying/AdaptiveKeyDecoder.h"
#include "morse/MorseCharacter.h"
#include "morse/UnitCharacterName.h"

#include <QString>
#include <optional>

// A student's hand for the pure decoder's tests: lengths in units of its own dot, at a speed.
struct KeyedHand {
    double wpm = 15.0;
    double dash = 3.0;
    double elementGap = 1.0;
    double characterGap = 3.0;
    double wordGap = 7.0;

    double unit() const { return 1.2 / wpm; }
};

// The seed a student calibrated at `wpm` with a textbook hand leaves, read once a frame.
inline KeyingEstimates::Seed textbookSeed(double wpm) {
    const double unit = 1.2 / wpm;
    return {unit, 3 * unit, unit, 3 * unit, 7 * unit, 1.0 / 60.0};
}

// Keys `text` into the decoder with `hand`, the first press after `gapBefore` (none: the first
// press of all). Returns the gap the hand leaves after the text: a word gap.
inline double keyText(AdaptiveKeyDecoder& decoder, const QString& text, const KeyedHand& hand,
                      std::optional<double> gapBefore = std::nullopt) {
    const double unit = hand.unit();
    std::optional<double> gap = gapBefore;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char(' '))
            continue;
        const QStringList tokens = MorseCharacter::getCharacter(text.mid(i, 1));
        for (const QString& token : tokens) {
            if (token == UnitCharacterName::FLASH_SPACE) {
                gap = hand.elementGap * unit;
                continue;
            }
            decoder.press((token == UnitCharacterName::DOT ? 1.0 : hand.dash) * unit, gap);
        }
        const bool wordEnds = i + 1 == text.size() || text.at(i + 1) == QLatin1Char(' ');
        gap = (wordEnds ? hand.wordGap : hand.characterGap) * unit;
    }
    return hand.wordGap * unit;
}
