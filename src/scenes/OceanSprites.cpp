/*
 * Keeps pictures of a ship and its lamp, and gives them out with an anchor so that a caller can
 * place them by moving, turning or scaling its painter. The ship has one current picture and at
 * most one being drawn on a worker thread. A request at another scale gets the current picture
 * with a correcting factor, and takeDrawnShip() has to be called for the finished one to replace
 * it. Lamp and glow pictures are drawn on the calling thread and share one lens radius, whose
 * change discards them together.
 */
#include "scenes/OceanSprites.h"

#include <QPainter>
#include <chrono>
#include <cmath>
#include <utility>

namespace {

// The lamp's own drawing: a lens of this radius in a view this wide, which the sprites scale
// down to the lamp on the ship.
constexpr double kLampViewLensRadius = 50.0;
constexpr double kLampViewWidth = 400.0;
// Room round a picture for antialiased edges and the rounding of its size.
constexpr int kMargin = 3;

// Adds the margin on both sides after rounding up: 10.2 by 5 gives an image of 17 by 11 pixels.
QImage transparentImage(const QSizeF& size) {
    QImage image(
        QSize(int(std::ceil(size.width())) + 2 * kMargin, int(std::ceil(size.height())) + 2 * kMargin),
        QImage::Format_ARGB32_Premultiplied);
    // A QImage made from a size alone has uninitialised pixels, so it must be cleared before
    // anything is blended onto it.
    image.fill(Qt::transparent);
    return image;
}

} // namespace

void OceanSprites::Sprite::paint(QPainter& painter) const {
    painter.drawImage(-anchor, image);
}

OceanSprites::OceanSprites(const SignalLampViewDefinition& lamp, double lensAbovePedestalFoot,
                           double glowReachInLenses)
    : m_lamp(lamp)
    , m_painter(lamp)
    , m_lensAbovePedestalFoot(lensAbovePedestalFoot)
    , m_glowReachInLenses(glowReachInLenses) {}

OceanSprites::~OceanSprites() {
    waitForShip();
}

// Neither side of `pixelsPerUnit` may be zero, since a later call divides by the scale the picture
// was drawn at. The returned pointer leads to the one current picture, which a later call or
// takeDrawnShip() can replace.
OceanSprites::Placed OceanSprites::ship(drawings::ShipKind kind, bool night, const QSizeF& pixelsPerUnit) {
    m_wantedShip = {kind, night, pixelsPerUnit};
    if (m_ship.isNull() || m_shipKey.kind != kind || m_shipKey.night != night) {
        waitForShip();
        // Emptying the future drops the picture ordered for the ship before, so that it cannot be
        // taken later and a new order is possible.
        if (m_pendingShip.valid())
            m_pendingShip.get();
        m_shipKey = m_wantedShip;
        m_ship = drawShip(m_shipKey);
        ++m_shipDrawings;
    }
    if (!(m_shipKey == m_wantedShip))
        orderShip();
    // A picture drawn at 4 pixels per unit and wanted at 6 is scaled by 1.5; a width wanted at -6
    // gives -1.5, which mirrors it about its anchor.
    const QSizeF drawn = m_shipKey.pixelsPerUnit;
    return {&m_ship, QSizeF(pixelsPerUnit.width() / drawn.width(), pixelsPerUnit.height() / drawn.height())};
}

void OceanSprites::orderShip() {
    if (m_pendingShip.valid())
        return; // the call that takes it orders the scale wanted then
    m_pendingKey = m_wantedShip;
    // std::async copies the key, so the worker keeps its own while the wanted scale goes on
    // changing.
    m_pendingShip = std::async(std::launch::async, &OceanSprites::drawShip, m_pendingKey);
}

