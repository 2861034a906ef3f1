#pragma once

#include "platform/SceneObject.h"
#include "platform/SingleInstance.h"

#include <QPointer>

// Holds the cameras of the background scenes for the whole run, so that switching the background
// can turn the main scene's camera off and on again.
class CameraManager : public platform::SceneObject, public platform::SingleInstance<CameraManager> {
    Q_OBJECT
public:
    CameraManager();
    ~CameraManager() override;

    // The main scene's camera, which shows the signal lamp on its own.
    QPointer<platform::SceneObject> SignalLampOnlyCamera;
    QPointer<platform::SceneObject> OceanCamera;
    QPointer<platform::SceneObject> FlashlightCamera;
};
