#pragma once

#include "progress/ProgressFigures.h"

#include <QList>
#include <QStringList>
#include <QTimeZone>

// The figures the progress screen shows, worked out from what the history hands over.
class ProgressStatistics {
public:
    ProgressStatistics() = delete;

    // Exercises less than this far apart belong to one session.
    static constexpr qint64 kSessionGapSeconds = qint64{30} * 60;

    // The characters the auto trainer uses at `level`, in teaching order.
    static QStringList levelCharacters(int level);

    // One entry per calendar day (in `zone`) that has exercises, oldest first; `exercises`
    // oldest first as the history gives them.
    static QList<PeriodFigures> byDay(const QList<ExerciseSummary>& exercises,
                                      const QTimeZone& zone = QTimeZone::systemTimeZone());
    // One entry per session, oldest first.
    static QList<PeriodFigures> bySession(const QList<ExerciseSummary>& exercises);
    // Every character of `characters` with its accuracy, weakest first; characters never sent
    // come last, and equal accuracies keep the order of `characters`.
    static QList<CharacterAccuracy> accuracyOf(const QStringList& characters,
                                               const QList<CharacterTally>& tallies);
    // The `limit` most frequent confusions, ordered as the history gives them.
    static QList<Confusion> mostFrequent(const QList<Confusion>& confusions, int limit);
};
