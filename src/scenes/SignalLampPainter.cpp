/*
 * Paints the scenery and the signal lamp at sizes worked out from the view, the light and the view
 * definition. The lamp hangs on lensRect: its parts are drawn in lamp units, where the lens has
 * radius 1, while the glow is drawn in view pixels. The lamp is built up as housing, light,
 * shutter handle and, when lit, glow, each covering what came before. lampRect, handleRect and
 * glowRect tell SignalLampLooks which pixels those steps may touch, so a change to a drawing has
 * to be matched in its rectangle.
 */
#include "scenes/SignalLampPainter.h"

#include "scenes/SignalLampShapes.h"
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

} // namespace

using namespace signallamp;

// The shapes that take path operations depend on the proportions alone: they are made once.
SignalLampPainter::SignalLampPainter(const SignalLampViewDefinition& definition)
    : d(definition)
    , m_drum(drumOutline())
    , m_drumSide(combined(m_drum, disc(drumCentreAt(0), drumRadiusAt(0)), PathOperation::Subtract))
    , m_visor(visorShape())
    , m_sheen(combined(disc({0, 0}, 0.96), disc({0.16, 0.20}, 0.96), PathOperation::Subtract)) {}

QPointF SignalLampPainter::lensCentre(const QSizeF& view) const {
    return {view.width() * d.lensCentre.x(), view.height() * d.lensCentre.y()};
}

// The smaller of the two scales wins, so the units the definition asks for fit both ways. With 10
// units per height and 20 per width, a view of 1920 by 1080 gives min(108, 96) = 96 pixels.
double SignalLampPainter::pixelsPerUnit(const QSizeF& view) const {
    return std::min(view.height() / d.unitsPerViewHeight, view.width() / d.unitsPerViewWidth);
}

// Width and height scale separately, so the lens may be oval. A negative light size counts as
// zero, which keeps the rectangle from turning inside out about its centre.
QRectF SignalLampPainter::lensRect(const QSizeF& view, const QSizeF& light) const {
    const double scale = pixelsPerUnit(view);
    const QSizeF lens(std::max(0.0, light.width() * scale), std::max(0.0, light.height() * scale));
    const QPointF centre = lensCentre(view);
    return {centre.x() - lens.width() / 2, centre.y() - lens.height() / 2, lens.width(), lens.height()};
}

// An empty lens still yields a few pixels round its centre, from the margin added below; placeLook
// therefore asks for this rectangle only when lampRect is not empty.
QRectF SignalLampPainter::glowRect(const QSizeF& view, const QSizeF& light) const {
    const QRectF lens = lensRect(view, light);
    const double radius = std::max(lens.width(), lens.height()) / 2;
    // The radius is the one paintGlow uses, half the longer side of the lens. The streak is
    // flattened, so it counts in full only sideways: with reaches of 4, 3 and 10 and a flattening
    // of 0.1, the glow extends 10 radii across but 4 up and down.
    const double across = radius * std::max({haloReach(), bloomReach(), streakReach()});
    const double upAndDown =
        radius * std::max({haloReach(), bloomReach(), streakReach() * kStreakFlattening});
    // Two pixels on each side leave room for antialiased edges and rounding.
    return QRectF(lens.center() - QPointF(across, upAndDown), QSizeF(2 * across, 2 * upAndDown))
        .adjusted(-2, -2, 2, 2)
        .intersected(QRectF(QPointF(0, 0), view));
}

// ---- The scenery ----

void SignalLampPainter::paintScenery(QPainter& painter, const QSizeF& view) const {
    // The steps below change pen and brush without putting them back, and rely on this save and on
    // the antialiasing set here. They run from back to front: the headland goes over the stars,
    // and the bulwark over the lower part of the sea.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintSky(painter, view);
    paintStars(painter, view);
    paintHeadland(painter, view);
    paintSea(painter, view);
    paintBulwark(painter, view);
    painter.restore();
}

