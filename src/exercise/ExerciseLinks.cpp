/*
 * Supplies the lower layers with functions that look up the controller at each call instead of
 * holding a pointer to it. The answers therefore follow a controller that is replaced or
 * destroyed, without being supplied again. With no controller, reads give a fallback value and
 * writes do nothing.
 */
#include "exercise/ExerciseLinks.h"

#include "exercise/GameManager.h"
#include "keying/CurrentExercise.h"
#include "morse/MorseCodeProcessor.h"
#include "morse/PlayAids.h"

#include <optional>

namespace {

GameManager* controller() {
    return GameManager::instance;
}

void supplyPlayAids() {
    // The order counts: double flash first, assess mode second. Both return bool, so swapping them
    // would still compile.
    PlayAids::supply(
        [] {
            const GameManager* game = controller();
            return game && game->DoubleFlashActive();
        },
        [] {
            const GameManager* game = controller();
            return game && game->assessModeOn;
        });
}

void supplyCurrentExercise() {
    CurrentExercise::supply({
        .gameMode =
            [] {
                const GameManager* game = controller();
                return game ? game->gameMode : GameModes::PRACTICE_RECV;
            },
        .flashPlayer = []() -> MorseCodeProcessor* {
            // MCP is a QPointer, so the answer is also null once the flash player has been
            // destroyed.
            const GameManager* game = controller();
            return game ? game->MCP.data() : nullptr;
        },
        .calibratedTime = [](bool dot) -> std::optional<float> {
            const GameManager* game = controller();
            if (!game)
                return std::nullopt;
            return dot ? game->UserDotTime() : game->UserDashTime();
        },
        .keepCalibrationSpread =
            [](float spread) {
                GameManager* game = controller();
                // False tells the caller that the spread was not kept.
                if (!game)
                    return false;
                game->userOffsetTime = spread;
                return true;
            },
        .keepCalibratedTime =
            [](bool dot, float seconds) {
                GameManager* game = controller();
                if (!game)
                    return;
                if (dot)
                    game->setUserDotTime(seconds);
                else
                    game->setUserDashTime(seconds);
                // Called after the new time is set, so that the save sees it.
                game->SavePlayerPrefs();
            },
    });
}

} // namespace

void ExerciseLinks::supplyLowerLayers() {
    supplyPlayAids();
    supplyCurrentExercise();
}
