#include "exercise/CopyGrading.h"

#include "morse/CopyAlignment.h"
#include "morse/MorseCharacter.h"

namespace CopyGrading {

namespace {

// A blank typed where the message has one is a right space and shown as a space; a blank
// anywhere else stands for a character the student missed and is shown as the filler.
QString withMissedBlanksFilled(QString copy, const QString& expected) {
    for (qsizetype i = 0; i < copy.size(); ++i) {
        const bool spaceExpected = i < expected.size() && expected.at(i) == u' ';
        if (copy.at(i) == u' ' && !spaceExpected)
            copy[i] = kFiller;
    }
    return copy;
}

QString withoutTrailingWhiteSpace(QString text) {
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// A run of blanks reads as one blank: the double-flash aid ends every halted word with a blank
// of its own, so a student who types one too must not be marked down for it.
QString withBlankRunsAsOne(const QString& text) {
    QString single;
    single.reserve(text.size());
    for (const QChar character : text) {
        const bool blank = character.isSpace();
        if (!blank)
            single += character;
        else if (single.isEmpty() || single.back() != u' ')
            single += u' ';
    }
    return single;
}

Expectation ordinaryExpectation(const Exercise& exercise) {
    Expectation expectation;
    if (exercise.source == TrainingModes::CUSTOM) {
        const QString& text = exercise.customText;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) != kNewCharacterMark) {
                expectation.expected += text.at(i);
            } else if (i + 1 < text.size()) {
                ++i;
                expectation.newCharacters.append(text.at(i));
                expectation.expected += text.at(i);
            }
        }
    } else {
        expectation.expected = exercise.message;
    }
    expectation.displayText = expectation.newCharacters.isEmpty()
                                  ? exercise.message
                                  : hideNewCharacters(exercise.message, expectation.newCharacters);
    return expectation;
}

Expectation expectationWithHiddenNewCharacters(const Exercise& exercise) {
    Expectation expectation;
    expectation.hidden = true;
    expectation.expected = exercise.message;
    // The first level teaches two characters at once.
    if (exercise.level == 1) {
        expectation.newCharacters = {u'M', u'K'};
    } else {
        const QString introduced = MorseCharacter::getNewCharacter(exercise.level);
        if (!introduced.isEmpty())
            expectation.newCharacters.append(introduced.front());
    }
    expectation.displayText = hideNewCharacters(exercise.message, expectation.newCharacters);
    return expectation;
}

} // namespace

std::optional<QList<QChar>> Expectation::backtickFor() const {
    if (!hidden && newCharacters.isEmpty())
        return std::nullopt;
    return newCharacters;
}

bool hidesNewCharacters(const Exercise& exercise) {
    return exercise.hideNewCharacterChosen && exercise.source == TrainingModes::AUTO_TRAINER &&
           exercise.mode == GameModes::PRACTICE_RECV;
}

Expectation expectationOf(const Exercise& exercise) {
    Expectation expectation = hidesNewCharacters(exercise) ? expectationWithHiddenNewCharacters(exercise)
                                                           : ordinaryExpectation(exercise);
    expectation.expected = withBlankRunsAsOne(expectation.expected);
    return expectation;
}

QString comparableCopy(const QString& typed) {
    return withBlankRunsAsOne(withoutTrailingWhiteSpace(typed));
}

GradedCopy gradeByPosition(QString copy, const Expectation& expectation) {
    const QList<bool> results =
        MorseCharacter::vaildCharacterString(copy, expectation.expected, expectation.backtickFor());
    // Blanks stay blanks where the new characters are hidden; elsewhere a blank where none was
    // sent stands for a missed character.
    const QString shown = expectation.hidden ? copy : withMissedBlanksFilled(copy, expectation.expected);
    GradedCopy graded;
    graded.compared = copy;
    int right = 0;
    for (qsizetype i = 0; i < results.size(); ++i) {
        graded.coloured += applyTextColors(results.at(i), shown.mid(i, 1));
        if (results.at(i))
            ++right;
    }
    // A blank copy of an empty message has no positions, and so no share to speak of.
    graded.percent = results.isEmpty() ? 0.0f : float(right) / float(results.size()) * 100.0f;
    return graded;
}

// The copy lined up with the message: a missed character shows as the filler in its place and an
// extra one struck through, so that the characters after a slip keep their grade.
GradedCopy gradeByAlignment(const QString& copy, const Expectation& expectation) {
    const CopyAlignment alignment =
        CopyAlignment::align(copy, expectation.expected, expectation.backtickFor());
    GradedCopy graded;
    for (const CopyAlignment::Position& position : alignment.positions()) {
        QString character(position.copied);
        switch (position.step) {
        case CopyAlignment::Step::Match:
            graded.coloured += applyTextColors(true, character);
            break;
        case CopyAlignment::Step::Substitution:
            character = position.copied == u' ' ? QString(kFiller) : character;
            graded.coloured += applyTextColors(false, character);
            break;
        case CopyAlignment::Step::Missed:
            character = QString(kFiller);
            graded.coloured += applyTextColors(false, character);
            break;
        case CopyAlignment::Step::Extra:
            graded.coloured += QStringLiteral("<color=struck>") + character + QStringLiteral("</color>");
            break;
        }
        graded.compared += character;
    }
    graded.percent = float(alignment.score());
    return graded;
}

QString hideNewCharacters(const QString& message, const QList<QChar>& newCharacters) {
    QString text = message;
    // Procedural signs keep their letters; the flag carries over from one pass to the next.
    bool outsideBrackets = true;
    for (const QChar newCharacter : newCharacters) {
        QString rewritten;
        rewritten.reserve(text.size());
        for (const QChar character : std::as_const(text)) {
            if (character == u'<')
                outsideBrackets = false;
            else if (character == u'>')
                outsideBrackets = true;
            rewritten += (character == newCharacter && outsideBrackets) ? kNewCharacterMark : character;
        }
        text = rewritten;
    }
    return text;
}

QString applyTextColors(bool right, const QString& character) {
    return (right ? QStringLiteral("<color=green>") : QStringLiteral("<color=red>")) + character +
           QStringLiteral("</color>");
}

} // namespace CopyGrading
