#pragma once

#include "platform/SceneObject.h"

#include <QPointer>

// The component every background scene carries: when the scene starts it hands the scene's
// lamp to the exercise controller, which flashes it, and switches the lamp off until then.
class BackgroundScene : public platform::SceneObject {
    Q_OBJECT
public:
    explicit BackgroundScene(platform::SceneObject* lamp);

    QPointer<platform::SceneObject> lightSource;

protected:
    void start() override;
};