void SignalLampPainter::paintSky(QPainter& painter, const QSizeF& view) const {
    const double horizon = view.height() * d.horizon;
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setStops(d.sky);
    painter.fillRect(QRectF(0, 0, view.width(), horizon), sky);

    // The sun has just set: its glow spreads along the horizon.
    const QPointF sun(view.width() * d.sunAtHorizon.x(), view.height() * d.sunAtHorizon.y());
    const double spread = view.width() * 0.55;
    QRadialGradient glow(sun, spread);
    glow.setStops({{0.0, d.sunGlow},
                   {0.25, withAlpha(d.sunGlow, d.sunGlow.alpha() / 2)},
                   {0.6, withAlpha(d.sunGlow, d.sunGlow.alpha() / 8)},
                   {1.0, withAlpha(d.sunGlow, 0)}});
    // Scaling about the sun flattens its round glow to 45 percent of its height without moving it.
    // What reaches below the horizon lies where paintSea paints later.
    painter.save();
    painter.translate(sun);
    painter.scale(1.0, 0.45);
    painter.translate(-sun);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(circle(sun, spread));
    painter.restore();
}

void SignalLampPainter::paintStars(QPainter& painter, const QSizeF& view) const {
    // The scatter starts from a constant, and each star takes five values from it. Adding or
    // removing a call to next() in the loop shifts the stars that follow.
    Scatter scatter(0x5eed1u);
    const double band = view.height() * d.horizon * 0.62;
    // Star sizes are written for a view 1080 pixels high and scale with its height.
    const double unit = view.height() / 1080.0;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < d.starCount; ++i) {
        const double x = scatter.next() * view.width();
        const double depth = scatter.next();
        // Squaring crowds the stars towards the top, and the alpha fades them out at the lower end
        // of the band. A depth of 0.5 lands a quarter of the way down; at brightness 1 its alpha
        // is 220 * 0.75 = 165.
        const double y = band * depth * depth;
        const double brightness = 0.35 + 0.65 * scatter.next();
        const double radius = (0.6 + 1.1 * scatter.next() * scatter.next()) * unit;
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
    land.moveTo(w * 0.70, horizon);
    land.cubicTo(w * 0.76, horizon - h * 0.012, w * 0.80, horizon - h * 0.030, w * 0.86, horizon - h * 0.034);
    land.cubicTo(w * 0.91, horizon - h * 0.038, w * 0.93, horizon - h * 0.056, w * 0.97, horizon - h * 0.058);
    land.cubicTo(w * 0.99, horizon - h * 0.059, w * 1.00, horizon - h * 0.054, w * 1.01, horizon - h * 0.052);
    // The outline runs one percent past the right edge, so its closing side is never seen in the
    // view.
    land.lineTo(w * 1.01, horizon);
    land.closeSubpath();
    QLinearGradient shade(0, horizon - h * 0.06, 0, horizon);
    shade.setColorAt(0, d.headland);
    // Reads the last sky stop, so the definition's sky must hold at least one; paintSea needs the
    // same of the sea's stops.
    shade.setColorAt(1, mixed(d.headland, d.sky.last().second, 0.25));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawPath(land);
}

