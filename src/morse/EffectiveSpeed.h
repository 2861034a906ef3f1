#pragma once

#include <QString>

// The speed at which whole words go by when the gaps between characters and words are
// stretched: the standard word PARIS as the flash player sends it inside running text (its
// elements, its character gaps and the dark that separates it from the next word: a character
// gap, the word gap and another character gap, 13 units at unstretched spacing) counted in
// units, against the 50 units a word lasts at the character speed.
class EffectiveSpeed {
public:
    EffectiveSpeed() = delete;

    // Units one standard word and its separation from the next take at these spacing factors.
    static double unitsPerWord(double characterSpaceFactor, double wordSpaceFactor);
    // Words per minute of running text; 0 for a speed of zero or below.
    static double wordsPerMinute(int characterWpm, double characterSpaceFactor, double wordSpaceFactor);
    // "15 WPM characters, 11.9 WPM effective": the effective speed with one decimal.
    static QString describe(int characterWpm, double characterSpaceFactor, double wordSpaceFactor);
};
