/*
 * Turns text into timed presses of the space bar: each dot or dash becomes a stroke with its hold
 * and the pause after it, in seconds, and a character's last pause is then widened to suit what
 * follows.
 */
#include "MorseHand.h"

#include <QHash>

namespace {

constexpr double kGapInCharacterUnits = 1.0;
constexpr double kGapBetweenCharactersUnits = 3.5;
constexpr double kGapBetweenWordsUnits = 9.0;

} // namespace

// The standard word PARIS takes 50 units, so a unit lasts 60 / (50 * speed) seconds: 0.24 at 5
// words a minute. The speed must be above zero.
MorseHand::MorseHand(int wordsPerMinute)
    : m_unit(1.2 / wordsPerMinute) {}

QString MorseHand::codeOf(QChar character) {
    static const QHash<QChar, QString> codes = {
        {'A', ".-"},    {'B', "-..."},  {'C', "-.-."},  {'D', "-.."},   {'E', "."},     {'F', "..-."},
        {'G', "--."},   {'H', "...."},  {'I', ".."},    {'J', ".---"},  {'K', "-.-"},   {'L', ".-.."},
        {'M', "--"},    {'N', "-."},    {'O', "---"},   {'P', ".--."},  {'Q', "--.-"},  {'R', ".-."},
        {'S', "..."},   {'T', "-"},     {'U', "..-"},   {'V', "...-"},  {'W', ".--"},   {'X', "-..-"},
        {'Y', "-.--"},  {'Z', "--.."},  {'0', "-----"}, {'1', ".----"}, {'2', "..---"}, {'3', "...--"},
        {'4', "....-"}, {'5', "....."}, {'6', "-...."}, {'7', "--..."}, {'8', "---.."}, {'9', "----."},
    };
    return codes.value(character.toUpper());
}

std::vector<XInput::Stroke> MorseHand::strokesOf(const QString& text) const {
    std::vector<XInput::Stroke> strokes;
    for (const QChar character : text) {
        if (character == QLatin1Char(' ')) {
            if (!strokes.empty())
                strokes.back().upSeconds = kGapBetweenWordsUnits * m_unit;
            continue;
        }
        const QString code = codeOf(character);
        for (const QChar element : code)
            strokes.push_back({element == QLatin1Char('.') ? dot() : dash(), kGapInCharacterUnits * m_unit});
        // Replaces the one-unit pause after the last element. At 5 words a minute "A" is 0.24
        // down, 0.24 up, 0.72 down, 0.84 up; a space next turns the 0.84 into 2.16.
        if (!strokes.empty())
            strokes.back().upSeconds = kGapBetweenCharactersUnits * m_unit;
    }
    return strokes;
}
