#include "scenes/OceanView.h"

#include "platform/FrameLoop.h"
#include "platform/Scene.h"
#include "platform/SceneWidget.h"
#include "scenes/OceanSceneDetails.h"
#include "scenes/ShipModel.h"
#include "scenes/SpatialObject.h"
#include "scenes/drawings/SceneDrawings.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

const QVector3D kUp(0.0F, 1.0F, 0.0F);
// The ship's bow points along -z in the scene.
const QVector3D kShipBow(0.0F, 0.0F, -1.0F);
// A ship seen almost end-on is still drawn this wide, against its side view.
constexpr double kNarrowestShipView = 0.25;
// Where the signal-lamp painter draws its lens, in a view of its own that the ocean view scales
// down to the lamp on the ship: a lens of this radius in that view.
constexpr double kLampViewLensRadius = 50.0;
constexpr double kLampViewWidth = 400.0;

} // namespace

OceanView::OceanView(QWidget* layer, OceanSceneDetails* details, bool night, platform::FrameLoop& loop,
                     const OceanViewDefinition& definition)
    : QWidget(layer)
    , m_details(details)
    , m_night(night)
    , m_loop(loop)
    , d(definition)
    , m_lampPainter(SignalLampViewDefinition::standard()) {
    setObjectName(QStringLiteral("OceanView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    connect(&loop, &platform::FrameLoop::frameFinished, this, &OceanView::endOfFrame);
    if (layer) {
        layer->installEventFilter(this);
        setGeometry(layer->rect());
    }
    show();
}

OceanView* OceanView::addToScene(platform::Scene& scene, OceanSceneDetails* details, bool night,
                                 QWidget* layer, platform::FrameLoop& loop) {
    auto* view = new OceanView(layer, details, night, loop);
    scene.add(new platform::SceneWidget(view->objectName(), view));
    return view;
}

bool OceanView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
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

// A switch of the light is painted at once, in the frame that made it, and so is a ship or
// camera moved; the swell is painted when its next paint is due.
void OceanView::endOfFrame() {
    if (!isVisible())
        return;
    const double now = m_loop.time();
    if (lampIsLit() != m_shownLit || !(sceneState() == m_shown)) {
        m_lastSwellPaint = now;
        repaint();
        return;
    }
    if (m_lastSwellPaint >= 0.0 && now - m_lastSwellPaint < 1.0 / d.swellPaintsPerSecond)
        return;
    m_lastSwellPaint = now;
    QRegion moving = movingArea();
    if (m_covered)
        moving -= m_covered();
    if (!moving.isEmpty())
        update(moving);
}

// By day the sky stands still: only the sea and the ship on it move. By night the stars twinkle.
QRegion OceanView::movingArea() {
    if (m_night)
        return rect();
    const int horizon = int(std::floor(d.principalPoint.y() * height())) - 1;
    QRegion moving(QRect(0, horizon, width(), height() - horizon));
    const QRect ship = shipArea();
    // Where the ship was is painted again too, so that no trace of it is left in the sky.
    moving += ship;
    moving += m_lastShipArea;
    m_lastShipArea = ship;
    return moving;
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

OceanView::SceneState OceanView::sceneState() const {
    SceneState state;
    if (!m_details)
        return state;
    if (const ShipModel* ship = m_details->currentLoadedShip) {
        state.ship = ship;
        state.shipPosition = ship->scenePosition();
    }
    if (m_details->SceneCamera)
        state.cameraPosition = m_details->SceneCamera->scenePosition();
    return state;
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
// it, narrowed as the camera sees it more from the bow or stern, heaving and rolling on the swell.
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
    const double time = m_loop.time();
    const double heave = drawings::swellHeave(time, origin.z());
    const double roll = drawings::swellRoll(time, origin.z());

    ShipPlacement placement;
    placement.pixelsPerUnit = scale;
    placement.roll = roll;
    placement.modelToView.translate(onView->x(), onView->y() - heave * scale);
    placement.modelToView.rotate(roll);
    placement.modelToView.scale(scale * width, -scale);
    return placement;
}

// The lamp's foot in the ship's model units: where its mount point holds it.
QPointF OceanView::lampFootInModel() const {
    const QVector3D offset =
        m_details->SignalLamp->scenePosition() - m_details->currentLoadedShip->scenePosition();
    return {-offset.z(), offset.y()};
}

// The handles hang on the lamp and turn about their x axis, which the side view shows.
double OceanView::handleDegrees() const {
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

void OceanView::paintLamp(QPainter& painter, const ShipPlacement& placement) const {
    const SignalLampViewDefinition& lamp = SignalLampViewDefinition::standard();
    // The painter's own view, sized so that the lamp's pedestal ends at the lamp's foot.
    const double lampViewHeight =
        kLampViewLensRadius * d.lensAbovePedestalFoot / (lamp.bulwarkTop - lamp.lensCentre.y());
    const QSizeF lampView(kLampViewWidth, lampViewHeight);
    const double lensUnits = 2 * kLampViewLensRadius * lamp.unitsPerViewHeight / lampViewHeight;
    const QSizeF light(lensUnits, lensUnits);
    const QPointF lensInLampView(lampView.width() * lamp.lensCentre.x(),
                                 lampView.height() * lamp.lensCentre.y());

    const QPointF foot = placement.modelToView.map(lampFootInModel());
    const double scale = lensRadiusPixels(placement) / kLampViewLensRadius;
    painter.save();
    painter.translate(foot);
    painter.rotate(placement.roll);
    painter.scale(scale, scale);
    painter.translate(-lensInLampView.x(),
                      -lensInLampView.y() - d.lensAbovePedestalFoot * kLampViewLensRadius);
    m_lampPainter.paintLamp(painter, lampView, light, lampIsLit(), handleDegrees());
    painter.restore();
}

void OceanView::paintEvent(QPaintEvent*) {
    m_shownLit = lampIsLit();
    m_shown = sceneState();
    QPainter painter(this);
    const QRectF area = rect();
    const double time = m_loop.time();
    const double horizon = d.principalPoint.y() * height();
    drawings::paintSky(painter, area, horizon, m_night, time);
    drawings::paintSea(painter, area, horizon, m_night, time);
    const std::optional<Camera> view = camera();
    if (!view || !m_details || !m_details->currentLoadedShip)
        return;
    const std::optional<ShipPlacement> placement = shipPlacement(*view);
    if (!placement)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(placement->modelToView, true);
    drawings::paintShip(painter, m_details->currentLoadedShip->kind(), m_night);
    painter.restore();
    if (m_details->SignalLamp)
        paintLamp(painter, *placement);
}
