#pragma once

#include "platform/Event.h"
#include "platform/SceneObject.h"

#include <QPointer>
#include <QVector3D>
#include <array>
#include <optional>

class ShipModel;
class SpatialObject;

// Serves the ocean scenes: hands the signal lamp's light to the exercise controller, mounts the
// lamp on the ship the student chose, moves the ship (standard layout) or the camera (mobile
// layout) away as the light distance grows, and switches the camera between the normal and the
// binocular view. The ship templates are its own; the ship in the scene is a clone of one.
class OceanSceneDetails : public platform::SceneObject {
    Q_OBJECT
public:
    // `sceneRoot` is where ships are placed and searched for their mount point.
    explicit OceanSceneDetails(platform::SceneObject* sceneRoot);
    ~OceanSceneDetails() override;

    void Init();
    void ShipChanged();
    void LoadShip(const ShipModel* ship);
    void ChangeLightDistance();
    void BinoButtonClicked();
    void UseNormaView();
    void UseBinoView();
    // Where the camera stands in the normal view: where it is now, but for its binocular step.
    QVector3D normalViewCameraPosition() const;

    QPointer<platform::SceneObject> lightSource;
    QPointer<SpatialObject> SignalLamp;
    QPointer<SpatialObject> SceneCamera;
    // [0] for Lawrence and the night, [1] for LCS Freedom, [2] for Nimitz.
    std::array<QPointer<ShipModel>, 3> Ships;
    int scalerValue = 20;
    QPointer<ShipModel> currentLoadedShip;
    QVector3D startingShipPosition{-400.0F, -5.0F, -2.68F};
    QVector3D startingFlashlightCamPos{0.0F, 0.0F, 0.0F};
    bool hasInitRun = false;

protected:
    void start() override;
    void frameTick() override;
    void activeChanged(bool active) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const ShipModel* shipForCurrentBackground() const;
    SpatialObject* findLampBase() const;
    void setCameraX(float x);
    void followTheBinocularOverlay(QWidget* overlay);
    void stopFollowingTheSettings();

    QPointer<platform::SceneObject> m_sceneRoot;
    QPointer<QWidget> m_followedOverlay;
    std::optional<platform::Event<>::Handle> m_distanceSubscription;
    std::optional<platform::Event<>::Handle> m_binocularSubscription;
    std::optional<platform::Event<>::Handle> m_shipSubscription;
};
