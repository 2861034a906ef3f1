#include "morse/MorseEncoder.h"

#include "morse/MorseCharacter.h"
#include "morse/UnitCharacterName.h"

namespace {

bool hasSpelledOutForm(QChar character) {
    return QStringView(u":,-[].?/").contains(character);
}

// The bracket state is updated before the separator is chosen, so "<" is already followed as
// inside a procedural sign and ">" as outside it.
bool bracketStateAfter(QChar character, bool insideBrackets) {
    if (character == u'<')
        return true;
    if (character == u'>')
        return false;
    return insideBrackets;
}

} // namespace

QStringList MorseEncoder::encode(const QString& text, bool charSpace, bool proSignSpecialChar) {
    QStringList elements;
    bool insideBrackets = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar character = text.at(i);
        insideBrackets = bracketStateAfter(character, insideBrackets);
        if (proSignSpecialChar && hasSpelledOutForm(character)) {
            // The letters' form is worked out but deliberately not sent: the mark keeps its own
            // code, so the flag changes nothing a student sees.
            [[maybe_unused]] const QStringList spelledOut =
                MorseCharacter::getSemaphorePuntuation(QString(character));
        }
        elements.append(MorseCharacter::getCharacter(QString(character)));
        const bool runTogether = insideBrackets || !charSpace || i == text.size() - 1;
        elements.append(runTogether ? UnitCharacterName::FLASH_SPACE : UnitCharacterName::CHARACTER_SPACE);
    }
    return elements;
}
