#pragma once

#include "progress/ProgressFigures.h"

#include <QList>
#include <QStringList>

class ExerciseHistory;

// Everything the progress screen shows, read from the history in one go when the screen opens.
struct ProgressOverview {
    // The most frequent confusions the screen lists.
    static constexpr int kConfusionsShown = 10;

    int level = 1;
    int exercises = 0;
    QList<PeriodFigures> days;
    QList<PeriodFigures> sessions;
    // The level's characters, weakest first; those never sent last.
    QList<CharacterAccuracy> levelAccuracy;
    QList<Confusion> confusions;
    // What a drill would select.
    QStringList weakCharacters;

    bool isEmpty() const { return exercises == 0; }

    // The figures of `history` for the auto-trainer `level`.
    static ProgressOverview read(const ExerciseHistory& history, int level);
};
