/*
 * Paints a signal lamp and the evening seascape behind it with QPainter, and tells which
 * rectangles of the view the lamp, its handle and its glow can touch. The view size and the light
 * size give the lens rectangle in pixels; the lamp's parts are then drawn in lens units, with the
 * origin at the lens centre and 1 at its rim, while the glow is drawn in view pixels. Housing,
 * light, handle and glow are separate steps that belong in that order, later ones covering or
 * brightening earlier ones. The measuring methods repeat the drawing's proportions, so the two
 * have to change together. Outlines needing path operations are computed once in the constructor
 * and reused.
 */
#include "scenes/SignalLampPainter.h"

#include "scenes/drawings/DrawingShapes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using drawings::Scatter;

// In lens radii. It both draws the knob and widens handleRect, so a bigger knob stays within the
// area that is repainted.
constexpr double kHandleKnobRadius = 0.13;
// The streak is a flat ellipse across the lens.
constexpr double kStreakFlattening = 0.022;
// Room for the pens' half widths and the antialiased edge, in lens radii.
constexpr double kOutlineMargin = 0.08;

// Where, as a share of a radial gradient's radius, its alpha falls below one step in 255 for good:
// nothing beyond it is worth painting or repainting.
double visibleReach(const QGradientStops& stops) {
    // Walks inwards from the outermost stop, so the first segment that still has visible alpha
    // decides the reach.
    for (qsizetype i = stops.size() - 1; i > 0; --i) {
        const double inner = stops[i - 1].second.alpha();
        const double outer = stops[i].second.alpha();
        if (outer >= 1.0)
            return stops[i].first;
        // The alpha crosses 1 inside this segment, and linear interpolation finds where. The halo
        // ends with alpha 12 at 0.4 and 0 at 1.0, which gives 0.4 + 0.6 * 11 / 12 = 0.95. The
        // divisor cannot be zero, as inner is at least 1 and outer is below it.
        if (inner >= 1.0)
            return stops[i - 1].first +
                   (stops[i].first - stops[i - 1].first) * (inner - 1.0) / (inner - outer);
    }
    // Reached with no stops, with a single one, or when the alpha is below 1 at every stop.
    return stops.isEmpty() ? 0.0 : stops.first().first;
}

// Replaces the colour's own alpha rather than scaling it, so a translucent colour from the
// definition loses its translucency here.
QColor withAlpha(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    return colour;
}

// Linear in each channel, alpha included: share 0 gives a, share 1 gives b, and 0.25 gives three
// parts of a to one of b.
QColor mixed(const QColor& a, const QColor& b, double share) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * share),
                            float(a.greenF() + (b.greenF() - a.greenF()) * share),
                            float(a.blueF() + (b.blueF() - a.blueF()) * share),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * share));
}

// The bounding square Qt's ellipse calls expect. Under a painter scaled differently in x and y the
// circle comes out as an ellipse, which is how the lamp follows a light that is not round.
QRectF circle(const QPointF& centre, double radius) {
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

// Shading across a painted cylinder lit from above: a bright band near the lit edge.
QGradientStops cylinderShading(const SignalLampViewDefinition& d) {
    // The positions run from the top of the drum at 0 to its bottom at 1. The last stop brightens
    // again a little, so the lower edge does not end in the darkest tone.
    return {{0.00, d.paintMid}, {0.10, d.paintLight}, {0.22, mixed(d.paintLight, d.paintMid, 0.5)},
            {0.55, d.paintMid}, {0.88, d.paintDark},  {1.00, mixed(d.paintDark, d.paintMid, 0.3)}};
}

// Qt's path operations flatten curves to a tolerance of half a path unit, and the lamp is drawn
// in lens radii; the operations run on paths blown up a thousandfold, then shrunk back.
enum class PathOperation { Unite, Subtract };
// At a thousandfold size a tolerance of half a unit becomes 0.0005 lens radii; without the scaling
// it would be half the lens radius and the circles would turn into coarse polygons. Operands and
// result are in lens radii.
QPainterPath combined(const QPainterPath& a, const QPainterPath& b, PathOperation operation) {
    constexpr double magnification = 1000.0;
    const QTransform up = QTransform::fromScale(magnification, magnification);
    const QPainterPath bigA = up.map(a);
    const QPainterPath bigB = up.map(b);
    const QPainterPath result = operation == PathOperation::Unite ? bigA.united(bigB) : bigA.subtracted(bigB);
    return up.inverted().map(result);
}

QPainterPath disc(const QPointF& centre, double radius) {
    QPainterPath path;
    path.addEllipse(circle(centre, radius));
    return path;
}

} // namespace

// The shapes that take path operations depend on the proportions alone: they are made once.
SignalLampPainter::SignalLampPainter(const SignalLampViewDefinition& definition)
    : d(definition)
    , m_drum(drumOutline())
    , m_drumSide(combined(m_drum, disc(drumCentreAt(0), drumRadiusAt(0)), PathOperation::Subtract))
    , m_visor(visorShape())
    , m_sheen(combined(disc({0, 0}, 0.96), disc({0.16, 0.20}, 0.96), PathOperation::Subtract)) {}

// The definition gives the centre as shares of the view's width and height, so the lamp keeps its
// relative place when the view is resized.
QPointF SignalLampPainter::lensCentre(const QSizeF& view) const {
    return {view.width() * d.lensCentre.x(), view.height() * d.lensCentre.y()};
}

// The smaller scale wins, so the wanted number of units fits both ways. With 9 units to the height
// and 20 to the width, a view of 1600 by 900 allows 100 pixels by height but 80 by width, and 80
// is used.
double SignalLampPainter::pixelsPerUnit(const QSizeF& view) const {
    return std::min(view.height() / d.unitsPerViewHeight, view.width() / d.unitsPerViewWidth);
}

// The basis of the lamp's drawing and measuring. The light size is in units, and its width and
// height scale separately, so the lens may be an ellipse. Negative sizes become zero, which the
// painting methods then treat as too small to draw.
QRectF SignalLampPainter::lensRect(const QSizeF& view, const QSizeF& light) const {
    const double scale = pixelsPerUnit(view);
    const QSizeF lens(std::max(0.0, light.width() * scale), std::max(0.0, light.height() * scale));
    const QPointF centre = lensCentre(view);
    return {centre.x() - lens.width() / 2, centre.y() - lens.height() / 2, lens.width(), lens.height()};
}

