#include "scenes/drawings/DrawingPalette.h"
#include "scenes/drawings/DrawingShapes.h"
#include "scenes/drawings/SceneDrawings.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>

namespace drawings {
namespace {

// Each flashlight is drawn in a design box of its own, lens towards +x and turned a little
// towards the viewer, and then fitted into the area it is given.
struct Design {
    QRectF frame; // the extent of the drawing in its design units
    QRectF lens;
};

// A long torch: tail cap, knurled tube with its switch, the flare and a wide round head.
const Design torch{{1, 5, 208, 74}, {180, 14, 26, 56}};

// A boxy signal light with a pistol grip under it and a round lens in its front face.
const Design lantern{{7, 1, 166, 148}, {134, 22, 30, 60}};

const Design& designOf(int which) {
    return which == 2 ? lantern : torch;
}

QTransform fitted(const Design& design, const QRectF& area) {
    const QRectF& frame = design.frame;
    const double scale = std::min(area.width() / frame.width(), area.height() / frame.height());
    const double left = area.center().x() - frame.width() * scale / 2;
    const double top = area.center().y() - frame.height() * scale / 2;
    return QTransform::fromTranslate(left, top).scale(scale, scale).translate(-frame.left(), -frame.top());
}

QLinearGradient tubeShading(double top, double bottom, const QColor& light, const QColor& dark) {
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0.0, dark);
    g.setColorAt(0.18, light);
    g.setColorAt(0.45, light.darker(150));
    g.setColorAt(1.0, dark);
    return g;
}

void paintTorchBody(QPainter& p) {
    const QColor light = palette::torchBodyLight;
    const QColor dark = palette::torchBodyDark;
    p.setPen(QPen(dark, 0.8));
    // Tail cap and tube.
    p.setBrush(tubeShading(26, 58, light, dark));
    p.drawRoundedRect(QRectF(2, 26, 16, 32), 4, 4);
    p.setBrush(tubeShading(28, 56, light, dark));
    p.drawRect(QRectF(16, 28, 110, 28));
    // The knurled grip: fine dark rings over the tube.
    p.setPen(QPen(palette::torchGrip, 1.6));
    for (int ring = 0; ring < 15; ++ring) {
        const double x = 30 + ring * 4.5;
        p.drawLine(QPointF(x, 29), QPointF(x, 55));
    }
    // The switch on the top of the tube.
    p.setPen(QPen(dark, 0.8));
    p.setBrush(palette::torchGrip);
    p.drawRoundedRect(QRectF(102, 23, 14, 6), 2, 2);
    // The flare from tube to head, then the head itself.
    p.setBrush(tubeShading(10, 74, light, dark));
    p.drawPath(closedPolygon({{126, 28}, {158, 12}, {158, 72}, {126, 56}}));
    p.setBrush(tubeShading(8, 76, light, dark));
    p.drawRect(QRectF(156, 8, 24, 68));
    // The bezel ring round the lens, turned towards the viewer.
    p.setBrush(tubeShading(6, 78, palette::torchBezel, palette::torchBodyDark));
    p.drawEllipse(QRectF(172, 6, 36, 72));
}

void paintLanternBody(QPainter& p) {
    const QColor light = palette::lanternLight;
    const QColor dark = palette::lanternDark;
    p.setPen(QPen(dark.darker(160), 0.8));
    // The pistol grip, raked back under the body, and the trigger in its guard.
    p.setBrush(tubeShading(80, 150, light, dark));
    p.drawPath(closedPolygon({{44, 84}, {78, 84}, {62, 148}, {30, 148}, {26, 140}}));
    QPainterPath guard;
    guard.moveTo(98, 88);
    guard.cubicTo(98, 110, 84, 117, 71, 114);
    p.setPen(QPen(dark.darker(160), 2.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(guard);
    p.setPen(QPen(dark.darker(160), 0.8));
    p.setBrush(palette::torchGrip);
    p.drawPath(closedPolygon({{84, 88}, {90, 88}, {88, 96}, {84, 105}, {80, 103}, {83, 95}}));
    // The box: its long side in shade, the top lit, cooling ribs along the side.
    p.setBrush(tubeShading(8, 88, light, dark));
    p.drawRoundedRect(QRectF(8, 12, 126, 76), 7, 7);
    p.setPen(QPen(dark.darker(130), 2.0));
    for (int rib = 0; rib < 6; ++rib) {
        const double x = 24 + rib * 8;
        p.drawLine(QPointF(x, 26), QPointF(x, 74));
    }
    // A sighting vane on top and the name plate.
    p.setPen(QPen(dark.darker(160), 0.8));
    p.setBrush(dark);
    p.drawPath(closedPolygon({{92, 12}, {96, 2}, {112, 2}, {116, 12}}));
    p.setBrush(light.lighter(115));
    p.drawRect(QRectF(82, 40, 36, 16));
    // The front face, turned towards the viewer, holding the lens.
    p.setBrush(tubeShading(4, 96, palette::lanternFront.lighter(130), palette::lanternFront.darker(140)));
    p.drawPath(closedPolygon({{132, 12}, {172, 4}, {172, 92}, {132, 88}}));
}

void paintDarkLens(QPainter& p, const QRectF& lens) {
    QRadialGradient glass(lens.center(), lens.height() / 2);
    glass.setColorAt(0, palette::lensDarkCentre);
    glass.setColorAt(1, palette::lensDarkEdge);
    p.setPen(QPen(palette::lensDarkEdge, 1.0));
    p.setBrush(glass);
    p.drawEllipse(lens);
    // A faint reflection of the room on the glass.
    QColor sheen = Qt::white;
    sheen.setAlpha(40);
    p.setPen(Qt::NoPen);
    p.setBrush(sheen);
    p.drawEllipse(QRectF(lens.left() + lens.width() * 0.2, lens.top() + lens.height() * 0.12,
                         lens.width() * 0.3, lens.height() * 0.22));
}

void paintLitLens(QPainter& p, const QRectF& lens) {
    QRadialGradient glass(lens.center(), lens.height() / 2);
    glass.setColorAt(0, palette::lensLitCentre);
    glass.setColorAt(0.7, palette::lensLitCentre);
    glass.setColorAt(1, palette::lensLitEdge);
    p.setPen(Qt::NoPen);
    p.setBrush(glass);
    p.drawEllipse(lens);
}

// How far the glow of a lit lens reaches from the lens centre, in design units.
double glowReach(const Design& design) {
    return design.lens.height() * 1.6;
}

void paintGlow(QPainter& p, const QPointF& centre, double reach) {
    QRadialGradient glow(centre, reach);
    QColor inner = palette::glowInner;
    inner.setAlpha(230);
    QColor middle = palette::glowInner;
    middle.setAlpha(90);
    glow.setColorAt(0, inner);
    glow.setColorAt(0.35, middle);
    glow.setColorAt(1, Qt::transparent);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, reach, reach);
}

// The body and the glow do not change with each flash, and gradients over a large area are dear:
// both are painted once per size, in device pixels, and a frame only places them.
struct Sprites {
    int which = 0;
    QTransform placement;
    QRect bodyRect;
    QImage body;
    QRect glowRect;
    QImage glow;
};

// Each thread keeps its own: a view may draw its flashlight on a worker thread.
const Sprites& spritesFor(int which, const Design& design, const QTransform& toDevice) {
    thread_local Sprites cache;
    if (cache.which == which && cache.placement == toDevice && !cache.body.isNull()) {
        return cache;
    }
    cache.which = which;
    cache.placement = toDevice;
    cache.bodyRect = toDevice.mapRect(design.frame).toAlignedRect();
    cache.body = QImage(cache.bodyRect.size().expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
    cache.body.fill(Qt::transparent);
    {
        QPainter p(&cache.body);
        p.setRenderHint(QPainter::Antialiasing);
        p.setTransform(toDevice * QTransform::fromTranslate(-cache.bodyRect.left(), -cache.bodyRect.top()));
        if (which == 2) {
            paintLanternBody(p);
        } else {
            paintTorchBody(p);
        }
    }
    const double reach = glowReach(design);
    const QRectF glowArea(design.lens.center() - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
    cache.glowRect = toDevice.mapRect(glowArea).toAlignedRect();
    cache.glow = QImage(cache.glowRect.size().expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
    cache.glow.fill(Qt::transparent);
    {
        QPainter p(&cache.glow);
        p.setRenderHint(QPainter::Antialiasing);
        p.setTransform(toDevice * QTransform::fromTranslate(-cache.glowRect.left(), -cache.glowRect.top()));
        paintGlow(p, design.lens.center(), reach);
    }
    return cache;
}

// Under a rotating or perspective transform a sprite would blur: the flashlight is then drawn
// directly.
void paintDirectly(QPainter& painter, int which, const Design& design, bool lit) {
    if (which == 2) {
        paintLanternBody(painter);
    } else {
        paintTorchBody(painter);
    }
    if (lit) {
        paintLitLens(painter, design.lens);
        painter.setCompositionMode(QPainter::CompositionMode_Screen);
        paintGlow(painter, design.lens.center(), glowReach(design));
    } else {
        paintDarkLens(painter, design.lens);
    }
}

} // namespace

QRectF flashlightExtent(int which, const QRectF& area) {
    const Design& design = designOf(which);
    const double reach = glowReach(design);
    const QRectF glowArea(design.lens.center() - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
    return fitted(design, area).mapRect(design.frame | glowArea);
}

QRectF flashlightLens(int which, const QRectF& area) {
    const Design& design = designOf(which);
    return fitted(design, area).mapRect(design.lens);
}

void paintFlashlight(QPainter& painter, int which, const QRectF& area, bool lit) {
    const Design& design = designOf(which);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QTransform toDevice = fitted(design, area) * painter.worldTransform();
    if (toDevice.type() > QTransform::TxScale) {
        painter.setTransform(fitted(design, area), true);
        paintDirectly(painter, which, design, lit);
        painter.restore();
        return;
    }
    const Sprites& sprites = spritesFor(which, design, toDevice);
    painter.resetTransform();
    painter.drawImage(sprites.bodyRect.topLeft(), sprites.body);
    painter.setTransform(toDevice);
    if (lit) {
        paintLitLens(painter, design.lens);
        painter.resetTransform();
        // Light adds to what it falls on.
        painter.setCompositionMode(QPainter::CompositionMode_Plus);
        painter.drawImage(sprites.glowRect.topLeft(), sprites.glow);
    } else {
        paintDarkLens(painter, design.lens);
    }
    painter.restore();
}

} // namespace drawings
