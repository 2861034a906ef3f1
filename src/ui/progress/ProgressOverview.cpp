/*
 * Gathers the figures of the progress screen from the exercise history into one plain value. The
 * count, days, sessions and newest exercises cover the whole history, whereas character accuracy
 * and confusions follow the chosen scope. Accuracy at the auto trainer's level is worked out in
 * either case, because the weak characters depend on it.
 */
#include "ui/progress/ProgressOverview.h"

#include "progress/ExerciseHistory.h"
#include "progress/ProgressStatistics.h"
#include "progress/WeakCharacters.h"

namespace {

QStringList charactersOf(const QList<CharacterTally>& tallies) {
    QStringList characters;
    for (const CharacterTally& tally : tallies)
        characters.append(tally.character);
    return characters;
}

} // namespace

ProgressOverview ProgressOverview::read(const ExerciseHistory& history, int level,
                                        ExerciseScope::Kind scope) {
    ProgressOverview overview;
    overview.level = level;
    // The level narrows the scope only for the auto trainer.
    overview.scope = scope == ExerciseScope::Kind::AutoTrainerLevel ? ExerciseScope::autoTrainerAt(level)
                                                                    : ExerciseScope::otherSources();
    const QList<ExerciseSummary> summaries = history.summaries();
    overview.exercises = static_cast<int>(summaries.size());
    overview.days = ProgressStatistics::byDay(summaries);
    overview.sessions = ProgressStatistics::bySession(summaries);
    // Walks back from the end, where the newest exercise stands: of 600 summaries it takes index
    // 599 down to 100.
    for (qsizetype index = summaries.size() - 1; index >= 0 && overview.newest.size() < kExercisesListed;
         --index)
        overview.newest.append(summaries.at(index));

    const QList<CharacterAccuracy> levelAccuracy =
        ProgressStatistics::accuracyOf(ProgressStatistics::levelCharacters(level),
                                       history.characterTallies(ExerciseScope::autoTrainerAt(level)));
    overview.weakCharacters = WeakCharacters::select(levelAccuracy);
    if (scope == ExerciseScope::Kind::AutoTrainerLevel) {
        overview.characterAccuracy = levelAccuracy;
    } else {
        // No level fixes the characters here, so the list comes from the tallies themselves.
        const QList<CharacterTally> tallies = history.characterTallies(overview.scope);
        overview.characterAccuracy = ProgressStatistics::accuracyOf(charactersOf(tallies), tallies);
    }
    overview.confusions =
        ProgressStatistics::mostFrequent(history.confusions(overview.scope), kConfusionsShown);
    return overview;
}
