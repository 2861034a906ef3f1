#pragma once

#include "content/TrainingModes.h"
#include "keying/GameModes.h"

#include <QChar>
#include <QList>
#include <QString>
#include <optional>

// Grades the student's copy of a message: what the copy is compared with, position by position
// or lined up with the message, and the graded copy in the colour tags the check log shows.
// It knows the exercise only through the few values handed in.
namespace CopyGrading {

// Marks a new character in custom text, and stands for a hidden one in the shown message.
inline constexpr QChar kNewCharacterMark = u'`';
// Shown where a character was missed.
inline constexpr QChar kFiller = u'\u25A0';

// What of the exercise decides what its copy is compared with.
struct Exercise {
    QString message; // the message as it was sent
    GameModes mode = GameModes::PRACTICE_RECV;
    TrainingModes source = TrainingModes::AUTO_TRAINER;
    QString customText; // the custom text as typed, new characters marked
    int level = 1;      // the automatic trainer's level
    bool hideNewCharacterChosen = false;
};

struct Expectation {
    QString expected;           // what the copy is compared with
    QList<QChar> newCharacters; // a backtick typed where one of these was sent counts as right
    bool hidden = false;        // whether the new characters were hidden from the student
    QString displayText;        // what the message label shows

    // The characters a typed backtick may stand for, or none when the rule does not apply.
    std::optional<QList<QChar>> backtickFor() const;
};

struct GradedCopy {
    QString coloured; // the graded copy as the check log shows it, in colour tags
    QString compared; // the copy as it was compared, for the log
    float percent = 0.0f;
};

// Only the automatic trainer's receive practice hides the new characters, and only when chosen.
bool hidesNewCharacters(const Exercise& exercise);
Expectation expectationOf(const Exercise& exercise);
// The typed copy as it is compared: trailing white space dropped, each run of blanks one blank.
QString comparableCopy(const QString& typed);
GradedCopy gradeByPosition(QString copy, const Expectation& expectation);
GradedCopy gradeByAlignment(const QString& copy, const Expectation& expectation);
// The message with each of `newCharacters` outside procedural signs shown as the mark.
QString hideNewCharacters(const QString& message, const QList<QChar>& newCharacters);
QString applyTextColors(bool right, const QString& character);

} // namespace CopyGrading