void SignalLampPainter::paintSea(QPainter& painter, const QSizeF& view) const {
    const double horizon = view.height() * d.horizon;
    const double bottom = view.height() * d.bulwarkTop;
    // The gradient runs to the bottom of the view, not to the bulwark, so its last stops lie
    // behind the plating.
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
        // Squaring packs the ripples near the horizon, where distance shortens them: a nearness of
        // 0.5 is a quarter of the way down. The added unit keeps the first ones off the horizon
        // line.
        const double y = horizon + (bottom - horizon) * nearness * nearness + unit;
        const double x = scatter.next() * view.width();
        const double length = (6 + 60 * nearness) * unit * (0.5 + scatter.next());
        const double thickness = (0.8 + 1.6 * nearness) * unit;
        // The lit path widens from 6 percent of the view's width at the horizon to 18 percent
        // nearest the viewer. At that distance from the sun, inPath has dropped to about 0.37.
        const double fromSun = std::abs(x - sunX) / (view.width() * (0.06 + 0.12 * nearness));
        const double inPath = std::exp(-fromSun * fromSun);
        // In the middle of the path the alpha goes from 168 at the horizon to 75 nearest the
        // viewer; far from the path it starts at 18.
        const int alpha = int((18 + 150 * inPath) * (1.0 - 0.55 * nearness));
        painter.setBrush(withAlpha(mixed(d.sea.first().second.lighter(150), d.sunPath, inPath), alpha));
        painter.drawRoundedRect(QRectF(x - length / 2, y, length, thickness), thickness / 2, thickness / 2);
    }
}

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
    // Seams stand at 0.4, 1.4, 2.4 spacings and so on: a spacing of 100 in a view 300 wide gives
    // 40, 140 and 240. The loop ends only because the spacing is positive.
    for (int seam = 0; spacing * (0.4 + seam) < w; ++seam) {
        const double x = spacing * (0.4 + seam);
        painter.fillRect(QRectF(x, top, 2 * unit, h - top), d.bulwarkSeam);
        painter.fillRect(QRectF(x + 2 * unit, top, 1.5 * unit, h - top), withAlpha(d.bulwarkCapLight, 26));
    }
    painter.fillRect(QRectF(0, top + (h - top) * 0.58, w, 2 * unit), d.bulwarkSeam);

    // The rounded capping rail along the top.
    const double rail = h * 0.030;
    // About a third of the rail stands above the plating's top edge and the rest overlaps it: at a
    // height of 1080 the rail is 32.4 pixels, 11.3 of them above.
    QLinearGradient cap(0, top - rail * 0.35, 0, top + rail * 0.65);
    cap.setColorAt(0.0, d.bulwarkCapDark);
    cap.setColorAt(0.22, d.bulwarkCapLight);
    cap.setColorAt(0.5, mixed(d.bulwarkCapLight, d.bulwarkCapDark, 0.55));
    cap.setColorAt(1.0, d.bulwarkCapDark);
    painter.setPen(Qt::NoPen);
    painter.setBrush(cap);
    // The rail is longer than the view by its own thickness at both ends, which puts the rounded
    // ends out of sight.
    painter.drawRoundedRect(QRectF(-rail, top - rail * 0.35, w + 2 * rail, rail), rail / 2, rail / 2);
    // The shadow starts at the rail's lower edge and is fully transparent just before its
    // rectangle ends, so no edge shows.
    QLinearGradient shadow(0, top + rail * 0.65, 0, top + rail * 1.6);
    shadow.setColorAt(0, QColor(0, 0, 0, 110));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(QRectF(0, top + rail * 0.65, w, rail), shadow);
}

// ---- The lamp ----

bool SignalLampPainter::beginLampUnits(QPainter& painter, const QRectF& lens) const {
    // A lens under one pixel either way is not drawn. On false nothing has been saved, so the
    // caller must return without restoring; on true the caller owes one restore().
    if (lens.width() < 1.0 || lens.height() < 1.0)
        return false;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(lens.center());
    // A lens of 200 by 100 pixels makes one unit 100 pixels across and 50 down, so the lamp's
    // parts stretch with an oval lens.
    painter.scale(lens.width() / 2, lens.height() / 2);
    return true;
}

