#pragma once

#include <QString>

// A few weeks of practice written into a fresh per-user folder before a screenshot tour starts,
// so that its pictures of the progress screen show figures rather than the empty state: daily
// sessions up to `level`, with scores and speed that rise and the slips of a learner.
class ProgressTourHistory {
public:
    ProgressTourHistory() = delete;

    // Gives an empty text on success, otherwise what failed.
    static QString writeInto(const QString& dataFolder, int level);
};
