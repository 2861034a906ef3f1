#include "morse/EffectiveSpeed.h"

#include "morse/MorseEncoder.h"
#include "morse/ShownFigures.h"
#include "morse/UnitCharacterName.h"

namespace {

// The length of one unit is 1.2 / WPM seconds: a word of 50 units lasts one minute / WPM.
constexpr double kUnitsPerStandardWord = 50.0;
const QString kStandardWord = QStringLiteral("PARIS");

// The token lengths the flash player holds, in units of the character speed.
double unitsOf(const QString& token, double characterSpaceFactor, double wordSpaceFactor) {
    if (token == UnitCharacterName::DOT || token == UnitCharacterName::FLASH_SPACE)
        return 1.0;
    if (token == UnitCharacterName::DASH)
        return 3.0;
    if (token == UnitCharacterName::CHARACTER_SPACE)
        return characterSpaceFactor * 3.0;
    if (token == UnitCharacterName::WORD_SPACE)
        return wordSpaceFactor * 7.0;
    return 0.0;
}

double unitsOfText(const QString& text, double characterSpaceFactor, double wordSpaceFactor) {
    double units = 0.0;
    for (const QString& token : MorseEncoder::encode(text))
        units += unitsOf(token, characterSpaceFactor, wordSpaceFactor);
    return units;
}

} // namespace

double EffectiveSpeed::unitsPerWord(double characterSpaceFactor, double wordSpaceFactor) {
    // What one more word adds to a message: the encoder ends either text with the same closing
    // token, so the difference is exactly a word with the gaps around it.
    const QString twoWords = kStandardWord + QLatin1Char(' ') + kStandardWord;
    return unitsOfText(twoWords, characterSpaceFactor, wordSpaceFactor) -
           unitsOfText(kStandardWord, characterSpaceFactor, wordSpaceFactor);
}

double EffectiveSpeed::wordsPerMinute(int characterWpm, double characterSpaceFactor, double wordSpaceFactor) {
    if (characterWpm <= 0)
        return 0.0;
    const double units = unitsPerWord(characterSpaceFactor, wordSpaceFactor);
    return characterWpm * kUnitsPerStandardWord / units;
}

QString EffectiveSpeed::describe(int characterWpm, double characterSpaceFactor, double wordSpaceFactor) {
    const double effective = wordsPerMinute(characterWpm, characterSpaceFactor, wordSpaceFactor);
    return QStringLiteral("%1 WPM characters, %2 WPM effective")
        .arg(characterWpm)
        .arg(ShownFigures::speed(effective));
}