// Bounds what paintGlowAround touches, so the radius and the reaches must be derived as they are
// there. The white core is not measured: it ends at 0.95 lens radii, and the halo or the bloom has
// to reach at least that far.
QRectF SignalLampPainter::glowRect(const QSizeF& view, const QSizeF& light) const {
    const QRectF lens = lensRect(view, light);
    const double radius = std::max(lens.width(), lens.height()) / 2;
    const double across = radius * std::max({haloReach(), bloomReach(), streakReach()});
    // The streak is long but flat, so it counts upwards and downwards with its flattened height
    // alone; otherwise the rectangle would be as tall as the streak is long.
    const double upAndDown =
        radius * std::max({haloReach(), bloomReach(), streakReach() * kStreakFlattening});
    // Two pixels on every side leave room for antialiased edges, and the part outside the view is
    // cut away.
    return QRectF(lens.center() - QPointF(across, upAndDown), QSizeF(2 * across, 2 * upAndDown))
        .adjusted(-2, -2, 2, 2)
        .intersected(QRectF(QPointF(0, 0), view));
}

// ---- The scenery ----

void SignalLampPainter::paintScenery(QPainter& painter, const QSizeF& view) const {
    // Painted from far to near, since the layers hide each other's loose ends: the sea covers the
    // sun's glow below the horizon, and the bulwark covers ripples that hang over its top edge.
    // The restore also undoes the pens and brushes the steps leave set.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintSky(painter, view);
    paintStars(painter, view);
    paintHeadland(painter, view);
    paintSea(painter, view);
    paintBulwark(painter, view);
    painter.restore();
}

// The fill ends at the horizon, where paintSea takes over. The gradient spans the same height, so
// its last stop is the colour right at the horizon.
void SignalLampPainter::paintSky(QPainter& painter, const QSizeF& view) const {
    const double horizon = view.height() * d.horizon;
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setStops(d.sky);
    painter.fillRect(QRectF(0, 0, view.width(), horizon), sky);

    // The sun has just set: its glow spreads along the horizon.
    const QPointF sun(view.width() * d.sunAtHorizon.x(), view.height() * d.sunAtHorizon.y());
    // The spread follows the width alone. In a view 1920 pixels wide it is 1056 pixels sideways
    // and, after the flattening by 0.45, about 475 up and down.
    const double spread = view.width() * 0.55;
    QRadialGradient glow(sun, spread);
    // The alphas are shares of the glow's own alpha in whole numbers: 200 falls to 100 at a
    // quarter of the radius and to 25 at 0.6. The rim is fully transparent, so the ellipse shows
    // no edge.
    glow.setStops({{0.0, d.sunGlow},
                   {0.25, withAlpha(d.sunGlow, d.sunGlow.alpha() / 2)},
                   {0.6, withAlpha(d.sunGlow, d.sunGlow.alpha() / 8)},
                   {1.0, withAlpha(d.sunGlow, 0)}});
    painter.save();
    // Moving to the sun, scaling and moving back flattens the glow about the sun itself; scaling
    // alone would also shift it towards the top of the view. The brush is transformed along with
    // the ellipse, so the fading stays in step with the shape.
    painter.translate(sun);
    painter.scale(1.0, 0.45);
    painter.translate(-sun);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(circle(sun, spread));
    painter.restore();
}

void SignalLampPainter::paintStars(QPainter& painter, const QSizeF& view) const {
    // Started anew from a fixed number on each call, with no state kept between paintings. The
    // draws are taken in a fixed sequence per star, so an added or removed draw changes the stars
    // after it too.
    Scatter scatter(0x5eed1u);
    const double band = view.height() * d.horizon * 0.62;
    // Star sizes are given for a view 1080 pixels high and scale with the height.
    const double unit = view.height() / 1080.0;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < d.starCount; ++i) {
        const double x = scatter.next() * view.width();
        const double depth = scatter.next();
        // Squaring crowds the stars towards the top: a draw of 0.5 lands at a quarter of the band,
        // not at its middle.
        const double y = band * depth * depth;
        const double brightness = 0.35 + 0.65 * scatter.next();
        const double radius = (0.6 + 1.1 * scatter.next() * scatter.next()) * unit;
        // Stars fade to nothing at the lower end of the band, so it has no visible border. A star
        // a quarter of the way down with brightness 0.675 gets 220 * 0.675 * 0.75, cut to 111.
        const int alpha = int(220 * brightness * (1.0 - y / band));
        painter.setBrush(withAlpha(d.star, alpha));
        painter.drawEllipse(circle({x, y}, radius));
    }
}

void SignalLampPainter::paintHeadland(QPainter& painter, const QSizeF& view) const {
    const double w = view.width();
    const double h = view.height();
    const double horizon = h * d.horizon;
    QPainterPath land;
    // The outline starts and ends on the horizon and runs to 1.01 of the width, so the closing
    // edge at the right lies outside the view. Heights are shares of the view's height and widths
    // of its width, so the shape stretches with the view.
    land.moveTo(w * 0.70, horizon);
    land.cubicTo(w * 0.76, horizon - h * 0.012, w * 0.80, horizon - h * 0.030, w * 0.86, horizon - h * 0.034);
    land.cubicTo(w * 0.91, horizon - h * 0.038, w * 0.93, horizon - h * 0.056, w * 0.97, horizon - h * 0.058);
    land.cubicTo(w * 0.99, horizon - h * 0.059, w * 1.00, horizon - h * 0.054, w * 1.01, horizon - h * 0.052);
    land.lineTo(w * 1.01, horizon);
    land.closeSubpath();
    QLinearGradient shade(0, horizon - h * 0.06, 0, horizon);
    shade.setColorAt(0, d.headland);
    // The foot takes on a quarter of the sky's lowest colour, which makes it look hazy. This reads
    // the last sky stop, so the definition must have at least one.
    shade.setColorAt(1, mixed(d.headland, d.sky.last().second, 0.25));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawPath(land);
}

