/*
 * Gathers one value from two readings of the history: the exercise summaries feed the count, days
 * and sessions, and the character tallies feed the level's accuracy.
 */
#include "ui/progress/ProgressOverview.h"

#include "progress/ExerciseHistory.h"
#include "progress/ProgressStatistics.h"
#include "progress/WeakCharacters.h"

ProgressOverview ProgressOverview::read(const ExerciseHistory& history, int level) {
    ProgressOverview overview;
    overview.level = level;
    const QList<ExerciseSummary> summaries = history.summaries();
    overview.exercises = static_cast<int>(summaries.size());
    overview.days = ProgressStatistics::byDay(summaries);
    overview.sessions = ProgressStatistics::bySession(summaries);
    overview.levelAccuracy = ProgressStatistics::accuracyOf(ProgressStatistics::levelCharacters(level),
                                                            history.characterTallies());
    overview.confusions = ProgressStatistics::mostFrequent(history.confusions(), kConfusionsShown);
    // Selects from levelAccuracy, not from the history, so that list has to be filled first.
    overview.weakCharacters = WeakCharacters::select(overview.levelAccuracy);
    return overview;
}
