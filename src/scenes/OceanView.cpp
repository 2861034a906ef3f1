#include "scenes/OceanView.h"

#include "platform/FrameLoop.h"
#include "platform/Scene.h"
#include "scenes/OceanSceneDetails.h"
#include "scenes/ShipModel.h"
#include "scenes/SpatialObject.h"
#include "scenes/drawings/SceneDrawings.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

const QVector3D kUp(0.0F, 1.0F, 0.0F);
// The ship's bow points along -z in the scene.
const QVector3D kShipBow(0.0F, 0.0F, -1.0F);
// A ship seen almost end-on is still drawn this wide, against its side view.
constexpr double kNarrowestShipView = 0.25;

} // namespace

OceanView::OceanView(QWidget* layer, OceanSceneDetails* details, bool night, platform::FrameLoop& loop,
                     const OceanViewDefinition& definition)
    : BackgroundView(layer, QStringLiteral("OceanView"))
    , m_details(details)
    , m_night(night)
    , m_loop(loop)
    , d(definition)
    , m_sprites(SignalLampViewDefinition::standard(), definition.lensAbovePedestalFoot,
                definition.glowReachInLenses) {
    m_swellTime = loop.time();
    connect(&loop, &platform::FrameLoop::frameFinished, this, &OceanView::endOfFrame);
    show();
}

OceanView* OceanView::addToScene(platform::Scene& scene, OceanSceneDetails* details, bool night,
                                 QWidget* layer, platform::FrameLoop& loop) {
    auto* view = new OceanView(layer, details, night, loop);
    view->addTo(scene);
    return view;
}

void OceanView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_loop.holdEveryFrame(this);
}

void OceanView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_loop.releaseEveryFrame(this);
}

bool OceanView::lampIsLit() const {
    return m_details && m_details->lightSource && m_details->lightSource->isActiveSelf();
}

void OceanView::setCoveredArea(std::function<QRegion()> covered) {
    m_covered = std::move(covered);
}

QRegion OceanView::inSight(QRegion region) const {
    if (m_covered)
        region -= m_covered();
    return region;
}

// Each frame paints at most one of three things, so that none has to wait for another: a ship or
// camera moved (the ship drawn again where it was and where it is now, over the swell as last
// shown, so that no seam parts it from the sea around it), a switch of the light
// (the lamp's area alone, at the swell's time already shown, so that it meets the sea around
// it), or the swell when its paint is due. A swell paint due in a frame with a switch waits for
// the next frame.
void OceanView::endOfFrame() {
    if (!isVisible())
        return;
    const double now = m_loop.time();
    const bool shipRedrawn = m_sprites.takeDrawnShip();
    if (!(sceneState() == m_shown)) {
        const bool magnified = sceneState().magnification != m_shown.magnification;
        m_shown = sceneState();
        takeLamp();
        if (magnified) {
            // The whole picture grows or shrinks, under the panels as well as in plain sight.
            m_lastShipArea = shipArea();
            repaint();
        } else {
            moveShip();
        }
        return;
    }
    if (shipRedrawn) {
        // The ship at its new scale, in place of the picture before scaled to it.
        takeLamp();
        repaint(inSight(m_lastShipArea) + lampArea());
        return;
    }
    if (lampIsLit() != m_shownLit || handleDegrees() != m_shownHandle) {
        takeLamp();
        repaint(lampArea());
        return;
    }
    if (now - m_lastSwellPaint < 1.0 / d.swellPaintsPerSecond)
        return;
    moveSwellTo(now);
    if (const QRegion moving = inSight(m_changing); !moving.isEmpty())
        update(moving);
}

void OceanView::moveShip() {
    const QRect before = m_lastShipArea;
    m_lastShipArea = shipArea();
    repaint(inSight(QRegion(before) + m_lastShipArea));
}

void OceanView::takeLamp() {
    m_shownLit = lampIsLit();
    m_shownHandle = handleDegrees();
}

// What the next paint of the swell covers: the sea, the ship where it was and where it is now,
// and by night the stars that twinkled in between.
void OceanView::moveSwellTo(double time) {
    const QRect before = m_lastShipArea;
    const double from = m_swellTime;
    m_swellTime = time;
    m_lastSwellPaint = time;
    const double horizon = d.principalPoint.y() * height();
    const int seaTop = int(std::floor(horizon)) - 1;
    m_changing = QRegion(QRect(0, seaTop, width(), height() - seaTop));
    m_lastShipArea = shipArea();
    // Where the ship was is painted again too, so that no trace of it is left in the sky.
    m_changing += before;
    m_changing += m_lastShipArea;
    if (m_night) {
        for (const QRectF& star : drawings::starsTwinklingBetween(skyAndSeaArea(), horizon, from, time))
            m_changing += star.toAlignedRect();
    }
}

