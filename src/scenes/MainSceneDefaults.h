#pragma once

#include "platform/SceneObject.h"

#include <QPointer>

// What the main scene hands to the long-lived holders when it starts: its camera.
class MainSceneDefaults : public platform::SceneObject {
    Q_OBJECT
public:
    explicit MainSceneDefaults(platform::SceneObject* sceneCamera);

    QPointer<platform::SceneObject> SceneCamera;

protected:
    void start() override;
};