bool OceanSprites::takeDrawnShip() {
    // A wait of zero seconds only polls, so a frame is not held up by an unfinished drawing.
    if (!m_pendingShip.valid() ||
        m_pendingShip.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    Sprite drawn = m_pendingShip.get();
    if (m_pendingKey.kind == m_shipKey.kind && m_pendingKey.night == m_shipKey.night) {
        m_ship = std::move(drawn);
        m_shipKey = m_pendingKey;
        ++m_shipDrawings;
    }
    // If the scale went from 4 to 5 and then 6 while 5 was being drawn, the picture at 5 is taken
    // as the nearer one and 6 is ordered now.
    if (!(m_shipKey == m_wantedShip))
        orderShip();
    return true;
}

// Unlike get(), wait() leaves the result in the future, where takeDrawnShip() still finds it.
void OceanSprites::waitForShip() {
    if (m_pendingShip.valid())
        m_pendingShip.wait();
}

// Runs on a worker thread too: it reads nothing but its key and the ships' fixed plans.
OceanSprites::Sprite OceanSprites::drawShip(const ShipKey& key) {
    // The height is negated because the model's y points up and the image's points down. mapRect()
    // returns a normalised rectangle, so the extent stays positive for a negative width too.
    const QTransform sideView = QTransform::fromScale(key.pixelsPerUnit.width(), -key.pixelsPerUnit.height());
    const QRectF extent = sideView.mapRect(drawings::shipBounds(key.kind));
    Sprite sprite;
    sprite.image = transparentImage(extent.size());
    sprite.anchor = QPointF(kMargin, kMargin) - extent.topLeft();
    QPainter painter(&sprite.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(sprite.anchor);
    // Combining keeps the translation set before; replacing it would put the ship's origin in the
    // image's corner.
    painter.setTransform(sideView, true);
    drawings::paintShip(painter, key.kind, key.night);
    return sprite;
}

OceanSprites::LampGeometry OceanSprites::lampGeometry() const {
    const SignalLampViewDefinition& lamp = m_lamp;
    // Sized so that the lamp's pedestal ends at the lamp's foot.
    const double height =
        kLampViewLensRadius * m_lensAbovePedestalFoot / (lamp.bulwarkTop - lamp.lensCentre.y());
    LampGeometry geometry;
    geometry.view = QSizeF(kLampViewWidth, height);
    const double lensUnits = 2 * kLampViewLensRadius * lamp.unitsPerViewHeight / height;
    geometry.light = QSizeF(lensUnits, lensUnits);
    geometry.foot = QPointF(kLampViewWidth * lamp.lensCentre.x(),
                            height * lamp.lensCentre.y() + m_lensAbovePedestalFoot * kLampViewLensRadius);
    geometry.lensRadius = kLampViewLensRadius;
    return geometry;
}

// Clearing the map ends the life of sprites that lamp() returned for another radius, so references
// to them must not be kept across a change of size. The initial radius of -1 makes the first real
// size draw everything.
void OceanSprites::forgetLampsUnlessSized(double lensRadius) {
    if (lensRadius == m_lampLensRadius)
        return;
    m_lampLensRadius = lensRadius;
    m_lamps.clear();
    m_glow = {};
    // Both looks at rest and the glow, so that no switch of the light has to draw.
    m_lamps[{false, 0.0}] = drawLamp(lensRadius, false, 0.0);
    m_lamps[{true, 0.0}] = drawLamp(lensRadius, true, 0.0);
    m_glow = drawGlow(lensRadius);
    m_lampDrawings += 3;
}

const OceanSprites::Sprite& OceanSprites::lamp(double lensRadius, bool lit, double handleDegrees) {
    forgetLampsUnlessSized(lensRadius);
    // Each handle angle gets a picture of its own, kept until the radius changes. Map entries stay
    // where they are on insertion, so references to several looks of one radius can be held
    // together.
    auto [place, isNew] = m_lamps.try_emplace({lit, handleDegrees});
    if (isNew) {
        place->second = drawLamp(lensRadius, lit, handleDegrees);
        ++m_lampDrawings;
    }
    return place->second;
}

const OceanSprites::Sprite& OceanSprites::glow(double lensRadius) {
    forgetLampsUnlessSized(lensRadius);
    return m_glow;
}

OceanSprites::Sprite OceanSprites::drawLamp(double lensRadius, bool lit, double handleDegrees) const {
    const LampGeometry geometry = lampGeometry();
    const double scale = lensRadius / geometry.lensRadius;
    const QRectF extent = m_painter.lampRect(geometry.view, geometry.light);
    Sprite sprite;
    sprite.image = transparentImage(extent.size() * scale);
    // The foot's place within the extent is scaled like the drawing, while the margin stays in
    // whole image pixels.
    sprite.anchor = QPointF(kMargin, kMargin) + (geometry.foot - extent.topLeft()) * scale;
    QPainter painter(&sprite.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(kMargin, kMargin);
    painter.scale(scale, scale);
    painter.translate(-extent.topLeft());
    m_painter.paintHousing(painter, geometry.view, geometry.light);
    m_painter.paintLight(painter, geometry.view, geometry.light, lit);
    m_painter.paintShutterHandle(painter, geometry.view, geometry.light, handleDegrees);
    return sprite;
}

OceanSprites::Sprite OceanSprites::drawGlow(double lensRadius) const {
    const LampGeometry geometry = lampGeometry();
    const double scale = lensRadius / geometry.lensRadius;
    const QRectF lens = m_painter.lensRect(geometry.view, geometry.light);
    // The reach counts lens widths, not radii: a lens 100 wide with a reach of 3 gives an extent
    // 700 across.
    const double reach = lens.width() * m_glowReachInLenses;
    const QRectF extent = lens.adjusted(-reach, -reach, reach, reach);
    Sprite sprite;
    sprite.image = transparentImage(extent.size() * scale);
    // Anchored at the foot like the lamp's picture, so both fit together under the same painter
    // transform.
    sprite.anchor = QPointF(kMargin, kMargin) + (geometry.foot - extent.topLeft()) * scale;
    QPainter painter(&sprite.image);
    painter.translate(kMargin, kMargin);
    painter.scale(scale, scale);
    painter.translate(-extent.topLeft());
    m_painter.paintGlow(painter, geometry.view, geometry.light);
    return sprite;
}