// The ship, its lamp and the lamp's glow where they are drawn now.
QRect OceanView::shipArea() const {
    const std::optional<Camera> view = camera();
    if (!view || !m_details || !m_details->currentLoadedShip)
        return {};
    const std::optional<ShipPlacement> placement = shipPlacement(*view);
    if (!placement)
        return {};
    QRectF area = placement->modelToView.mapRect(drawings::shipBounds(m_details->currentLoadedShip->kind()));
    const QRectF lens = lensRect();
    if (!lens.isEmpty()) {
        const double glow = lens.width() * d.glowReachInLenses;
        area |= lens.adjusted(-glow, -glow, glow, glow);
    }
    return area.toAlignedRect().adjusted(-2, -2, 2, 2);
}

// All that a switch of the light or a turn of its handles changes: the lamp's pictures as they
// are placed on the ship.
QRect OceanView::lampArea() {
    const std::optional<Camera> view = camera();
    if (!view || !m_details || !m_details->currentLoadedShip || !m_details->SignalLamp)
        return {};
    const std::optional<ShipPlacement> placement = shipPlacement(*view);
    if (!placement)
        return {};
    const double radius = lensRadiusPixels(*placement);
    QTransform onShip = QTransform::fromTranslate(placement->modelToView.map(lampFootInModel()).x(),
                                                  placement->modelToView.map(lampFootInModel()).y());
    onShip.rotate(placement->roll);
    QRectF area;
    for (const OceanSprites::Sprite* sprite :
         {&m_sprites.lamp(radius, m_shownLit, m_shownHandle),
          &m_sprites.lamp(radius, !m_shownLit, m_shownHandle), &m_sprites.glow(radius)})
        area |= onShip.mapRect(QRectF(-sprite->anchor, QSizeF(sprite->image.size())));
    return area.toAlignedRect().adjusted(-1, -1, 1, 1);
}

OceanView::SceneState OceanView::sceneState() const {
    SceneState state;
    state.size = size();
    if (!m_details)
        return state;
    if (const ShipModel* ship = m_details->currentLoadedShip) {
        state.ship = ship;
        state.shipPosition = ship->scenePosition();
    }
    if (m_details->SceneCamera)
        state.cameraPosition = m_details->SceneCamera->scenePosition();
    state.magnification = magnification();
    return state;
}

// The binoculars bring the camera closer to the ship, which makes the ship larger by the ratio of
// its distances. Sky and sea lie so far off that moving closer would not change them, yet a pair
// of binoculars magnifies them as much as the ship; so they are drawn that much larger too.
double OceanView::magnification() const {
    if (!m_details || !m_details->SceneCamera || !m_details->currentLoadedShip)
        return 1.0;
    const auto level = [](QVector3D offset) {
        offset.setY(0.0F);
        return double(offset.length());
    };
    const QVector3D ship = m_details->currentLoadedShip->scenePosition();
    const double now = level(ship - m_details->SceneCamera->scenePosition());
    const double normal = level(ship - m_details->normalViewCameraPosition());
    return now > 1e-3 && normal > 1e-3 ? normal / now : 1.0;
}

// The area that sky and sea are drawn to fill, magnified about the point the camera looks at;
// the horizon runs through that point and stays where it is.
QRectF OceanView::skyAndSeaArea() const {
    const double factor = magnification();
    const QPointF centre(d.principalPoint.x() * width(), d.principalPoint.y() * height());
    QTransform magnifying = QTransform::fromTranslate(centre.x(), centre.y());
    magnifying.scale(factor, factor);
    magnifying.translate(-centre.x(), -centre.y());
    return magnifying.mapRect(QRectF(rect()));
}

// The camera stays level and turns to keep the ship in the middle of its view.
std::optional<OceanView::Camera> OceanView::camera() const {
    if (!m_details || !m_details->SceneCamera || height() <= 0)
        return std::nullopt;
    Camera camera;
    camera.position = m_details->SceneCamera->scenePosition();
    QVector3D ahead = m_details->SceneCamera->sceneRotation().rotatedVector({-1.0F, 0.0F, 0.0F});
    if (m_details->currentLoadedShip)
        ahead = m_details->currentLoadedShip->scenePosition() - camera.position;
    ahead.setY(0.0F);
    if (ahead.lengthSquared() < 1e-6F)
        return std::nullopt;
    camera.forward = ahead.normalized();
    camera.right = QVector3D::crossProduct(camera.forward, kUp).normalized();
    camera.focal = d.focalLengthPerViewHeight * height();
    camera.principal = {d.principalPoint.x() * width(), d.principalPoint.y() * height()};
    return camera;
}

std::optional<QPointF> OceanView::project(const Camera& camera, const QVector3D& point, double* depth) const {
    const QVector3D relative = point - camera.position;
    const double z = QVector3D::dotProduct(relative, camera.forward);
    if (z <= 1e-3)
        return std::nullopt;
    if (depth)
        *depth = z;
    const double x = QVector3D::dotProduct(relative, camera.right);
    const double y = QVector3D::dotProduct(relative, kUp);
    return QPointF(camera.principal.x() + camera.focal * x / z, camera.principal.y() - camera.focal * y / z);
}