void SignalLampPainter::paintSea(QPainter& painter, const QSizeF& view) const {
    const double horizon = view.height() * d.horizon;
    // Ripples are spread down to the bulwark's top alone, though the water is filled to the bottom
    // of the view; what lies beneath the bulwark is painted over.
    const double bottom = view.height() * d.bulwarkTop;
    QLinearGradient sea(0, horizon, 0, view.height());
    sea.setStops(d.sea);
    painter.fillRect(QRectF(0, horizon, view.width(), view.height() - horizon), sea);

    // Ripples: short strokes that widen and thin out towards the viewer; under the afterglow
    // they catch its light.
    Scatter scatter(0xc0a57u);
    const double unit = view.height() / 1080.0;
    const double sunX = view.width() * d.sunAtHorizon.x();
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 420; ++i) {
        const double nearness = scatter.next();
        // Squaring packs the ripples towards the horizon, as distance would. The added unit keeps
        // a ripple from starting on the horizon line itself.
        const double y = horizon + (bottom - horizon) * nearness * nearness + unit;
        const double x = scatter.next() * view.width();
        const double length = (6 + 60 * nearness) * unit * (0.5 + scatter.next());
        const double thickness = (0.8 + 1.6 * nearness) * unit;
        // Measured in widths of the light's path, which broadens from 0.06 of the view at the
        // horizon to 0.18 near the bulwark.
        const double fromSun = std::abs(x - sunX) / (view.width() * (0.06 + 0.12 * nearness));
        const double inPath = std::exp(-fromSun * fromSun);
        // A ripple one path width from the sun has inPath of about 0.37; at nearness 0.5 its alpha
        // is (18 + 55) * 0.725, about 53. Far from the path the 18 alone remains, so the rest of
        // the sea is still faintly rippled.
        const int alpha = int((18 + 150 * inPath) * (1.0 - 0.55 * nearness));
        // The colour slides from lightened sea to sun path by the same share as the alpha. It
        // reads the first sea stop, so the definition needs at least one.
        painter.setBrush(withAlpha(mixed(d.sea.first().second.lighter(150), d.sunPath, inPath), alpha));
        painter.drawRoundedRect(QRectF(x - length / 2, y, length, thickness), thickness / 2, thickness / 2);
    }
}

// The plating and its seams come first, because the capping rail and its shadow are laid over
// their upper ends.
void SignalLampPainter::paintBulwark(QPainter& painter, const QSizeF& view) const {
    const double w = view.width();
    const double h = view.height();
    const double top = h * d.bulwarkTop;
    QLinearGradient plate(0, top, 0, h);
    plate.setStops(d.bulwark);
    painter.fillRect(QRectF(0, top, w, h - top), plate);

    // Stiffeners behind the plating show as faint seams with a lit edge.
    const double spacing = h * d.bulwarkFrameSpacing;
    const double unit = h / 1080.0;
    // The spacing follows the view's height, so a wider view shows more seams rather than wider
    // plates. It must be above zero, or the loop would not end; the first seam stands at 0.4 of a
    // spacing from the left edge.
    for (int seam = 0; spacing * (0.4 + seam) < w; ++seam) {
        const double x = spacing * (0.4 + seam);
        painter.fillRect(QRectF(x, top, 2 * unit, h - top), d.bulwarkSeam);
        painter.fillRect(QRectF(x + 2 * unit, top, 1.5 * unit, h - top), withAlpha(d.bulwarkCapLight, 26));
    }
    painter.fillRect(QRectF(0, top + (h - top) * 0.58, w, 2 * unit), d.bulwarkSeam);

    // The rounded capping rail along the top.
    const double rail = h * 0.030;
    QLinearGradient cap(0, top - rail * 0.35, 0, top + rail * 0.65);
    cap.setColorAt(0.0, d.bulwarkCapDark);
    cap.setColorAt(0.22, d.bulwarkCapLight);
    cap.setColorAt(0.5, mixed(d.bulwarkCapLight, d.bulwarkCapDark, 0.55));
    cap.setColorAt(1.0, d.bulwarkCapDark);
    painter.setPen(Qt::NoPen);
    painter.setBrush(cap);
    // The rail sits 35% above the bulwark's top and 65% below: at 1080 pixels of height it is 32.4
    // thick, with about 11 above. It runs past the view by its own thickness on both sides, which
    // keeps the rounded ends out of sight.
    painter.drawRoundedRect(QRectF(-rail, top - rail * 0.35, w + 2 * rail, rail), rail / 2, rail / 2);
    QLinearGradient shadow(0, top + rail * 0.65, 0, top + rail * 1.6);
    shadow.setColorAt(0, QColor(0, 0, 0, 110));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    // The shadow has faded out at 0.95 of a rail below its start, before the filled rectangle
    // ends, so no lower edge shows.
    painter.fillRect(QRectF(0, top + rail * 0.65, w, rail), shadow);
}

// ---- The lamp ----

bool SignalLampPainter::beginLampUnits(QPainter& painter, const QRectF& lens) const {
    // Below one pixel either way nothing is drawn and nothing is saved. When this returns true the
    // painter has been saved, and the caller must restore it once.
    if (lens.width() < 1.0 || lens.height() < 1.0)
        return false;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(lens.center());
    // One unit is half the lens, separately in x and y, with y pointing down: a lens of 200 by 100
    // pixels has units of 100 and 50. Pen widths are in these units as well and grow with the
    // lens.
    painter.scale(lens.width() / 2, lens.height() / 2);
    return true;
}

// Parts go from back to front. The drum has to follow the yoke, the cable and the hood, whose
// inner ends it hides; the hub follows the drum because it sits on the near arm, and the visor
// comes last, over the bezel.
void SignalLampPainter::paintHousing(QPainter& painter, const QSizeF& view, const QSizeF& light) const {
    const QRectF lens = lensRect(view, light);
    if (!beginLampUnits(painter, lens))
        return;
    const double bulwarkTop = bulwarkTopInUnits(view, lens);
    paintPedestal(painter, bulwarkTop);
    paintYoke(painter);
    paintCable(painter, bulwarkTop);
    paintVentHood(painter);
    paintDrum(painter);
    paintHub(painter);
    paintBezel(painter);
    paintVisor(painter);
    painter.restore();
}

// Goes over the housing, filling the hole in the bezel. The reflection is left out when lit, so
// the dark glass alone carries the sheen.
void SignalLampPainter::paintLight(QPainter& painter, const QSizeF& view, const QSizeF& light,
                                   bool lit) const {
    const QRectF lens = lensRect(view, light);
    if (!beginLampUnits(painter, lens))
        return;
    paintLens(painter, lit);
    paintSlats(painter, lit);
    if (!lit)
        paintGlassReflection(painter);
    painter.restore();
}

