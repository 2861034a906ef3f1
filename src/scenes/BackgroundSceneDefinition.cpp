#include "scenes/BackgroundSceneDefinition.h"

#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "scenes/BackgroundSceneNames.h"
#include "scenes/LightImage.h"

namespace {

// The signal lamp's light is a flat image; its rectangle shrinks as the light is set farther.
const QSizeF kSignalLampLightSize(100.0, 100.0);

bool carriesShips(const QString& sceneName) {
    return sceneName == BackgroundSceneNames::Ocean || sceneName == BackgroundSceneNames::OceanNight;
}

// In the ocean scenes the lamp is mounted on a ship at the object tagged "LampBase"; a lamp that
// carried the tag itself could be found in the mount point's place.
QString lampTag(const QString& sceneName) {
    return carriesShips(sceneName) ? QString() : QStringLiteral("LampBase");
}

} // namespace

BackgroundSceneDefinition BackgroundSceneDefinition::build(platform::Scene& scene) {
    BackgroundSceneDefinition definition;
    definition.root = scene.add(new platform::SceneObject(scene.name()));
    if (scene.name() == BackgroundSceneNames::SignalLampOnly)
        definition.lamp = new LightImage(QStringLiteral("Lamp"), kSignalLampLightSize, definition.root);
    else
        definition.lamp = new platform::SceneObject(QStringLiteral("Lamp"), definition.root);
    definition.lamp->setTag(lampTag(scene.name()));
    return definition;
}
