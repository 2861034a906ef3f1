/*
 * Switches to the requested background, or does nothing without supplied scenes.
 */
#include "exercise/BackgroundScenes.h"
#include "exercise/GameManager.h"

void GameManager::LoadBackground(Background background) {
    if (BackgroundScenes* scenes = BackgroundScenes::supplied())
        scenes->switchTo(background);
}