// Kept apart from the housing so the handle can be redrawn at another angle over a picture that
// lacks it, within handleRect.
void SignalLampPainter::paintShutterHandle(QPainter& painter, const QSizeF& view, const QSizeF& light,
                                           double degrees) const {
    if (!beginLampUnits(painter, lensRect(view, light)))
        return;
    paintShutterHandle(painter, degrees);
    painter.restore();
}

void SignalLampPainter::paintGlow(QPainter& painter, const QSizeF& view, const QSizeF& light) const {
    const QRectF lens = lensRect(view, light);
    // The glow works in view pixels and does not pass through beginLampUnits, so it repeats the
    // same size limit: a lamp too small to draw does not glow either.
    if (lens.width() < 1.0 || lens.height() < 1.0)
        return;
    // The glow stays round even for an oval lens and takes its size from the longer side, as
    // glowRect assumes.
    paintGlowAround(painter, lens.center(), std::max(lens.width(), lens.height()) / 2);
}

// The glow has to come last, as it brightens what is already there, the handle included.
void SignalLampPainter::paintLamp(QPainter& painter, const QSizeF& view, const QSizeF& light, bool lit,
                                  double handleDegrees) const {
    paintHousing(painter, view, light);
    paintLight(painter, view, light, lit);
    paintShutterHandle(painter, view, light, handleDegrees);
    if (lit)
        paintGlow(painter, view, light);
}

// The same mapping beginLampUnits sets on the painter, applied to a rectangle. For a lens of 200
// by 100 centred at (500, 400), a left of -1 and a top of -2 become 400 and 300.
QRectF SignalLampPainter::inView(const QRectF& lens, const QRectF& inUnits) const {
    const double sx = lens.width() / 2;
    const double sy = lens.height() / 2;
    return {lens.center().x() + inUnits.left() * sx, lens.center().y() + inUnits.top() * sy,
            inUnits.width() * sx, inUnits.height() * sy};
}

// Negative when the bulwark's top lies above the lens centre. It divides by the lens height, so
// callers check the lens size first. A top 300 pixels below the centre of a lens 200 high is at 3.
double SignalLampPainter::bulwarkTopInUnits(const QSizeF& view, const QRectF& lens) const {
    return (view.height() * d.bulwarkTop - lens.center().y()) / (lens.height() / 2);
}

QRectF SignalLampPainter::handleRect(const QSizeF& view, const QSizeF& light) const {
    const QRectF lens = lensRect(view, light);
    const QPointF pivot = handlePivot();
    const QPointF lever = handleGrip(0) - pivot;
    // The lever is about 0.625 long, so the reach is 0.625 + 0.13 + 0.05, about 0.805. A full
    // circle about the pivot holds the handle at any angle, so the area need not follow the handle
    // as it turns.
    const double reach = std::hypot(lever.x(), lever.y()) + kHandleKnobRadius + 0.05;
    return inView(lens, circle(pivot, reach)).adjusted(-2, -2, 2, 2).intersected(QRectF(QPointF(0, 0), view));
}

// Covers the housing, the lens and the handle at any angle, but not the glow. It is empty for a
// lens too small to be drawn.
QRectF SignalLampPainter::lampRect(const QSizeF& view, const QSizeF& light) const {
    const QRectF lens = lensRect(view, light);
    if (lens.width() < 1.0 || lens.height() < 1.0)
        return {};
    const double bottom = std::max(bulwarkTopInUnits(view, lens), d.yokeBase);
    const QPointF middle = drumCentreAt(0.5);
    // The same distance at which paintYoke sets its arms and paintHub its hub; a change to one of
    // the three must be made in the others.
    const double yokeReach = drumRadiusAt(0.5) + d.yokeArmWidth * 0.7;
    const double flangeReach = std::max(d.flangeWidth, d.pedestalWidth * 1.5) / 2;
    const QPointF hood = drumCentreAt(0.55);
    // The hood rises 0.30 above the drum and its cap another 0.05. The 0.48 used sideways is
    // likewise the hood's half width of 0.42 plus the cap's overhang of 0.06.
    const double hoodTop = hood.y() - drumRadiusAt(0.55) - 0.35;
    const double left =
        std::min({middle.x() - yokeReach - d.yokeArmWidth / 2, middle.x() - flangeReach, hood.x() - 0.48});
    const double right = std::max({middle.x() + yokeReach + std::max(d.yokeArmWidth / 2, d.hubRadius),
                                   middle.x() + flangeReach, hood.x() + 0.48});
    // The collar under the turntable hangs below the yoke even where the bulwark is higher.
    const double lowest = std::max(bottom, d.yokeBase + 0.38);
    // Control point rectangles may be larger than the curves but enclose them, and are cheaper to
    // get than exact bounds.
    QRectF units = QRectF(QPointF(left, hoodTop), QPointF(right, lowest)) | m_drum.controlPointRect() |
                   m_visor.controlPointRect() | cablePath(bottom).controlPointRect();
    // Widened in lens units for the pens, then by two pixels for antialiasing: the first grows
    // with the lamp, the second does not.
    units = units.adjusted(-kOutlineMargin, -kOutlineMargin, kOutlineMargin, kOutlineMargin);
    return (inView(lens, units).adjusted(-2, -2, 2, 2) | handleRect(view, light))
        .intersected(QRectF(QPointF(0, 0), view));
}

// Depth runs along the drum's axis from 0 at the front rim to 1 at the back. Parts attached to the
// drum take their place from this and drumRadiusAt, so they move along when the drum's proportions
// change.
QPointF SignalLampPainter::drumCentreAt(double depth) const {
    return d.drumBackOffset * depth;
}

// Linear between the rims: with a back scale of 0.9 the radius at depth 0.5 is 0.95 of the
// bezel's.
double SignalLampPainter::drumRadiusAt(double depth) const {
    return d.bezelRadius * (1.0 + (d.drumBackScale - 1.0) * depth);
}

