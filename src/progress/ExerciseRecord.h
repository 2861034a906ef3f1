#pragma once

#include "content/TrainingModes.h"
#include "keying/GameModes.h"
#include "keying/KeyingFigures.h"

#include <QChar>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// How the check log graded a copy: each place of the copy against the same place of the
// message, or the copy lined up with the message by the fewest edits.
enum class Grading : qint32 {
    ByPosition = 0,
    ByAlignment = 1,
};

// One graded exercise as the history keeps it. The score is the percentage the student was
// shown, by whichever grading was in force.
struct ExerciseRecord {
    QDateTime gradedAt;
    GameModes mode = GameModes::PRACTICE_RECV;
    TrainingModes source = TrainingModes::AUTO_TRAINER;
    int level = 1;
    int characterWpm = 10;
    double characterSpacing = 1.0;
    double wordSpacing = 1.0;
    double effectiveWpm = 0.0;
    QString message;
    QString copy;
    double score = 0.0;
    // The grading the score came from; the stored positions pair the copy with the message
    // the same way, so that the per-character figures count what the student was shown.
    Grading grading = Grading::ByAlignment;
    // In transmit practice, the figures of the student's timing over the words they keyed.
    std::optional<KeyingFigures> keying;
    // Characters a backtick in the copy stands for; used to line the copy up, not stored.
    QList<QChar> newCharacters;
};
