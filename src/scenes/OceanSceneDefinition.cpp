#include "scenes/OceanSceneDefinition.h"

#include "platform/Scene.h"
#include "scenes/BackgroundSceneNames.h"
#include "scenes/MoveFlaps.h"
#include "scenes/OceanSceneDetails.h"
#include "scenes/ShipModel.h"
#include "scenes/SpatialObject.h"

namespace {

// The camera stands on a rig 17 m above the sea, 220 m from the ship, turned so that each way of
// setting the light farther takes it away: the ship moving along -x (standard layout) and the
// camera moving along its own -z (mobile layout). Its own -x, the binocular view, brings it close.
const QVector3D kCameraRigPosition(-180.0F, 12.0F, 0.0F);
const QVector3D kCameraRigAngles(0.0F, -30.0F, 0.0F);

struct ShipTemplate {
    const char* name;
    drawings::ShipKind kind;
};

const ShipTemplate kShips[] = {
    {"Lawrence", drawings::ShipKind::Destroyer},
    {"LcsFreedom", drawings::ShipKind::LittoralCombatShip},
    {"Nimitz", drawings::ShipKind::AircraftCarrier},
};

// The ship's hull runs along z with the bow towards -z, so its side faces the camera.
QVector3D scenePlaceOf(const QPointF& modelPoint) {
    return {0.0F, float(modelPoint.y()), float(-modelPoint.x())};
}

ShipModel* shipTemplate(const ShipTemplate& ship, platform::SceneObject* owner) {
    auto* model = new ShipModel(QString::fromLatin1(ship.name), ship.kind, owner);
    auto* mount = new SpatialObject(QStringLiteral("LampBase"), model);
    mount->setTag(QStringLiteral("LampBase"));
    mount->setLocalPosition3D(scenePlaceOf(drawings::lampBase(ship.kind)));
    return model;
}

} // namespace

OceanSceneDefinition OceanSceneDefinition::build(platform::Scene& scene) {
    OceanSceneDefinition d;
    d.night = scene.name() == BackgroundSceneNames::OceanNight;
    auto* root = scene.add(new SpatialObject(scene.name()));
    d.root = root;

    d.cameraRig = new SpatialObject(QStringLiteral("CameraRig"), root);
    d.cameraRig->setLocalPosition3D(kCameraRigPosition);
    d.cameraRig->setLocalEulerAngles(kCameraRigAngles);
    d.camera = new SpatialObject(QStringLiteral("SceneCamera"), d.cameraRig);

    d.signalLamp = new SpatialObject(QStringLiteral("SignalLamp"), root);
    d.light = new SpatialObject(QStringLiteral("Lamp"), d.signalLamp);
    d.handles = new SpatialObject(QStringLiteral("Handles"), d.signalLamp);

    d.details = scene.add(new OceanSceneDetails(root));
    d.details->lightSource = d.light;
    d.details->SignalLamp = d.signalLamp;
    d.details->SceneCamera = d.camera;
    d.camera->setLocalPosition3D(d.details->startingFlashlightCamPos);
    for (std::size_t i = 0; i < d.details->Ships.size(); ++i)
        d.details->Ships[i] = shipTemplate(kShips[i], d.details);

    d.flaps = scene.add(new MoveFlaps(d.handles));
    return d;
}
