#include "progress/KochRule.h"

#include "morse/MorseCharacter.h"

namespace {

// Scores are shares of whole characters computed in floating point: nine of ten may come out
// a hair below 90.
constexpr double kScoreTolerance = 1e-6;

int highestLevel() {
    return static_cast<int>(MorseCharacter::autoTrainerLevelList().size()) - 1;
}

} // namespace

bool KochRule::readyForNextLevel(const QList<ExerciseSummary>& exercises, int level) {
    if (level >= highestLevel())
        return false;
    double total = 0.0;
    int counted = 0;
    for (auto it = exercises.crbegin(); it != exercises.crend() && counted < kExercisesConsidered; ++it) {
        if (it->source != TrainingModes::AUTO_TRAINER || it->level != level)
            continue;
        total += it->score;
        ++counted;
    }
    return counted == kExercisesConsidered && total / counted >= kRequiredAverage - kScoreTolerance;
}