// The drum seen from the front and a little from the side: its front rim, its back rim and
// the two lines that touch both.
QPainterPath SignalLampPainter::drumOutline() const {
    // The back rim must be offset from the front one, since the axis is divided by its length.
    const QPointF front = drumCentreAt(0);
    const QPointF back = drumCentreAt(1);
    const double frontRadius = drumRadiusAt(0);
    const double backRadius = drumRadiusAt(1);
    const QPointF axis = back - front;
    const double length = std::hypot(axis.x(), axis.y());
    const QPointF along = axis / length;
    const QPointF across(-along.y(), along.x());
    // A line touching both circles meets them at radii of the same direction, whose cosine to the
    // axis is the difference of the radii over the distance. Radii of 1.2 and 1.0 at a distance of
    // 0.5 give 0.4, and a sine of about 0.917. The clamp keeps the root real when one circle lies
    // inside the other.
    const double cosine = (frontRadius - backRadius) / length;
    const double sine = std::sqrt(std::max(0.0, 1.0 - cosine * cosine));
    const QPointF upper = along * cosine - across * sine;
    const QPointF lower = along * cosine + across * sine;
    QPainterPath side;
    side.moveTo(front + upper * frontRadius);
    side.lineTo(back + upper * backRadius);
    side.lineTo(back + lower * backRadius);
    side.lineTo(front + lower * frontRadius);
    side.closeSubpath();
    // The four-sided piece between the touching points fills the gaps the two discs leave, so the
    // union is one closed silhouette.
    const QPainterPath rims =
        combined(disc(front, frontRadius), disc(back, backRadius), PathOperation::Unite);
    return combined(rims, side, PathOperation::Unite);
}

void SignalLampPainter::paintPedestal(QPainter& painter, double bottom) const {
    const double x = drumCentreAt(0.5).x();
    const double top = d.yokeBase;
    // With the bulwark at or above the yoke's base there is no room for a column, and the collar
    // and flange are left out with it.
    if (bottom <= top)
        return;
    const double half = d.pedestalWidth / 2;
    QLinearGradient column(x - half, 0, x + half, 0);
    column.setStops({{0.0, d.paintDark}, {0.25, d.paintLight}, {0.45, d.paintMid}, {1.0, d.paintDark}});
    painter.setPen(Qt::NoPen);
    painter.setBrush(column);
    painter.drawRect(QRectF(x - half, top, 2 * half, bottom - top));

    // A collar under the turntable, and the flange bolted to the rail.
    QLinearGradient wide(x - d.flangeWidth / 2, 0, x + d.flangeWidth / 2, 0);
    // The column's stops stretched over the flange's width, so the light falls from the same side
    // on the narrow and the wide parts.
    wide.setStops(column.stops());
    painter.setBrush(wide);
    const double collar = half * 1.5;
    painter.drawRoundedRect(QRectF(x - collar, top + 0.16, 2 * collar, 0.22), 0.05, 0.05);
    painter.drawRoundedRect(
        QRectF(x - d.flangeWidth / 2, bottom - d.flangeHeight, d.flangeWidth, d.flangeHeight), 0.04, 0.04);
    painter.setBrush(d.bolt);
    for (double bolt : {-0.38, -0.14, 0.14, 0.38})
        painter.drawEllipse(circle({x + bolt * d.flangeWidth, bottom - d.flangeHeight * 0.5}, 0.035));
    // Laid over flange and bolts alike: a light upper edge and a darker foot, on top of the
    // sideways shading already there.
    QLinearGradient shade(0, bottom - d.flangeHeight, 0, bottom);
    shade.setColorAt(0, QColor(255, 255, 255, 40));
    shade.setColorAt(0.3, QColor(255, 255, 255, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 90));
    painter.setBrush(shade);
    painter.drawRoundedRect(
        QRectF(x - d.flangeWidth / 2, bottom - d.flangeHeight, d.flangeWidth, d.flangeHeight), 0.04, 0.04);
}

// A U-shaped fork holding the drum at its middle: the far arm shows below the drum, the near
// arm on the drum's visible side.
void SignalLampPainter::paintYoke(QPainter& painter) const {
    const QPointF middle = drumCentreAt(0.5);
    const double reach = drumRadiusAt(0.5) + d.yokeArmWidth * 0.7;
    const double farX = middle.x() - reach;
    const double nearX = middle.x() + reach;
    const double arm = d.yokeArmWidth;
    QPainterPath fork;
    // One closed outline: down the far arm's outer side, along the bottom, up the near arm, then
    // back along the inner side. The outer corners curve to half an arm below the base and the
    // inner ones to half an arm above, so the bar keeps the arms' thickness.
    fork.moveTo(farX - arm / 2, middle.y());
    fork.lineTo(farX - arm / 2, d.yokeBase - 0.35);
    fork.quadTo(farX - arm / 2, d.yokeBase + arm / 2, farX + 0.35, d.yokeBase + arm / 2);
    fork.lineTo(nearX - 0.35, d.yokeBase + arm / 2);
    fork.quadTo(nearX + arm / 2, d.yokeBase + arm / 2, nearX + arm / 2, d.yokeBase - 0.35);
    fork.lineTo(nearX + arm / 2, middle.y());
    fork.lineTo(nearX - arm / 2, middle.y());
    fork.lineTo(nearX - arm / 2, d.yokeBase - 0.35);
    fork.quadTo(nearX - arm / 2, d.yokeBase - arm / 2, nearX - 0.35, d.yokeBase - arm / 2);
    fork.lineTo(farX + 0.35, d.yokeBase - arm / 2);
    fork.quadTo(farX + arm / 2, d.yokeBase - arm / 2, farX + arm / 2, d.yokeBase - 0.35);
    fork.lineTo(farX + arm / 2, middle.y());
    fork.closeSubpath();
    // This gradient models the bottom bar. Above its start it stays at the light colour, so the
    // arms would look flat; the near one is therefore shaded again below.
    QLinearGradient shade(0, d.yokeBase - arm, 0, d.yokeBase + arm);
    shade.setColorAt(0.0, d.paintLight);
    shade.setColorAt(0.5, d.paintMid);
    shade.setColorAt(1.0, d.paintDark);
    painter.setPen(QPen(withAlpha(d.paintDark, 200), 0.02));
    painter.setBrush(shade);
    painter.drawPath(fork);
    QLinearGradient arms(nearX - arm / 2, 0, nearX + arm / 2, 0);
    arms.setColorAt(0.0, d.paintLight);
    arms.setColorAt(0.4, d.paintMid);
    arms.setColorAt(1.0, d.paintDark);
    painter.setPen(Qt::NoPen);
    painter.setBrush(arms);
    // Inset by 0.01, half the outline's pen, so the inner half of the outline stays visible. It
    // stops at 0.36 above the base, just before the corner begins to curve at 0.35.
    painter.drawRect(QRectF(nearX - arm / 2 + 0.01, middle.y(), arm - 0.02, d.yokeBase - 0.36 - middle.y()));
}

