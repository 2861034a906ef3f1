/*
 * Keeps an ocean scene in step with the student's settings by moving its ship, lamp and camera. At
 * its start it subscribes to the settings' events and hands over the light and the camera; its
 * first frame then loads the ship. Loading replaces the ship's clone, moves the lamp onto it and
 * applies the light distance again. The binocular view is a sideways step of the camera that
 * follows an overlay widget. Disabling or destroying the component ends the subscriptions, whose
 * callbacks hold a plain pointer to it.
 */
#include "scenes/OceanSceneDetails.h"

#include "exercise/Background.h"
#include "exercise/GameManager.h"
#include "scenes/CameraManager.h"
#include "scenes/ShipModel.h"
#include "scenes/SpatialObject.h"
#include "ui/layout/LayoutManager.h"
#include "ui/standard/UIManager.h"

#include <QComboBox>
#include <QEvent>
#include <QPushButton>
#include <QWidget>

namespace {

// Must equal the tag that the scene's definition gives each ship's mount, or the lamp stays at the
// scene root.
const QString kLampBaseTag = QStringLiteral("LampBase");
constexpr float kNormalViewCameraX = 0.0F;
constexpr float kBinocularViewCameraX = -200.0F;

void showBinocularButton(bool shown) {
    if (UIManager::instance && UIManager::instance->binoBtn)
        UIManager::instance->binoBtn->setVisible(shown);
}

} // namespace

OceanSceneDetails::OceanSceneDetails(platform::SceneObject* sceneRoot)
    : SceneObject(QStringLiteral("OceanSceneDetails"))
    , m_sceneRoot(sceneRoot) {}

// Unloading the scene deletes its objects without disabling them first: the class-level events
// must not call into a component that is gone.
OceanSceneDetails::~OceanSceneDetails() {
    // The button needs hiding only if start showed it and activeChanged has not hidden it already.
    if (isActiveSelf() && hasStarted())
        showBinocularButton(false);
    stopFollowingTheSettings();
}

// Each subscription depends on its manager being there at this moment; a manager that appears
// later is not followed.
void OceanSceneDetails::start() {
    if (UIManager::instance) {
        m_distanceSubscription =
            UIManager::TransmitnLightDistanceChangedEvent.subscribe([this] { ChangeLightDistance(); });
        m_binocularSubscription = UIManager::BinoButtonClickEvent.subscribe([this] { BinoButtonClicked(); });
        showBinocularButton(true);
        followTheBinocularOverlay(UIManager::instance->bigEyesPanel);
    }
    if (GameManager::instance) {
        m_shipSubscription = GameManager::ShipChangedEvent.subscribe([this] { ShipChanged(); });
        GameManager::instance->currentLightSource = lightSource;
        if (lightSource)
            lightSource->setActive(false);
    }
    if (CameraManager::instance)
        CameraManager::instance->OceanCamera = SceneCamera;
}

void OceanSceneDetails::frameTick() {
    // The first ship waits for a frame, after start has run. Later changes come through
    // ShipChanged, not from here.
    if (!hasInitRun)
        Init();
}

void OceanSceneDetails::activeChanged(bool active) {
    if (active)
        return;
    showBinocularButton(false);
    stopFollowingTheSettings();
}

// Can run twice, at disabling and again in the destructor: the handles are emptied after use, so
// the second call finds nothing to undo.
void OceanSceneDetails::stopFollowingTheSettings() {
    if (m_distanceSubscription)
        UIManager::TransmitnLightDistanceChangedEvent.unsubscribe(*m_distanceSubscription);
    if (m_binocularSubscription)
        UIManager::BinoButtonClickEvent.unsubscribe(*m_binocularSubscription);
    if (m_shipSubscription)
        GameManager::ShipChangedEvent.unsubscribe(*m_shipSubscription);
    m_distanceSubscription.reset();
    m_binocularSubscription.reset();
    m_shipSubscription.reset();
    if (m_followedOverlay)
        m_followedOverlay->removeEventFilter(this);
    m_followedOverlay = nullptr;
}

// Without a game the first ship is shown. With a game whose background has no ship, nothing is
// loaded, yet the flag is still set, so a ship then comes only with a change event.
void OceanSceneDetails::Init() {
    if (GameManager::instance) {
        if (const ShipModel* ship = shipForCurrentBackground())
            LoadShip(ship);
    } else {
        LoadShip(Ships[0]);
    }
    hasInitRun = true;
}

void OceanSceneDetails::ShipChanged() {
    if (const ShipModel* ship = shipForCurrentBackground())
        LoadShip(ship);
}

// Null means that the background calls for no ship; the callers then leave the present one as it
// is.
const ShipModel* OceanSceneDetails::shipForCurrentBackground() const {
    if (!GameManager::instance)
        return nullptr;
    switch (GameManager::instance->BackgroundEnvironment()) {
    case Background::LAWRENCE:
    case Background::NIGHT:
        return Ships[0];
    case Background::LCS_FREEDOM:
        return Ships[1];
    case Background::NIMITZ:
        return Ships[2];
    default:
        return nullptr;
    }
}

