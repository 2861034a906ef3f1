#pragma once

#include "scenes/SignalLampViewDefinition.h"

#include <QGradientStops>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QPainter;

// Draws the signal-lamp background in layers: the scenery; the lamp's housing, which looks the
// same lit or dark; its light: the lens the size of the light's rectangle, with the shutter and
// the glass, dark or lit; the shutter handle at the angle it is turned to; and the glow of the lit
// lamp over all of it. The handle touches nothing drawn after the housing but the glow, so a view
// can redraw it alone in its own small area. The lamp is drawn in lens radii around the lens
// centre.
class SignalLampPainter {
public:
    explicit SignalLampPainter(const SignalLampViewDefinition& definition);

    QRectF lensRect(const QSizeF& view, const QSizeF& light) const;
    // All that the lit lamp changes: what a switch of the light repaints.
    QRectF glowRect(const QSizeF& view, const QSizeF& light) const;

    // Where the shutter handle can be at any angle, with its knob.
    QRectF handleRect(const QSizeF& view, const QSizeF& light) const;
    // All that the housing, the light and the handle at any angle cover; the glow is apart.
    QRectF lampRect(const QSizeF& view, const QSizeF& light) const;

    void paintScenery(QPainter& painter, const QSizeF& view) const;
    // The housing without the shutter handle.
    void paintHousing(QPainter& painter, const QSizeF& view, const QSizeF& light) const;
    // The lens and the shutter's slats; the glow is apart.
    void paintLight(QPainter& painter, const QSizeF& view, const QSizeF& light, bool lit) const;
    // The lever turned down from its rest by `degrees` (90: the shutter held open).
    void paintShutterHandle(QPainter& painter, const QSizeF& view, const QSizeF& light, double degrees) const;
    void paintGlow(QPainter& painter, const QSizeF& view, const QSizeF& light) const;
    // The whole lamp in its order: housing, light, handle, and the glow when lit.
    void paintLamp(QPainter& painter, const QSizeF& view, const QSizeF& light, bool lit,
                   double handleDegrees) const;

private:
    QPointF lensCentre(const QSizeF& view) const;
    // Lens radii to view pixels, and back.
    QRectF inView(const QRectF& lens, const QRectF& inUnits) const;
    double bulwarkTopInUnits(const QSizeF& view, const QRectF& lens) const;
    double pixelsPerUnit(const QSizeF& view) const;
    // Saves the painter and sets it to lens radii; false, saving nothing, for a lens too small
    // to draw.
    bool beginLampUnits(QPainter& painter, const QRectF& lens) const;

    void paintSky(QPainter& painter, const QSizeF& view) const;
    void paintStars(QPainter& painter, const QSizeF& view) const;
    void paintHeadland(QPainter& painter, const QSizeF& view) const;
    void paintSea(QPainter& painter, const QSizeF& view) const;
    void paintBulwark(QPainter& painter, const QSizeF& view) const;

    // In lens radii.
    QPointF drumCentreAt(double depth) const;
    double drumRadiusAt(double depth) const;
    QPainterPath drumOutline() const;
    QPainterPath visorShape() const;
    QPointF visorCentre() const { return {0, -0.20}; }
    double visorRadius() const { return d.bezelRadius + 0.03; }
    void paintPedestal(QPainter& painter, double bottom) const;
    QPainterPath cablePath(double bottom) const;
    void paintCable(QPainter& painter, double bottom) const;
    void paintYoke(QPainter& painter) const;
    void paintVentHood(QPainter& painter) const;
    void paintDrum(QPainter& painter) const;
    void paintHub(QPainter& painter) const;
    QPointF handlePivot() const;
    QPointF handleGrip(double degrees) const;
    void paintShutterHandle(QPainter& painter, double degrees) const;
    void paintBezel(QPainter& painter) const;
    void paintVisor(QPainter& painter) const;
    void paintLens(QPainter& painter, bool lit) const;
    void paintSlats(QPainter& painter, bool lit) const;
    void paintGlassReflection(QPainter& painter) const;

    // The glow's parts, and how far out, in lens radii, each is still visible.
    QGradientStops haloStops() const;
    QGradientStops bloomStops() const;
    QGradientStops streakStops() const;
    double haloReach() const;
    double bloomReach() const;
    double streakReach() const;
    // In view pixels, over what is drawn.
    void paintGlowAround(QPainter& painter, const QPointF& centre, double radius) const;

    const SignalLampViewDefinition& d;
    QPainterPath m_drum;
    QPainterPath m_drumSide; // where the side of the drum shows beside the front rim
    QPainterPath m_visor;
    QPainterPath m_sheen; // the reflection on the dark glass
};
