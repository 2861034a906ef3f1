#pragma once

namespace platform {
class Scene;
class SceneObject;
} // namespace platform

// The objects of a background scene: a root named after the scene, holding the lamp.
// What the scenes show is added to these objects; the component that hands the lamp over
// is BackgroundScene.
struct BackgroundSceneDefinition {
    platform::SceneObject* root = nullptr;
    platform::SceneObject* lamp = nullptr;

    static BackgroundSceneDefinition build(platform::Scene& scene);
};