// The power cable from the back of the drum down into the pedestal's flange.
QPainterPath SignalLampPainter::cablePath(double bottom) const {
    // Used for both drawing and measuring, so lampRect follows the cable's actual course. The
    // start lies about 0.95 of a radius from the drum's centre at that depth, just inside the rim,
    // where the drum painted later covers it.
    const QPointF back = drumCentreAt(0.92);
    const double radius = drumRadiusAt(0.92);
    const QPointF from(back.x() + radius * 0.55, back.y() + radius * 0.78);
    const QPointF to(drumCentreAt(0.5).x() + d.flangeWidth * 0.36, bottom - d.flangeHeight);
    QPainterPath cable;
    cable.moveTo(from);
    cable.cubicTo(from + QPointF(0.5, 0.7), to + QPointF(0.5, -0.9), to);
    return cable;
}

void SignalLampPainter::paintCable(QPainter& painter, double bottom) const {
    const QPainterPath cable = cablePath(bottom);
    // Without this the brush left by the previous part would fill the area between the curve and
    // the straight line joining its ends.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(d.cable, 0.10, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(cable);
    painter.setPen(QPen(withAlpha(d.paintLight, 70), 0.025, Qt::SolidLine, Qt::RoundCap));
    // A thin light stroke moved up and to the left over the thick one makes the cable look round.
    painter.drawPath(cable.translated(-0.02, -0.03));
}

// The ventilated hood over the lamp's heat, on top of the drum.
void SignalLampPainter::paintVentHood(QPainter& painter) const {
    const QPointF middle = drumCentreAt(0.55);
    const double top = middle.y() - drumRadiusAt(0.55);
    // The hood is 0.42 high but rises 0.30 above the drum; the remaining 0.12 reach into it and
    // are hidden once the drum is painted, so no gap shows along the curved top.
    const QRectF hood(middle.x() - 0.42, top - 0.30, 0.84, 0.42);
    QLinearGradient shade(hood.left(), 0, hood.right(), 0);
    shade.setColorAt(0.0, d.paintMid);
    shade.setColorAt(0.3, d.paintLight);
    shade.setColorAt(1.0, d.paintDark);
    painter.setPen(QPen(withAlpha(d.paintDark, 220), 0.02));
    painter.setBrush(shade);
    painter.drawRoundedRect(hood, 0.10, 0.10);
    painter.setPen(QPen(withAlpha(d.slatEdge, 200), 0.035, Qt::SolidLine, Qt::RoundCap));
    for (int slot = 0; slot < 3; ++slot) {
        // Slots at 0.08, 0.155 and 0.23 below the hood's top, clear of the 0.30 that shows above
        // the drum's highest point.
        const double y = hood.top() + 0.08 + slot * 0.075;
        painter.drawLine(QPointF(hood.left() + 0.12, y), QPointF(hood.right() - 0.12, y));
    }
    // From 0.05 above the hood's top to 0.07 below it, so a strip 0.12 high, overhanging by 0.06
    // at both sides.
    QRectF cap = hood.adjusted(-0.06, -0.05, 0.06, -hood.height() + 0.07);
    painter.setPen(Qt::NoPen);
    painter.setBrush(d.paintLight);
    painter.drawRoundedRect(cap, 0.03, 0.03);
}

void SignalLampPainter::paintDrum(QPainter& painter) const {
    const QPainterPath& outline = m_drum;
    const QPointF middle = drumCentreAt(0.5);
    const double radius = drumRadiusAt(0.5);
    QLinearGradient shade(middle.x(), middle.y() - radius, middle.x(), middle.y() + radius);
    shade.setStops(cylinderShading(d));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawPath(outline);

    // Raised bands round the drum, seen where the side of the drum shows beside the front rim.
    painter.save();
    // The bands are drawn as whole circles, and the clip leaves the parts beside the front rim.
    // Intersecting keeps a clip the caller has set, which a replacing clip would lose and so paint
    // outside the wanted region.
    painter.setClipPath(m_drumSide, Qt::IntersectClip);
    painter.setBrush(Qt::NoBrush);
    for (double depth : {0.28, 0.66}) {
        painter.setPen(QPen(withAlpha(d.paintDark, 200), 0.05));
        painter.drawEllipse(circle(drumCentreAt(depth), drumRadiusAt(depth)));
        painter.setPen(QPen(withAlpha(d.paintLight, 120), 0.025));
        painter.drawEllipse(circle(drumCentreAt(depth) - QPointF(0.035, 0), drumRadiusAt(depth)));
    }
    painter.setPen(QPen(withAlpha(d.paintLight, 90), 0.03));
    // Drawn 0.02 inside the back rim: with half the pen at 0.015 the line stays within the
    // silhouette.
    painter.drawEllipse(circle(drumCentreAt(1), drumRadiusAt(1) - 0.02));
    painter.restore();

    painter.setPen(QPen(withAlpha(d.slatEdge, 160), 0.02));
    painter.setBrush(Qt::NoBrush);
    // The outline is stroked after the bands and outside their clip, so it runs unbroken round the
    // whole drum.
    painter.drawPath(outline);
}

// The trunnion on which the drum tilts, on the near arm.
void SignalLampPainter::paintHub(QPainter& painter) const {
    const QPointF middle = drumCentreAt(0.5);
    // The centre of the near yoke arm, computed as in paintYoke; the two must agree or the hub
    // would leave the arm.
    const QPointF hub(middle.x() + drumRadiusAt(0.5) + d.yokeArmWidth * 0.7, middle.y());
    QRadialGradient knob(hub - QPointF(0.06, 0.08), d.hubRadius * 1.2);
    knob.setColorAt(0.0, d.paintLight);
    knob.setColorAt(0.6, d.paintMid);
    knob.setColorAt(1.0, d.paintDark);
    painter.setPen(QPen(d.paintDark, 0.02));
    painter.setBrush(knob);
    painter.drawEllipse(circle(hub, d.hubRadius));
    // The clamping wheel that holds the drum at its elevation.
    painter.setPen(QPen(d.knob, 0.05));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle(hub, d.hubRadius * 0.55));
    painter.setBrush(d.bolt);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(circle(hub, d.hubRadius * 0.22));
}

// Slightly inside the drum's edge near its back, up and to the right of the centre at that depth.
// The lever, its knob and handleRect hang on this point.
QPointF SignalLampPainter::handlePivot() const {
    const QPointF back = drumCentreAt(0.85);
    const double radius = drumRadiusAt(0.85);
    return {back.x() + radius * 0.82, back.y() - radius * 0.45};
}

