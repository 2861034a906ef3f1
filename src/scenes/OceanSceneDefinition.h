#pragma once

#include <QString>

namespace platform {
class Scene;
class SceneObject;
} // namespace platform

class OceanSceneDetails;
class MoveFlaps;
class SpatialObject;

// The objects of an ocean scene ("Ocean" by day, "OceanNight" by night): the camera on its rig,
// the signal lamp with its light and shutter handles, and the component that holds the three ship
// templates and mounts the lamp on a clone of the chosen one.
struct OceanSceneDefinition {
    platform::SceneObject* root = nullptr;
    SpatialObject* cameraRig = nullptr;
    SpatialObject* camera = nullptr;
    SpatialObject* signalLamp = nullptr;
    SpatialObject* light = nullptr;
    SpatialObject* handles = nullptr;
    OceanSceneDetails* details = nullptr;
    MoveFlaps* flaps = nullptr;
    bool night = false;

    static OceanSceneDefinition build(platform::Scene& scene);
};
