#pragma once

#include "progress/ProgressFigures.h"

#include <QList>
#include <QStringList>

class ExerciseHistory;

// Everything the progress screen shows, read from the history in one go when the screen opens.
struct ProgressOverview {
    // The most frequent confusions the screen lists.
    static constexpr int kConfusionsShown = 10;
    // The newest exercises the screen lists for deleting; a long history lists only these.
    static constexpr int kExercisesListed = 500;

    int level = 1;
    // Which exercises the per-character figures count.
    ExerciseScope scope;
    int exercises = 0;
    QList<PeriodFigures> days;
    QList<PeriodFigures> sessions;
    // The characters of the scope, weakest first: for the auto trainer's level every character
    // of the level, those never sent last; for the other sources each character they sent.
    QList<CharacterAccuracy> characterAccuracy;
    QList<Confusion> confusions;
    // The newest exercises, newest first.
    QList<ExerciseSummary> newest;
    // What a drill would select: always from the auto trainer's exercises at the level, whose
    // characters the drill weights, whatever the scope shown.
    QStringList weakCharacters;

    bool isEmpty() const { return exercises == 0; }

    // The figures of `history` for the auto-trainer `level`, the per-character ones over `scope`.
    static ProgressOverview read(const ExerciseHistory& history, int level, ExerciseScope::Kind scope);
};