void OceanSceneDetails::LoadShip(const ShipModel* ship) {
    if (!ship || !m_sceneRoot)
        return;
    // The lamp leaves the old ship's mount point first, so that removing the ship leaves it in
    // the scene; the old ship goes at once, so that only the new mount point can be found.
    if (SignalLamp)
        SignalLamp->setParentObject(m_sceneRoot);
    if (currentLoadedShip)
        currentLoadedShip->destroyNow();
    // The template itself stays untouched, so it can be cloned again whenever its ship is chosen.
    currentLoadedShip = qobject_cast<ShipModel*>(ship->clone(m_sceneRoot));
    if (!currentLoadedShip)
        return;
    currentLoadedShip->setLocalPosition3D({});
    currentLoadedShip->setLocalEulerAngles({});
    currentLoadedShip->setLocalPosition3D(startingShipPosition);
    if (SpatialObject* mount = findLampBase(); mount && SignalLamp) {
        SignalLamp->setParentObject(mount);
        // Zero in the mount's own coordinates puts the lamp exactly on the mount, and from then on
        // it moves with the ship.
        SignalLamp->setLocalPosition3D({});
    }
    // The new clone stands at the starting position, so the chosen distance has to be applied to
    // it again.
    ChangeLightDistance();
}

SpatialObject* OceanSceneDetails::findLampBase() const {
    const QList<SpatialObject*> objects = m_sceneRoot->findChildren<SpatialObject*>();
    for (SpatialObject* object : objects) {
        // An object waiting to be deleted can still be among the children, so its mount must not
        // be taken for the new ship's.
        if (object->tag() == kLampBaseTag && !object->isBeingDestroyed())
            return object;
    }
    return nullptr;
}

// Counts from the starting positions, not the present ones, so repeated calls do not add up. With
// scalerValue 20 and index 3, `away` is 60: the ship's x goes from -400 to -460, or in the mobile
// layout the camera's z from 0 to -180.
void OceanSceneDetails::ChangeLightDistance() {
    if (!UIManager::instance || !LayoutManager::instance)
        return;
    const QComboBox* dropdown = LayoutManager::instance->CurLightDistDropdown();
    // An index below 0 means that nothing is selected, which would otherwise bring the ship
    // nearer.
    if (!dropdown || dropdown->currentIndex() < 0)
        return;
    const auto away = float(dropdown->currentIndex() * scalerValue);
    const LayoutModes layout = LayoutManager::instance->currentLayout();
    if (layout == LayoutModes::STANDARD && currentLoadedShip) {
        const QVector3D now = currentLoadedShip->localPosition3D();
        currentLoadedShip->setLocalPosition3D({startingShipPosition.x() - away, now.y(), now.z()});
    } else if (layout == LayoutModes::MOBILE && SceneCamera) {
        SceneCamera->setLocalPosition3D({startingFlashlightCamPos.x(), startingFlashlightCamPos.y(),
                                         startingFlashlightCamPos.z() - 3.0F * away});
    }
}

void OceanSceneDetails::BinoButtonClicked() {
    QWidget* overlay = UIManager::instance ? UIManager::instance->bigEyesPanel.data() : nullptr;
    if (!overlay)
        return;
    // isHidden tells whether the overlay itself was hidden, whatever its parents' state. The view
    // is set here as well as in the event filter, because showing a widget inside a hidden parent
    // sends no show event; setting it twice does no harm, as the camera's x is absolute.
    if (!overlay->isHidden()) {
        overlay->hide();
        UseNormaView();
    } else {
        overlay->show();
        UseBinoView();
    }
}

void OceanSceneDetails::UseNormaView() {
    setCameraX(kNormalViewCameraX);
}

void OceanSceneDetails::UseBinoView() {
    setCameraX(kBinocularViewCameraX);
}

// Takes the binocular step back out of the camera's scene position. The step is along the rig's x
// axis, so it is turned by the rig's rotation first. A camera at local (-200, 0, 0) on an unscaled
// rig at (-180, 12, 0) gives (-180, 12, 0), however the rig is turned.
QVector3D OceanSceneDetails::normalViewCameraPosition() const {
    if (!SceneCamera)
        return {};
    const QVector3D local = SceneCamera->localPosition3D();
    const QVector3D step(local.x() - kNormalViewCameraX, 0.0F, 0.0F);
    const auto* rig = qobject_cast<const SpatialObject*>(SceneCamera->parentObject());
    const QVector3D stepInScene = rig ? rig->sceneRotation().rotatedVector(step) : step;
    return SceneCamera->scenePosition() - stepInScene;
}

// Changes x alone, so that the distance the mobile layout keeps in z survives a switch of view.
void OceanSceneDetails::setCameraX(float x) {
    if (!SceneCamera)
        return;
    QVector3D position = SceneCamera->localPosition3D();
    position.setX(x);
    SceneCamera->setLocalPosition3D(position);
}

// The overlay can also be shown or hidden by its keyboard shortcut; the camera follows it, so
// that the overlay never frames the normal view or the other way round.
void OceanSceneDetails::followTheBinocularOverlay(QWidget* overlay) {
    if (!overlay)
        return;
    m_followedOverlay = overlay;
    overlay->installEventFilter(this);
    // An overlay already open sends no event for it, so the camera catches up here.
    if (!overlay->isHidden())
        UseBinoView();
}

bool OceanSceneDetails::eventFilter(QObject* watched, QEvent* event) {
    const bool shownOrHidden = event->type() == QEvent::Show || event->type() == QEvent::Hide;
    if (watched == m_followedOverlay && shownOrHidden) {
        // A hide event also comes when a parent is hidden. The overlay's own state is then still
        // shown, and the camera keeps the binocular view for its return.
        if (m_followedOverlay->isHidden())
            UseNormaView();
        else
            UseBinoView();
    }
    return SceneObject::eventFilter(watched, event);
}
