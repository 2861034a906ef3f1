/*
 * Registers the camera holder as the single instance while it exists.
 */
#include "scenes/CameraManager.h"

CameraManager::CameraManager()
    : SceneObject(QStringLiteral("CameraManager")) {
    claimInstance(this);
}

CameraManager::~CameraManager() {
    releaseInstance(this);
}