// At rest the lever points up and back; turned, it swings clockwise about its pivot.
QPointF SignalLampPainter::handleGrip(double degrees) const {
    // With y pointing down, the usual rotation formula turns clockwise on screen. At 90 degrees
    // the rest offset (0.48, -0.40) becomes (0.40, 0.48), from up and right to down and right. The
    // length stays the same, which handleRect relies on by measuring at 0 degrees.
    const double turn = degrees * std::numbers::pi / 180.0;
    const QPointF atRest(0.48, -0.40);
    const double c = std::cos(turn);
    const double s = std::sin(turn);
    return handlePivot() + QPointF(atRest.x() * c - atRest.y() * s, atRest.x() * s + atRest.y() * c);
}

// The lever that works the shutter, at the back of the drum, with its black knob.
void SignalLampPainter::paintShutterHandle(QPainter& painter, double degrees) const {
    const QPointF pivot = handlePivot();
    const QPointF grip = handleGrip(degrees);
    painter.setPen(QPen(d.paintDark, 0.10, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(pivot, grip);
    painter.setPen(QPen(withAlpha(d.paintLight, 160), 0.03, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(pivot + QPointF(-0.02, -0.03), grip + QPointF(-0.02, -0.03));
    QRadialGradient ball(grip - QPointF(0.04, 0.05), 0.16);
    ball.setColorAt(0.0, QColor(0x6a, 0x6e, 0x75));
    ball.setColorAt(0.45, d.knob);
    ball.setColorAt(1.0, d.knob);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ball);
    painter.drawEllipse(circle(grip, kHandleKnobRadius));
    painter.setBrush(d.paintMid);
    // Drawn last, so the pivot's disc covers the rounded end of the lever.
    painter.drawEllipse(circle(pivot, 0.08));
}

void SignalLampPainter::paintBezel(QPainter& painter) const {
    // Two circles filled with the odd-even rule: the ring between them.
    QPainterPath ring;
    // The hole is left for paintLens to fill; until then the drum's front shows through it.
    ring.addEllipse(circle({0, 0}, d.bezelRadius));
    ring.addEllipse(circle({0, 0}, 1.0));
    QLinearGradient polish(-d.bezelRadius, -d.bezelRadius, d.bezelRadius, d.bezelRadius);
    polish.setColorAt(0.0, d.bezelLight);
    polish.setColorAt(0.35, mixed(d.bezelLight, d.bezelDark, 0.45));
    polish.setColorAt(0.55, d.bezelDark);
    polish.setColorAt(0.8, mixed(d.bezelLight, d.bezelDark, 0.6));
    polish.setColorAt(1.0, d.bezelDark);
    painter.setPen(Qt::NoPen);
    painter.setBrush(polish);
    painter.drawPath(ring);

    // A lit outer edge and a shadowed step down to the glass.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withAlpha(d.bezelLight, 150), 0.025));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from the right: from 30
    // degrees over the top to the far left, where the light falls.
    painter.drawArc(circle({0, 0}, d.bezelRadius - 0.015), 30 * 16, 150 * 16);
    painter.setPen(QPen(withAlpha(d.slatEdge, 220), 0.05));
    painter.drawEllipse(circle({0, 0}, 1.02));
    painter.setPen(QPen(withAlpha(d.bezelDark, 200), 0.02));
    painter.drawEllipse(circle({0, 0}, d.bezelRadius * 0.95 + 0.05 * 0.5));

    painter.setPen(Qt::NoPen);
    const double boltRing = (1.0 + d.bezelRadius) / 2 + 0.01;
    for (int i = 0; i < 12; ++i) {
        // Twelve bolts 30 degrees apart; the half step puts the first at 15, so none sits exactly
        // at the top, the bottom or the sides.
        const double angle = (i + 0.5) * std::numbers::pi / 6;
        const QPointF at(boltRing * std::cos(angle), boltRing * std::sin(angle));
        painter.setBrush(withAlpha(d.bezelLight, 120));
        // A slightly larger light disc moved up and left beneath the bolt leaves a bright sliver
        // on that side and is hidden on the other.
        painter.drawEllipse(circle(at - QPointF(0.008, 0.008), 0.036));
        painter.setBrush(d.bolt);
        painter.drawEllipse(circle(at, 0.03));
    }
}

// The brim over the top of the front rim that keeps rain and glare off the glass.
// A circle a little larger than the rim and raised: the crescent between them is widest at the
// top and runs out at the sides.
QPainterPath SignalLampPainter::visorShape() const {
    // The disc cut away is 0.01 smaller than the bezel, so the brim overlaps the rim by that much
    // and no seam opens between them.
    return combined(disc(visorCentre(), visorRadius()), disc({0, 0}, d.bezelRadius - 0.01),
                    PathOperation::Subtract);
}

void SignalLampPainter::paintVisor(QPainter& painter) const {
    // The shading runs from the visor's highest point down to the height of the lens centre, so
    // the ends at the sides are darker than the top.
    QLinearGradient shade(0, visorCentre().y() - visorRadius(), 0, 0);
    shade.setColorAt(0.0, d.paintLight);
    shade.setColorAt(0.3, d.paintMid);
    shade.setColorAt(1.0, d.paintDark);
    painter.setPen(QPen(withAlpha(d.slatEdge, 160), 0.015));
    painter.setBrush(shade);
    painter.drawPath(m_visor);
}

void SignalLampPainter::paintLens(QPainter& painter, bool lit) const {
    // The gradient's centre is 0.25 from the lens centre, so the farthest point of the rim is 1.25
    // away: the last colour is reached exactly there and nowhere sooner.
    QRadialGradient glass(QPointF(-0.15, -0.2), 1.25);
    if (lit) {
        glass.setColorAt(0.0, d.lensLitCentre);
        glass.setColorAt(0.55, d.lensLitMiddle);
        glass.setColorAt(1.0, d.lensLitEdge);
    } else {
        glass.setColorAt(0.0, d.lensDarkCentre);
        glass.setColorAt(1.0, d.lensDarkEdge);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(glass);
    painter.drawEllipse(circle({0, 0}, 1.0));

    // The rings of the stepped lens.
    painter.setBrush(Qt::NoBrush);
    const QColor ring = lit ? withAlpha(d.lensLitEdge, 90) : QColor(255, 255, 255, 16);
    painter.setPen(QPen(ring, 0.018));
    for (double radius : {0.22, 0.42, 0.60, 0.76, 0.90})
        painter.drawEllipse(circle({0, 0}, radius));
}

// The shutter's slats: edge-on while the shutter is open, face-on and nearly touching when
// it is closed, with the dark glass between them.
void SignalLampPainter::paintSlats(QPainter& painter, bool lit) const {
    painter.save();
    // The slats are drawn as full-width bars and the clip rounds them to the glass. It intersects,
    // so a caller's clip still holds.
    painter.setClipPath(disc({0, 0}, 1.0), Qt::IntersectClip);
    const double pitch = 2.0 / d.slatCount;
    // The open thickness is in lens radii, whatever the number of slats; the closed one is a share
    // of the pitch, so a coverage just below 1 leaves narrow gaps of glass.
    const double thickness = lit ? d.slatOpenThickness : pitch * d.slatClosedCoverage;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < d.slatCount; ++i) {
        // Slats are centred in equal strips over the lens's height of 2: ten of them have a pitch
        // of 0.2 and centres from -0.9 to 0.9.
        const double y = -1.0 + (i + 0.5) * pitch;
        const QRectF slat(-1.0, y - thickness / 2, 2.0, thickness);
        if (lit) {
            painter.setBrush(withAlpha(d.slatEdge, 150));
        } else {
            // Built anew for each slat, because the gradient is placed in lens units and has to
            // start at that slat's own upper edge.
            QLinearGradient face(0, slat.top(), 0, slat.bottom());
            face.setColorAt(0.0, mixed(d.slatFace, d.paintLight, 0.35));
            face.setColorAt(0.18, d.slatFace);
            face.setColorAt(1.0, d.slatEdge);
            painter.setBrush(face);
        }
        painter.drawRect(slat);
    }
    // The rod on which the slats turn.
    painter.setBrush(withAlpha(d.slatEdge, lit ? 130 : 230));
    painter.drawRect(QRectF(-0.025, -1.0, 0.05, 2.0));
    painter.restore();
}

void SignalLampPainter::paintGlassReflection(QPainter& painter) const {
    // Fades from the upper left towards the centre across m_sheen, the crescent left when a disc
    // is cut by one moved down and right.
    QLinearGradient sheen(-0.7, -0.7, 0.2, 0.2);
    sheen.setColorAt(0.0, d.lensReflection);
    sheen.setColorAt(1.0, withAlpha(d.lensReflection, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sheen);
    painter.drawPath(m_sheen);
}

// Both the brush and haloReach take these stops, so the painted circle and the measured rectangle
// follow any change to the fading.
QGradientStops SignalLampPainter::haloStops() const {
    return {{0.0, withAlpha(d.halo, 100)},
            {0.15, withAlpha(d.halo, 42)},
            {0.4, withAlpha(d.halo, 12)},
            {1.0, withAlpha(d.halo, 0)}};
}

QGradientStops SignalLampPainter::bloomStops() const {
    // The lens rim as a share of the bloom's radius. With a bloom radius of 4 it is 0.25, and the
    // alpha drops from 190 at 0.225 to 85 at 0.275, a sharp step round the rim. The stops keep
    // their order as long as 1.1 times this share is below 0.5, so the bloom radius must exceed
    // 2.2.
    const double lensEdge = 1.0 / d.bloomRadius;
    return {{0.0, withAlpha(d.glow, 255)},
            {lensEdge * 0.9, withAlpha(d.glow, 190)},
            {lensEdge * 1.1, withAlpha(d.glow, 85)},
            {0.5, withAlpha(d.glow, 22)},
            {1.0, withAlpha(d.glow, 0)}};
}

QGradientStops SignalLampPainter::streakStops() const {
    return {{0.0, withAlpha(d.glow, 160)}, {0.25, withAlpha(d.glow, 70)}, {1.0, withAlpha(d.glow, 0)}};
}

// In lens radii, like the two reaches after it: the gradient's full radius cut back to where its
// alpha still shows.
double SignalLampPainter::haloReach() const {
    return d.haloRadius * visibleReach(haloStops());
}

double SignalLampPainter::bloomReach() const {
    return d.bloomRadius * visibleReach(bloomStops());
}

double SignalLampPainter::streakReach() const {
    return d.streakLength * visibleReach(streakStops());
}

// The light spills far beyond the lens: a wide halo, a bloom round the lens, a streak across
// it and an over-bright core, each added as light is. Each stops where it has faded out, so a
// switch of the light changes no pixel beyond the glow's rectangle.
void SignalLampPainter::paintGlowAround(QPainter& painter, const QPointF& centre, double radius) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Screen adds brightness without running past white, so overlapping layers grow brighter and
    // do not cover what lies beneath.
    painter.setCompositionMode(QPainter::CompositionMode_Screen);
    painter.setPen(Qt::NoPen);

    QRadialGradient halo(centre, radius * d.haloRadius);
    halo.setStops(haloStops());
    painter.setBrush(halo);
    // The circle is cut at the reach while the gradient keeps its full radius, so the fading is
    // trimmed rather than squeezed.
    painter.drawEllipse(circle(centre, radius * haloReach()));

    QRadialGradient bloom(centre, radius * d.bloomRadius);
    bloom.setStops(bloomStops());
    painter.setBrush(bloom);
    painter.drawEllipse(circle(centre, radius * bloomReach()));

    painter.save();
    painter.translate(centre);
    // Flattens the round gradient and its circle together: a streak reaching 1000 pixels sideways
    // is 22 pixels high on either side of its axis. The inner save and restore keep this scale
    // from the core.
    painter.scale(1.0, kStreakFlattening);
    QRadialGradient streak(QPointF(0, 0), radius * d.streakLength);
    streak.setStops(streakStops());
    painter.setBrush(streak);
    painter.drawEllipse(circle({0, 0}, radius * streakReach()));
    painter.restore();

    // Opaque white in the middle, gone just inside the rim of a round lens. Painted over slats and
    // rings, it makes the middle of the lit lens plain white.
    QRadialGradient core(centre, radius * 0.95);
    core.setStops({{0.0, QColor(255, 255, 255, 255)},
                   {0.6, QColor(255, 255, 255, 160)},
                   {1.0, QColor(255, 255, 255, 0)}});
    painter.setBrush(core);
    painter.drawEllipse(circle(centre, radius * 0.95));
    painter.restore();
}
