#pragma once

#include <QString>

// What the check log says when a request cannot give the student a message, and when the
// student is ready for the next level.
namespace CheckLogNotices {

inline QString chooseInstructionalText() {
    return QStringLiteral("Choose a preset under Instructional text, then press Transmit again.");
}

inline QString typeCustomText() {
    return QStringLiteral("Type your text under Custom text, then press Transmit again.");
}

inline QString readyForNextLevel(int level, int exercisesConsidered, double requiredAverage) {
    return QStringLiteral("Ready for level %1: your last %2 exercises at level %3 average %4 % or more.")
        .arg(level + 1)
        .arg(exercisesConsidered)
        .arg(level)
        .arg(requiredAverage);
}

inline QString moveUpToLevel(int level) {
    return QStringLiteral("Move up to level %1").arg(level);
}

// Beside the score, how it was graded.
inline QString gradedBy(bool byAlignment) {
    return byAlignment ? QStringLiteral("\u00B7 by alignment") : QStringLiteral("\u00B7 by position");
}

inline QString alignmentWouldScore(const QString& roundedPercent) {
    return QStringLiteral("Lined up with the message, this copy scores %1%.").arg(roundedPercent);
}

inline QString nowAtLevel(int level) {
    return QStringLiteral("Now at level %1").arg(level);
}

} // namespace CheckLogNotices
