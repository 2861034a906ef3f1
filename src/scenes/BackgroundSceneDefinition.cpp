#include "scenes/BackgroundSceneDefinition.h"

#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "scenes/BackgroundSceneNames.h"
#include "scenes/LightImage.h"

namespace {

// The lights of the scenes without ships are flat images; their rectangles shrink as the light is
// set farther.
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
    if (!carriesShips(scene.name()))
        definition.lamp = new LightImage(QStringLiteral("Lamp"), kSignalLampLightSize, definition.root);
    else
        definition.lamp = new platform::SceneObject(QStringLiteral("Lamp"), definition.root);
    definition.lamp->setTag(lampTag(scene.name()));
    return definition;
}
