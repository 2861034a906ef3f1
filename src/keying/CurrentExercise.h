#pragma once

#include "keying/GameModes.h"

#include <functional>
#include <optional>
#include <utility>

class MorseCodeProcessor;

// The exercise in play as the key decoder, calibration and conversation mode see it: its kind,
// its flash player and the student's calibrated dot and dash. The exercise controller supplies
// the answers, read afresh at every question; until it does there is no exercise: receive
// practice, no flash player and nowhere to keep a calibration.
class CurrentExercise {
public:
    struct Answers {
        std::function<GameModes()> gameMode;
        std::function<MorseCodeProcessor*()> flashPlayer;
        // The calibrated dot (or dash) in seconds; none without an exercise.
        std::function<std::optional<float>(bool dot)> calibratedTime;
        // Keeps the spread of a calibration's presses as the tolerance of the dot; false
        // without an exercise to keep it.
        std::function<bool(float spread)> keepCalibrationSpread;
        // Keeps a calibrated dot (or dash) and stores the settings.
        std::function<void(bool dot, float seconds)> keepCalibratedTime;
    };

    CurrentExercise() = delete;

    static void supply(Answers answers) { s_answers = std::move(answers); }

    static GameModes gameMode() {
        return s_answers.gameMode ? s_answers.gameMode() : GameModes::PRACTICE_RECV;
    }
    static MorseCodeProcessor* flashPlayer() {
        return s_answers.flashPlayer ? s_answers.flashPlayer() : nullptr;
    }
    static std::optional<float> calibratedTime(bool dot) {
        return s_answers.calibratedTime ? s_answers.calibratedTime(dot) : std::nullopt;
    }
    static bool keepCalibrationSpread(float spread) {
        return s_answers.keepCalibrationSpread && s_answers.keepCalibrationSpread(spread);
    }
    static void keepCalibratedTime(bool dot, float seconds) {
        if (s_answers.keepCalibratedTime)
            s_answers.keepCalibratedTime(dot, seconds);
    }

private:
    static inline Answers s_answers;
};