// The ship is drawn as its side view where its origin projects, as large as its distance makes
// it, narrowed as the camera sees it more from the bow or stern, heaving and rolling on the swell
// as it was at the time of the swell shown.
std::optional<OceanView::ShipPlacement> OceanView::shipPlacement(const Camera& camera) const {
    if (!m_details || !m_details->currentLoadedShip)
        return std::nullopt;
    const QVector3D origin = m_details->currentLoadedShip->scenePosition();
    double depth = 0.0;
    const std::optional<QPointF> onView = project(camera, origin, &depth);
    if (!onView)
        return std::nullopt;
    const double scale = camera.focal / depth;
    const double side = QVector3D::dotProduct(kShipBow, camera.right);
    const double width = std::copysign(std::max(kNarrowestShipView, std::abs(side)), side);
    const double heave = drawings::swellHeave(m_swellTime, origin.z());
    const double roll = drawings::swellRoll(m_swellTime, origin.z());

    ShipPlacement placement;
    placement.pixelsPerUnit = scale;
    placement.sideView = QSizeF(scale * width, scale);
    placement.origin = QPointF(onView->x(), onView->y() - heave * scale);
    placement.roll = roll;
    placement.modelToView.translate(placement.origin.x(), placement.origin.y());
    placement.modelToView.rotate(roll);
    placement.modelToView.scale(placement.sideView.width(), -placement.sideView.height());
    return placement;
}

std::optional<QTransform> OceanView::shipTransform() const {
    const std::optional<Camera> view = camera();
    if (!view)
        return std::nullopt;
    const std::optional<ShipPlacement> placement = shipPlacement(*view);
    if (!placement)
        return std::nullopt;
    return placement->modelToView;
}

// The lamp's foot in the ship's model units: where its mount point holds it.
QPointF OceanView::lampFootInModel() const {
    const QVector3D offset =
        m_details->SignalLamp->scenePosition() - m_details->currentLoadedShip->scenePosition();
    return {-offset.z(), offset.y()};
}

// The handles hang on the lamp and turn about their x axis, which the side view shows.
double OceanView::handleDegrees() const {
    if (!m_details || !m_details->SignalLamp)
        return 0.0;
    const auto* handles = m_details->SignalLamp->findChild<SpatialObject*>(QStringLiteral("Handles"));
    return handles ? double(handles->localEulerAngles().x()) : 0.0;
}

double OceanView::lensRadiusPixels(const ShipPlacement& placement) const {
    return std::max(d.smallestLensRadius, d.lensRadius * placement.pixelsPerUnit);
}

QRectF OceanView::lensRect() const {
    const std::optional<Camera> view = camera();
    if (!view || !m_details->SignalLamp)
        return {};
    const std::optional<ShipPlacement> placement = shipPlacement(*view);
    if (!placement)
        return {};
    const double radius = lensRadiusPixels(*placement);
    const QPointF foot = placement->modelToView.map(lampFootInModel());
    // Upwards on the ship, whichever way it rolls.
    const QPointF up = placement->modelToView.map(lampFootInModel() + QPointF(0, 1)) - foot;
    const double upLength = std::hypot(up.x(), up.y());
    const QPointF centre = foot + up / upLength * (d.lensAbovePedestalFoot * radius);
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

void OceanView::paintShip(QPainter& painter, const ShipPlacement& placement) {
    const OceanSprites::Placed ship =
        m_sprites.ship(m_details->currentLoadedShip->kind(), m_night, placement.sideView);
    painter.save();
    painter.translate(placement.origin);
    painter.rotate(placement.roll);
    painter.scale(ship.scale.width(), ship.scale.height());
    ship.sprite->paint(painter);
    painter.restore();
}

void OceanView::paintLamp(QPainter& painter, const ShipPlacement& placement) {
    const double radius = lensRadiusPixels(placement);
    painter.save();
    painter.translate(placement.modelToView.map(lampFootInModel()));
    painter.rotate(placement.roll);
    m_sprites.lamp(radius, m_shownLit, m_shownHandle).paint(painter);
    if (m_shownLit) {
        // The glow brightens what lies under it, as light does.
        painter.setCompositionMode(QPainter::CompositionMode_Screen);
        m_sprites.glow(radius).paint(painter);
    }
    painter.restore();
}

// Every paint, asked for by the view or by Qt, shows the scene as the latest frame left it.
void OceanView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF area = skyAndSeaArea();
    const double horizon = d.principalPoint.y() * height();
    drawings::paintSky(painter, area, horizon, m_night, m_swellTime);
    drawings::paintSea(painter, area, horizon, m_night, m_swellTime);
    const std::optional<Camera> view = camera();
    if (!view || !m_details || !m_details->currentLoadedShip)
        return;
    const std::optional<ShipPlacement> placement = shipPlacement(*view);
    if (!placement)
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintShip(painter, *placement);
    if (m_details->SignalLamp)
        paintLamp(painter, *placement);
}
