#pragma once

#include "XInput.h"

#include <QString>
#include <vector>

// How a steady hand keys text with the space bar at a speed: dots of one unit and dashes of
// three, as the calibration taught the program, and gaps placed far from the decoder's limits
// (inside a character one unit; between characters three and a half, midway between the limits
// at two and five; between words nine), so that the scheduling delays of a loaded machine cannot
// turn one into another.
class MorseHand {
public:
    explicit MorseHand(int wordsPerMinute);

    double unit() const { return m_unit; }
    double dot() const { return m_unit; }
    double dash() const { return 3.0 * m_unit; }

    // The strokes of `text` (letters, digits and single spaces); the last one is followed by a
    // character gap, after which the program completes the character on its own.
    std::vector<XInput::Stroke> strokesOf(const QString& text) const;
    // The code of one character in dots and dashes; empty for one the hand does not know.
    static QString codeOf(QChar character);

private:
    double m_unit;
};
