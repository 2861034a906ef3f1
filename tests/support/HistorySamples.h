#pragma once

#include "content/TrainingModes.h"
#include "progress/ExerciseRecord.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

// Exercises as the history keeps them, for tests that start from an earlier history.
namespace HistorySamples {

// A right copy of "KMRS" from the auto trainer at `level`, graded `minute` minutes into a
// morning of practice.
inline ExerciseRecord autoTrainerExercise(int minute, int level, double score) {
    ExerciseRecord exercise;
    exercise.gradedAt =
        QDateTime(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc()).addSecs(60 * qint64(minute));
    exercise.source = TrainingModes::AUTO_TRAINER;
    exercise.level = level;
    exercise.characterWpm = 10;
    exercise.effectiveWpm = 10.0;
    exercise.message = QStringLiteral("KMRS");
    exercise.copy = QStringLiteral("KMRS");
    exercise.score = score;
    return exercise;
}

} // namespace HistorySamples
