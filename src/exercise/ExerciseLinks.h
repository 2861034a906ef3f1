#pragma once

// Hands the layers below the exercise controller what they ask of it: the flash player its
// aids, and the key decoder, calibration and conversation mode the exercise in play. Every
// answer reads the controller of the moment (`GameManager::instance`), so a question asked while
// there is none gets the answer of no exercise.
class ExerciseLinks {
public:
    ExerciseLinks() = delete;

    static void supplyLowerLayers();
};
