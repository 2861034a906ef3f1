#pragma once

#include "exercise/TrainingModes.h"
#include "keying/GameModes.h"

#include <QChar>
#include <QDateTime>
#include <QList>
#include <QString>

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
    // Characters a backtick in the copy stands for; used to line the copy up, not stored.
    QList<QChar> newCharacters;
};
