#include "exercise/GameManager.h"
#include "scenes/BackgroundSwitcher.h"

// Kept with the background scenes, which it switches between.
void GameManager::LoadBackground(Background background) {
    if (BackgroundSwitcher::instance)
        BackgroundSwitcher::instance->switchTo(background);
}
