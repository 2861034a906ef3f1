/*
 * Spells a text as timed strokes and plays them as space-bar presses on the fixture's frame clock.
 * The static strokesOf only builds the list; play then passes each stroke to hold and rest in
 * turn, so time advances only through those two.
 */
#include "SpaceBar.h"

#include "ProgramFixture.h"
#include "morse/MorseCharacter.h"
#include "morse/UnitCharacterName.h"

SpaceBar::SpaceBar(ProgramFixture& fixture)
    : m_fixture(fixture) {}

void SpaceBar::hold(int frames) {
    m_fixture.keyPress(Qt::Key_Space);
    if (frames > 0)
        m_fixture.step(frames);
    m_fixture.keyRelease(Qt::Key_Space);
}

void SpaceBar::rest(int frames) {
    if (frames > 0)
        m_fixture.step(frames);
}

void SpaceBar::play(const Strokes& strokes) {
    for (const Stroke& stroke : strokes) {
        hold(stroke.held);
        rest(stroke.rest);
    }
}

// Each element starts with the element gap, and the last rest is then overwritten by what follows
// it. In the default rhythm K's rests are 6, 6, 30; a space after it turns the 30 into 72.
Strokes SpaceBar::strokesOf(const QString& text, const Rhythm& rhythm, int finalRest) {
    Strokes strokes;
    for (const QChar character : text) {
        if (character == QLatin1Char(' ')) {
            // A leading space has no stroke to lengthen, so it adds nothing.
            if (!strokes.isEmpty())
                strokes.last().rest = rhythm.wordGap;
            continue;
        }
        for (const QString& token : MorseCharacter::getCharacter(QString(character))) {
            if (token == UnitCharacterName::DOT)
                strokes.append({rhythm.dot, rhythm.elementGap});
            else if (token == UnitCharacterName::DASH)
                strokes.append({rhythm.dash, rhythm.elementGap});
        }
        if (!strokes.isEmpty())
            strokes.last().rest = rhythm.characterGap;
    }
    if (!strokes.isEmpty())
        strokes.last().rest = finalRest;
    return strokes;
}