void SignalLampPainter::paintHousing(QPainter& painter, const QSizeF& view, const QSizeF& light) const {
    const QRectF lens = lensRect(view, light);
    if (!beginLampUnits(painter, lens))
        return;
    // The bulwark stays put in the view while the lamp grows and shrinks, so its height in lamp
    // units has to be worked out anew for each lens size.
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

void SignalLampPainter::paintLight(QPainter& painter, const QSizeF& view, const QSizeF& light,
                                   bool lit) const {
    const QRectF lens = lensRect(view, light);
    if (!beginLampUnits(painter, lens))
        return;
    paintLens(painter, lit);
    // The slats go over the lens, and the reflection of the dark lamp over both.
    paintSlats(painter, lit);
    if (!lit)
        paintGlassReflection(painter);
    painter.restore();
}

void SignalLampPainter::paintShutterHandle(QPainter& painter, const QSizeF& view, const QSizeF& light,
                                           double degrees) const {
    if (!beginLampUnits(painter, lensRect(view, light)))
        return;
    // The overload draws in the lamp units set up here. turnHandle repeats this step over a saved
    // background, so nothing may be drawn outside handleRect.
    paintShutterHandle(painter, degrees);
    painter.restore();
}

void SignalLampPainter::paintGlow(QPainter& painter, const QSizeF& view, const QSizeF& light) const {
    const QRectF lens = lensRect(view, light);
    if (lens.width() < 1.0 || lens.height() < 1.0)
        return;
    // Given in view pixels rather than lamp units, so halo and bloom stay round when the lens is
    // oval.
    paintGlowAround(painter, lens.center(), std::max(lens.width(), lens.height()) / 2);
}

void SignalLampPainter::paintLamp(QPainter& painter, const QSizeF& view, const QSizeF& light, bool lit,
                                  double handleDegrees) const {
    // drawLook runs these same steps itself, to keep a copy of the picture from before the handle.
    // The order must stay the same in both, or the scaled layer would differ from the look.
    paintHousing(painter, view, light);
    paintLight(painter, view, light, lit);
    paintShutterHandle(painter, view, light, handleDegrees);
    if (lit)
        paintGlow(painter, view, light);
}

// The same mapping as beginLampUnits, for a rectangle. With a lens of 200 by 100 centred on (500,
// 300), the units from (-1, -2) with size 2 by 4 become (400, 200) with size 200 by 200.
QRectF SignalLampPainter::inView(const QRectF& lens, const QRectF& inUnits) const {
    const double sx = lens.width() / 2;
    const double sy = lens.height() / 2;
    return {lens.center().x() + inUnits.left() * sx, lens.center().y() + inUnits.top() * sy,
            inUnits.width() * sx, inUnits.height() * sy};
}

// With the bulwark's top at 900, the lens centre at 500 and a lens 200 high, the result is 4. It
// divides by the lens height, so callers first rule out a lens under one pixel.
double SignalLampPainter::bulwarkTopInUnits(const QSizeF& view, const QRectF& lens) const {
    return (view.height() * d.bulwarkTop - lens.center().y()) / (lens.height() / 2);
}

QRectF SignalLampPainter::handleRect(const QSizeF& view, const QSizeF& light) const {
    const QRectF lens = lensRect(view, light);
    const QPointF pivot = handlePivot();
    const QPointF lever = handleGrip(0) - pivot;
    // The rectangle holds the whole circle the knob can sweep about the pivot, not the handle at
    // one angle. It therefore stays the same as the handle turns, and the background saved under
    // it remains usable.
    const double reach = std::hypot(lever.x(), lever.y()) + kHandleKnobRadius + 0.05;
    return inView(lens, circle(pivot, reach)).adjusted(-2, -2, 2, 2).intersected(QRectF(QPointF(0, 0), view));
}

QRectF SignalLampPainter::lampRect(const QSizeF& view, const QSizeF& light) const {
    const QRectF lens = lensRect(view, light);
    // Matches the limit in beginLampUnits: where no lamp is drawn, the look covers nothing.
    if (lens.width() < 1.0 || lens.height() < 1.0)
        return {};
    const double bottom = std::max(bulwarkTopInUnits(view, lens), d.yokeBase);
    const QPointF middle = drumCentreAt(0.5);
    const double yokeReach = drumRadiusAt(0.5) + d.yokeArmWidth * 0.7;
    const double flangeReach = std::max(d.flangeWidth, d.pedestalWidth * 1.5) / 2;
    const QPointF hood = drumCentreAt(0.55);
    const double hoodTop = hood.y() - drumRadiusAt(0.55) - 0.35;
    // These sides are estimates for the yoke, hub, flanges and vent hood, taken from the
    // definition and fixed allowances. Enlarging one of those parts means enlarging its reach
    // here, or its edge is cut off in the looks.
    const double left =
        std::min({middle.x() - yokeReach - d.yokeArmWidth / 2, middle.x() - flangeReach, hood.x() - 0.48});
    const double right = std::max({middle.x() + yokeReach + std::max(d.yokeArmWidth / 2, d.hubRadius),
                                   middle.x() + flangeReach, hood.x() + 0.48});
    // The collar under the turntable hangs below the yoke even where the bulwark is higher.
    const double lowest = std::max(bottom, d.yokeBase + 0.38);
    // A path's control point rectangle encloses the curve and is quicker to get than its exact
    // bounds; being a little too large does no harm here.
    QRectF units = QRectF(QPointF(left, hoodTop), QPointF(right, lowest)) | m_drum.controlPointRect() |
                   m_visor.controlPointRect() | cablePath(bottom).controlPointRect();
    units = units.adjusted(-kOutlineMargin, -kOutlineMargin, kOutlineMargin, kOutlineMargin);
    // The handle's rectangle is joined in because drawLook clips the handle's area to the look's
    // area.
    return (inView(lens, units).adjusted(-2, -2, 2, 2) | handleRect(view, light))
        .intersected(QRectF(QPointF(0, 0), view));
}

QGradientStops SignalLampPainter::haloStops() const {
    return {{0.0, withAlpha(d.halo, 100)},
            {0.15, withAlpha(d.halo, 42)},
            {0.4, withAlpha(d.halo, 12)},
            {1.0, withAlpha(d.halo, 0)}};
}

QGradientStops SignalLampPainter::bloomStops() const {
    // Places the lens edge along the bloom's gradient, so the steep drop from 190 to 85 straddles
    // it. A bloom radius of 4 puts those stops at 0.225 and 0.275. Stops must ascend, so the
    // radius has to stay above 2.2.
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

// This reach and the two below, in lens radii, size both the ellipses drawn and glowRect, which
// keeps the two in agreement when stops change.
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
    // Screen blending brightens without passing white: half over half gives three quarters.
    painter.setCompositionMode(QPainter::CompositionMode_Screen);
    painter.setPen(Qt::NoPen);

    // The gradient keeps its full radius although the ellipse stops at the visible reach;
    // shrinking it as well would make the light fade sooner.
    QRadialGradient halo(centre, radius * d.haloRadius);
    halo.setStops(haloStops());
    painter.setBrush(halo);
    painter.drawEllipse(circle(centre, radius * haloReach()));

    QRadialGradient bloom(centre, radius * d.bloomRadius);
    bloom.setStops(bloomStops());
    painter.setBrush(bloom);
    painter.drawEllipse(circle(centre, radius * bloomReach()));

    // The inner save confines the shift and flattening to the streak, since the core is again
    // placed by the view's coordinates.
    painter.save();
    painter.translate(centre);
    painter.scale(1.0, kStreakFlattening);
    QRadialGradient streak(QPointF(0, 0), radius * d.streakLength);
    streak.setStops(streakStops());
    painter.setBrush(streak);
    painter.drawEllipse(circle({0, 0}, radius * streakReach()));
    painter.restore();

    // glowRect does not count the core's 0.95 radii, so the halo or bloom must reach at least that
    // far.
    QRadialGradient core(centre, radius * 0.95);
    core.setStops({{0.0, QColor(255, 255, 255, 255)},
                   {0.6, QColor(255, 255, 255, 160)},
                   {1.0, QColor(255, 255, 255, 0)}});
    painter.setBrush(core);
    painter.drawEllipse(circle(centre, radius * 0.95));
    painter.restore();
}
