#pragma once

#include "progress/ProgressFigures.h"

#include <QList>

// When a student is ready to move up one auto-trainer level.
class KochRule {
public:
    KochRule() = delete;

    static constexpr int kExercisesConsidered = 10;
    static constexpr double kRequiredAverage = 90.0;

    // Ready when the last ten graded auto-trainer exercises at `level` average at least 90 %.
    // `exercises` oldest first; exercises of other levels and other sources do not count, and
    // the last level has no level above it.
    static bool readyForNextLevel(const QList<ExerciseSummary>& exercises, int level);
};
