#pragma once

#include "scenes/SignalLampViewDefinition.h"

#include <QColor>
#include <QGradientStops>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QTransform>

// Measures, colours and shapes that the signal lamp's painting shares between the scene around
// the lamp and the lamp's own body, which is drawn in lens radii.
namespace signallamp {

inline constexpr double kHandleKnobRadius = 0.13;
// The streak is a flat ellipse across the lens.
inline constexpr double kStreakFlattening = 0.022;
// Room for the pens' half widths and the antialiased edge, in lens radii.
inline constexpr double kOutlineMargin = 0.08;

// Where, as a share of a radial gradient's radius, its alpha falls below one step in 255 for good:
// nothing beyond it is worth painting or repainting.
inline double visibleReach(const QGradientStops& stops) {
    for (qsizetype i = stops.size() - 1; i > 0; --i) {
        const double inner = stops[i - 1].second.alpha();
        const double outer = stops[i].second.alpha();
        if (outer >= 1.0)
            return stops[i].first;
        if (inner >= 1.0)
            return stops[i - 1].first +
                   (stops[i].first - stops[i - 1].first) * (inner - 1.0) / (inner - outer);
    }
    return stops.isEmpty() ? 0.0 : stops.first().first;
}

inline QColor withAlpha(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    return colour;
}

inline QColor mixed(const QColor& a, const QColor& b, double share) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * share),
                            float(a.greenF() + (b.greenF() - a.greenF()) * share),
                            float(a.blueF() + (b.blueF() - a.blueF()) * share),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * share));
}

inline QRectF circle(const QPointF& centre, double radius) {
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

// Shading across a painted cylinder lit from above: a bright band near the lit edge.
inline QGradientStops cylinderShading(const SignalLampViewDefinition& d) {
    return {{0.00, d.paintMid}, {0.10, d.paintLight}, {0.22, mixed(d.paintLight, d.paintMid, 0.5)},
            {0.55, d.paintMid}, {0.88, d.paintDark},  {1.00, mixed(d.paintDark, d.paintMid, 0.3)}};
}

// Qt's path operations flatten curves to a tolerance of half a path unit, and the lamp is drawn
// in lens radii; the operations run on paths blown up a thousandfold, then shrunk back.
enum class PathOperation { Unite, Subtract };
inline QPainterPath combined(const QPainterPath& a, const QPainterPath& b, PathOperation operation) {
    constexpr double magnification = 1000.0;
    const QTransform up = QTransform::fromScale(magnification, magnification);
    const QPainterPath bigA = up.map(a);
    const QPainterPath bigB = up.map(b);
    const QPainterPath result = operation == PathOperation::Unite ? bigA.united(bigB) : bigA.subtracted(bigB);
    return up.inverted().map(result);
}

inline QPainterPath disc(const QPointF& centre, double radius) {
    QPainterPath path;
    path.addEllipse(circle(centre, radius));
    return path;
}

} // namespace signallamp
