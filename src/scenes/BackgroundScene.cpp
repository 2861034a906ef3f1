#include "scenes/BackgroundScene.h"

#include "exercise/GameManager.h"

BackgroundScene::BackgroundScene(platform::SceneObject* lamp)
    : SceneObject(QStringLiteral("BackgroundScene"))
    , lightSource(lamp) {}

void BackgroundScene::start() {
    // A background scene opened without the main scene keeps its lamp to itself.
    if (!GameManager::instance || !lightSource)
        return;
    GameManager::instance->currentLightSource = lightSource;
    lightSource->setActive(false);
}
