/*
 * Passes the main scene's camera to the camera manager at start, and does nothing when there is no
 * manager.
 */
#include "scenes/MainSceneDefaults.h"

#include "scenes/CameraManager.h"

MainSceneDefaults::MainSceneDefaults(platform::SceneObject* sceneCamera)
    : SceneObject(QStringLiteral("MainSceneDefaults"))
    , SceneCamera(sceneCamera) {}

void MainSceneDefaults::start() {
    if (CameraManager::instance)
        CameraManager::instance->SignalLampOnlyCamera = SceneCamera;
}
