#include "scenes/SignalLampLooks.h"

#include "scenes/SignalLampPainter.h"

#include <QPainter>
#include <QRegion>
#include <cmath>

namespace {

QRectF inDevicePixels(const QRect& area, qreal ratio) {
    return {area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio};
}

void paintScenery(QPainter& painter, const QRegion& region, const QImage& scenery) {
    const qreal ratio = scenery.devicePixelRatio();
    for (const QRect& part : region)
        painter.drawImage(QRectF(part), scenery, inDevicePixels(part, ratio));
}

} // namespace

SignalLampLooks SignalLampLooks::draw(const SignalLampPainter& painter, const Order& order) {
    SignalLampLooks looks;
    looks.m_view = order.view;
    looks.m_light = order.light;
    for (const bool lit : {false, true}) {
        const bool wanted = lit ? order.lit : order.dark;
        const bool scalable = lit ? order.scalableLit : order.scalableDark;
        Look& look = lit ? looks.m_lit : looks.m_dark;
        if (wanted) {
            look = drawLook(painter, order, lit, scalable);
        } else if (scalable) {
            look = placeLook(painter, order, lit);
            if (!look.area.isEmpty())
                look.layer = drawLayer(painter, order, look.area, lit);
        }
    }
    return looks;
}

SignalLampLooks SignalLampLooks::drawOne(const SignalLampPainter& painter, Order order, bool lit) {
    order.dark = !lit;
    order.lit = lit;
    order.scalableDark = false;
    order.scalableLit = false;
    return draw(painter, order);
}

void SignalLampLooks::drawMissing(const SignalLampPainter& painter, const Order& order, bool lit) {
    if (!has(lit))
        (lit ? m_lit : m_dark) = drawLook(painter, order, lit, false);
}

void SignalLampLooks::adoptMissing(SignalLampLooks&& other) {
    if (other.m_view != m_view || other.m_light != m_light)
        return;
    for (const bool lit : {false, true}) {
        Look& here = lit ? m_lit : m_dark;
        Look& there = lit ? other.m_lit : other.m_dark;
        if (!here.drawn && there.drawn)
            here = std::move(there);
        else if (here.drawn && here.layer.isNull() && !there.layer.isNull())
            here.layer = std::move(there.layer);
    }
}

bool SignalLampLooks::isScalable(bool lit) const {
    const Look& shown = look(lit);
    return shown.drawn && (!shown.layer.isNull() || shown.area.isEmpty());
}

void SignalLampLooks::makeScalable(const SignalLampPainter& painter, bool lit) {
    if (!has(lit) || isScalable(lit))
        return;
    Look& scaled = lit ? m_lit : m_dark;
    Order order;
    order.view = m_view;
    order.light = m_light;
    order.handleDegrees = scaled.handleDegrees;
    scaled.layer = drawLayer(painter, order, scaled.area, lit);
}

SignalLampLooks::Look SignalLampLooks::placeLook(const SignalLampPainter& painter, const Order& order,
                                                 bool lit) {
    const QSizeF view(order.view);
    QRectF covered = painter.lampRect(view, order.light);
    if (lit && !covered.isEmpty())
        covered |= painter.glowRect(view, order.light);
    Look placed;
    placed.handleDegrees = order.handleDegrees;
    placed.area = covered.toAlignedRect().intersected(QRect(QPoint(0, 0), order.view));
    placed.lampArea = painter.lampRect(view, order.light).toAlignedRect().intersected(placed.area);
    return placed;
}

// The handle is drawn after the light and before the glow; what lies under it is kept aside
// first, so that a turn of the handle redraws its area alone.
SignalLampLooks::Look SignalLampLooks::drawLook(const SignalLampPainter& painter, const Order& order,
                                                bool lit, bool scalable) {
    const QSizeF view(order.view);
    Look drawn = placeLook(painter, order, lit);
    drawn.drawn = true;
    if (drawn.area.isEmpty())
        return drawn;
    const qreal ratio = order.scenery.devicePixelRatio();
    drawn.image =
        order.scenery.copy(inDevicePixels(drawn.area, ratio).toRect()).convertToFormat(kDrawingFormat);
    drawn.image.setDevicePixelRatio(ratio);
    QPainter canvas(&drawn.image);
    canvas.translate(-drawn.area.topLeft());
    painter.paintHousing(canvas, view, order.light);
    painter.paintLight(canvas, view, order.light, lit);
    drawn.handleArea = painter.handleRect(view, order.light).toAlignedRect().intersected(drawn.area);
    drawn.withoutHandle =
        drawn.image.copy(inDevicePixels(drawn.handleArea.translated(-drawn.area.topLeft()), ratio).toRect());
    drawn.withoutHandle.setDevicePixelRatio(ratio);
    painter.paintShutterHandle(canvas, view, order.light, order.handleDegrees);
    if (lit)
        painter.paintGlow(canvas, view, order.light);
    canvas.end();
    // Converted into a new picture, not in place: a picture converted in place keeps the paint
    // engine it had in its old format, and the next painter on it, turning the handle, would
    // write rows of the old length.
    drawn.image = drawn.image.convertToFormat(kKeptFormat);
    if (scalable)
        drawn.layer = drawLayer(painter, order, drawn.area, lit);
    return drawn;
}

