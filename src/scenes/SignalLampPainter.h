#pragma once

#include "scenes/SignalLampViewDefinition.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QPainter;

// Draws the signal-lamp background in three layers: the scenery; the lamp's housing, which looks
// the same lit or dark; and its light: the lens the size of the light's rectangle, with the
// shutter and the glass, dark or lit, and the glow of the lit lamp. The lamp is drawn in lens
// radii around the lens centre.
class SignalLampPainter {
public:
    explicit SignalLampPainter(const SignalLampViewDefinition& definition);

    QRectF lensRect(const QSizeF& view, const QSizeF& light) const;
    // All that the lit lamp changes: what a switch of the light repaints.
    QRectF glowRect(const QSizeF& view, const QSizeF& light) const;

    void paintScenery(QPainter& painter, const QSizeF& view) const;
    void paintHousing(QPainter& painter, const QSizeF& view, const QSizeF& light) const;
    void paintLight(QPainter& painter, const QSizeF& view, const QSizeF& light, bool lit) const;

private:
    QPointF lensCentre(const QSizeF& view) const;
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
    void paintCable(QPainter& painter, double bottom) const;
    void paintYoke(QPainter& painter) const;
    void paintVentHood(QPainter& painter) const;
    void paintDrum(QPainter& painter) const;
    void paintHub(QPainter& painter) const;
    void paintShutterHandle(QPainter& painter) const;
    void paintBezel(QPainter& painter) const;
    void paintVisor(QPainter& painter) const;
    void paintLens(QPainter& painter, bool lit) const;
    void paintSlats(QPainter& painter, bool lit) const;
    void paintGlassReflection(QPainter& painter) const;

    // In view pixels, over what is drawn.
    void paintGlow(QPainter& painter, const QPointF& centre, double radius) const;

    const SignalLampViewDefinition& d;
    QPainterPath m_drum;
    QPainterPath m_drumSide; // where the side of the drum shows beside the front rim
    QPainterPath m_visor;
    QPainterPath m_sheen; // the reflection on the dark glass
};