// Over transparency the glow's screen blend leaves the glow's own colour and alpha; laid over the
// scenery it comes out a shade darker than screened, which passes for the frames it is shown.
QImage SignalLampLooks::drawLayer(const SignalLampPainter& painter, const Order& order, const QRect& area,
                                  bool lit) {
    constexpr double kLayerScale = 0.5;
    const QSize pixels(int(std::ceil(area.width() * kLayerScale)),
                       int(std::ceil(area.height() * kLayerScale)));
    QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter canvas(&layer);
    canvas.scale(kLayerScale, kLayerScale);
    canvas.translate(-area.topLeft());
    const QSizeF view(order.view);
    painter.paintLamp(canvas, view, order.light, lit, order.handleDegrees);
    return layer;
}

// Within the handle's area: what lay under the handle, the handle at its new angle, and the glow
// over them, which the glow's own drawing clips to that area. They are drawn on a copy of what
// lay under the handle, in the painter's own format, and the copy replaces the handle's area.
void SignalLampLooks::turnHandle(const SignalLampPainter& painter, bool lit, double degrees) {
    Look& turned = lit ? m_lit : m_dark;
    turned.handleDegrees = degrees;
    if (turned.image.isNull() || turned.handleArea.isEmpty())
        return;
    QImage handle = turned.withoutHandle.copy();
    {
        QPainter canvas(&handle);
        canvas.translate(-turned.handleArea.topLeft());
        canvas.setClipRect(turned.handleArea);
        painter.paintShutterHandle(canvas, QSizeF(m_view), m_light, degrees);
        if (lit)
            painter.paintGlow(canvas, QSizeF(m_view), m_light);
    }
    QPainter canvas(&turned.image);
    canvas.translate(-turned.area.topLeft());
    canvas.setCompositionMode(QPainter::CompositionMode_Source);
    canvas.drawImage(turned.handleArea.topLeft(), handle);
}

void SignalLampLooks::paint(QPainter& painter, const QRegion& region, bool lit, const QImage& scenery) const {
    const Look& shown = look(lit);
    paintScenery(painter, region - shown.area, scenery);
    const qreal ratio = shown.image.devicePixelRatio();
    for (const QRect& part : region& shown.area)
        painter.drawImage(QRectF(part), shown.image,
                          inDevicePixels(part.translated(-shown.area.topLeft()), ratio));
}

namespace {

QRectF scaledAbout(const QRect& area, const QPointF& centre, const QSizeF& scale) {
    const QPointF topLeft = centre + QPointF((area.left() - centre.x()) * scale.width(),
                                             (area.top() - centre.y()) * scale.height());
    return {topLeft, QSizeF(area.width() * scale.width(), area.height() * scale.height())};
}

} // namespace

QRect SignalLampLooks::scaledArea(bool lit, const QPointF& centre, const QSizeF& scale) const {
    return scaledAbout(area(lit), centre, scale).toAlignedRect().intersected(QRect(QPoint(0, 0), m_view));
}

// Smooth scaling costs several times a plain one: only the lamp gets it. The glow around it is
// smooth by itself and shows no steps when its pixels are simply repeated or skipped.
void SignalLampLooks::paintScaled(QPainter& painter, const QRegion& region, bool lit, const QImage& scenery,
                                  const QPointF& centre, const QSizeF& scale) const {
    const Look& shown = look(lit);
    paintScenery(painter, region, scenery);
    if (shown.layer.isNull())
        return;
    const QRectF target = scaledAbout(shown.area, centre, scale);
    const QRectF source(QPointF(0, 0), QSizeF(shown.layer.size()));
    const QRegion inTarget = region & target.toAlignedRect();
    const QRegion onLamp = inTarget & scaledAbout(shown.lampArea, centre, scale).toAlignedRect();
    painter.save();
    painter.setClipRegion(inTarget - onLamp);
    painter.drawImage(target, shown.layer, source);
    painter.setClipRegion(onLamp);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, shown.layer, source);
    painter.restore();
}
