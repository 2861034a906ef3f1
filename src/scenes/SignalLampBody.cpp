/*
 * Paints the signal lamp piece by piece, in coordinates where the lens has radius 1, its centre is
 * the origin and y grows downwards; bottom, where a method takes it, is a height in these same
 * units. drumCentreAt and drumRadiusAt carry the geometry of the drum, and the yoke, pedestal,
 * cable, hood, hub and lever take their places from them, while the bezel, visor, lens and slats
 * lie about the origin. Sizes and colours come from d, and some shapes are stored paths such as
 * m_drum and m_visor. Each paint method sets the pen and brush it needs and leaves them changed.
 * Later pieces cover earlier ones, so the order of the calls decides what hides what.
 */
#include "scenes/SignalLampPainter.h"
#include "scenes/SignalLampShapes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

// The lamp's own body, drawn in lens radii about the centre of the lens.

using namespace signallamp;

// Depth runs from 0 at the front rim to 1 at the back rim. The centre moves in a straight line
// from the lens centre to drumBackOffset, so depth 0.5 gives half that offset.
QPointF SignalLampPainter::drumCentreAt(double depth) const {
    return d.drumBackOffset * depth;
}

// Goes linearly from bezelRadius at depth 0 to bezelRadius * drumBackScale at depth 1. With a
// bezel of 1.2 and a scale of 0.8, depth 0.5 gives 1.2 * 0.9 = 1.08.
double SignalLampPainter::drumRadiusAt(double depth) const {
    return d.bezelRadius * (1.0 + (d.drumBackScale - 1.0) * depth);
}

// The drum seen from the front and a little from the side: its front rim, its back rim and
// the two lines that touch both.
QPainterPath SignalLampPainter::drumOutline() const {
    const QPointF front = drumCentreAt(0);
    const QPointF back = drumCentreAt(1);
    const double frontRadius = drumRadiusAt(0);
    const double backRadius = drumRadiusAt(1);
    const QPointF axis = back - front;
    const double length = std::hypot(axis.x(), axis.y());
    // The axis needs a direction, so the front and back centres must differ: drumBackOffset may
    // not be zero.
    const QPointF along = axis / length;
    const QPointF across(-along.y(), along.x());
    // Cosine of the angle between the axis and the radii that end where a common tangent touches
    // the rims. Radii of 1.2 and 1.0 with centres 0.5 apart give 0.4, and so a sine of about 0.92;
    // equal radii give 0, which puts the touching points square to the axis.
    const double cosine = (frontRadius - backRadius) / length;
    // When one rim lies wholly inside the other there is no common tangent and the cosine passes 1
    // in size; the clamp then keeps the square root from yielding NaN.
    const double sine = std::sqrt(std::max(0.0, 1.0 - cosine * cosine));
    const QPointF upper = along * cosine - across * sine;
    const QPointF lower = along * cosine + across * sine;
    QPainterPath side;
    side.moveTo(front + upper * frontRadius);
    side.lineTo(back + upper * backRadius);
    side.lineTo(back + lower * backRadius);
    side.lineTo(front + lower * frontRadius);
    side.closeSubpath();
    // The four-sided side piece has straight ends that cut across both discs, so the discs are
    // united with it to give the outline its round ends.
    const QPainterPath rims =
        combined(disc(front, frontRadius), disc(back, backRadius), PathOperation::Unite);
    return combined(rims, side, PathOperation::Unite);
}

void SignalLampPainter::paintPedestal(QPainter& painter, double bottom) const {
    // The column stands under the middle of the drum's depth, not under the lens, in line with the
    // yoke, which is centred on the same point.
    const double x = drumCentreAt(0.5).x();
    const double top = d.yokeBase;
    // A bottom at or above the yoke's base leaves no room for a column, so the collar and flange
    // are left out with it.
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
    // The same stops over a wider span keep the light on the same relative side of the collar and
    // flange as on the column.
    wide.setStops(column.stops());
    painter.setBrush(wide);
    const double collar = half * 1.5;
    painter.drawRoundedRect(QRectF(x - collar, top + 0.16, 2 * collar, 0.22), 0.05, 0.05);
    painter.drawRoundedRect(
        QRectF(x - d.flangeWidth / 2, bottom - d.flangeHeight, d.flangeWidth, d.flangeHeight), 0.04, 0.04);
    painter.setBrush(d.bolt);
    // Bolt places are fractions of the flange's width from its middle, so they spread with it: a
    // width of 2 puts the outer pair 0.76 to either side.
    for (double bolt : {-0.38, -0.14, 0.14, 0.38})
        painter.drawEllipse(circle({x + bolt * d.flangeWidth, bottom - d.flangeHeight * 0.5}, 0.035));
    // A translucent light-to-dark wash over the whole flange. It is drawn after the bolts so that
    // they are shaded along with the metal.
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
    // Distance from the drum's middle to the centre line of each arm. An arm extends half its
    // width inwards from there, which leaves a gap of 0.2 arm widths beside the drum. paintHub
    // repeats this sum to sit on the near arm, so the two must change together.
    const double reach = drumRadiusAt(0.5) + d.yokeArmWidth * 0.7;
    const double farX = middle.x() - reach;
    const double nearX = middle.x() + reach;
    const double arm = d.yokeArmWidth;
    QPainterPath fork;
    // The path goes down the outside of the far arm, along the underside and up the near arm, then
    // returns along the inner edge. The crossbar is centred on yokeBase, where the pedestal
    // begins, so the two overlap by half an arm's width.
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
    // The gradient spans only the crossbar's neighbourhood; above it the arms take the first
    // colour, flat. That is why the near arm is painted again below with shading across its width.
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
    // The inset of 0.01 on each side spares the inner half of the 0.02 outline, and the rectangle
    // ends 0.36 above yokeBase, just before the corner curves begin at 0.35.
    painter.drawRect(QRectF(nearX - arm / 2 + 0.01, middle.y(), arm - 0.02, d.yokeBase - 0.36 - middle.y()));
}

// The power cable from the back of the drum down into the pedestal's flange.
QPainterPath SignalLampPainter::cablePath(double bottom) const {
    const QPointF back = drumCentreAt(0.92);
    const double radius = drumRadiusAt(0.92);
    // The offsets 0.55 and 0.78 lie about 0.95 radii from the centre, so the cable starts just
    // inside the drum's edge, at its lower right.
    const QPointF from(back.x() + radius * 0.55, back.y() + radius * 0.78);
    // The end rests on the flange's top edge, so bottom must be the value given to paintPedestal.
    // The factor 0.36 stays within the flange, which reaches 0.5 of its width to each side.
    const QPointF to(drumCentreAt(0.5).x() + d.flangeWidth * 0.36, bottom - d.flangeHeight);
    QPainterPath cable;
    cable.moveTo(from);
    // Both control points lie to the right of their ends, so the cable bows outwards and comes
    // down onto the flange from above.
    cable.cubicTo(from + QPointF(0.5, 0.7), to + QPointF(0.5, -0.9), to);
    return cable;
}

void SignalLampPainter::paintCable(QPainter& painter, double bottom) const {
    const QPainterPath cable = cablePath(bottom);
    // The cable is an open path, which Qt would close and fill if a brush were left set.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(d.cable, 0.10, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(cable);
    painter.setPen(QPen(withAlpha(d.paintLight, 70), 0.025, Qt::SolidLine, Qt::RoundCap));
    painter.drawPath(cable.translated(-0.02, -0.03));
}

// The ventilated hood over the lamp's heat, on top of the drum.
void SignalLampPainter::paintVentHood(QPainter& painter) const {
    const QPointF middle = drumCentreAt(0.55);
    const double top = middle.y() - drumRadiusAt(0.55);
    // The hood reaches from 0.30 above the drum's top to 0.12 below it; the sunken part keeps the
    // flat base from standing clear of the curved drum.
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
        const double y = hood.top() + 0.08 + slot * 0.075;
        painter.drawLine(QPointF(hood.left() + 0.12, y), QPointF(hood.right() - 0.12, y));
    }
    // The last term moves the bottom edge to 0.07 below the hood's top, so the cap is a strip 0.12
    // high that overhangs the hood by 0.06 at each side.
    QRectF cap = hood.adjusted(-0.06, -0.05, 0.06, -hood.height() + 0.07);
    painter.setPen(Qt::NoPen);
    painter.setBrush(d.paintLight);
    painter.drawRoundedRect(cap, 0.03, 0.03);
}

void SignalLampPainter::paintDrum(QPainter& painter) const {
    // The fill uses the stored path, while the shading and bands below are worked out from
    // drumCentreAt and drumRadiusAt, so both must describe the same drum.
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
    // The bands are drawn as full circles and the clip leaves just the parts on the drum's side.
    // Intersecting respects a clip the caller has set, and the restore below brings that one back
    // before the outline is stroked.
    painter.setClipPath(m_drumSide, Qt::IntersectClip);
    painter.setBrush(Qt::NoBrush);
    for (double depth : {0.28, 0.66}) {
        painter.setPen(QPen(withAlpha(d.paintDark, 200), 0.05));
        painter.drawEllipse(circle(drumCentreAt(depth), drumRadiusAt(depth)));
        painter.setPen(QPen(withAlpha(d.paintLight, 120), 0.025));
        painter.drawEllipse(circle(drumCentreAt(depth) - QPointF(0.035, 0), drumRadiusAt(depth)));
    }
    painter.setPen(QPen(withAlpha(d.paintLight, 90), 0.03));
    // Drawn 0.02 inside the back rim so that the 0.03 wide stroke stays within the drum.
    painter.drawEllipse(circle(drumCentreAt(1), drumRadiusAt(1) - 0.02));
    painter.restore();

    painter.setPen(QPen(withAlpha(d.slatEdge, 160), 0.02));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
}

// The trunnion on which the drum tilts, on the near arm.
void SignalLampPainter::paintHub(QPainter& painter) const {
    const QPointF middle = drumCentreAt(0.5);
    // The same point as the near arm's centre line in paintYoke, at the height where the arm ends.
    const QPointF hub(middle.x() + drumRadiusAt(0.5) + d.yokeArmWidth * 0.7, middle.y());
    // The gradient's centre is moved up and to the left of the hub, which makes the knob look lit
    // from that side.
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

QPointF SignalLampPainter::handlePivot() const {
    // The factors 0.82 and 0.45 put the pivot about 0.94 radii from the drum's centre line, just
    // inside the edge at the upper right, near the back.
    const QPointF back = drumCentreAt(0.85);
    const double radius = drumRadiusAt(0.85);
    return {back.x() + radius * 0.82, back.y() - radius * 0.45};
}

// At rest the lever points up and back; turned, it swings clockwise about its pivot.
QPointF SignalLampPainter::handleGrip(double degrees) const {
    // A plain rotation of the resting offset, so the lever keeps its length of about 0.62. Because
    // y grows downwards, positive degrees turn clockwise on screen: 90 takes (0.48, -0.40) to
    // (0.40, 0.48), below the pivot.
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
    // The pivot's cap comes last to cover the lever's round end: its radius is 0.08, against the
    // 0.05 half width of the line.
    painter.setBrush(d.paintMid);
    painter.drawEllipse(circle(pivot, 0.08));
}

void SignalLampPainter::paintBezel(QPainter& painter) const {
    // Two circles filled with the odd-even rule: the ring between them.
    QPainterPath ring;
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
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. This one runs
    // from 30 to 180 degrees, over the top and down to the left side.
    painter.drawArc(circle({0, 0}, d.bezelRadius - 0.015), 30 * 16, 150 * 16);
    // The 0.05 wide stroke covers radii 0.995 to 1.045, so it hides the seam between ring and
    // glass.
    painter.setPen(QPen(withAlpha(d.slatEdge, 220), 0.05));
    painter.drawEllipse(circle({0, 0}, 1.02));
    painter.setPen(QPen(withAlpha(d.bezelDark, 200), 0.02));
    painter.drawEllipse(circle({0, 0}, d.bezelRadius * 0.95 + 0.05 * 0.5));

    painter.setPen(Qt::NoPen);
    // Halfway across the ring, and 0.01 further out: a bezel radius of 1.2 gives 1.11.
    const double boltRing = (1.0 + d.bezelRadius) / 2 + 0.01;
    for (int i = 0; i < 12; ++i) {
        // The half step turns the twelve bolts to 15, 45, 75 degrees and so on, which leaves none
        // exactly at the top, bottom or sides.
        const double angle = (i + 0.5) * std::numbers::pi / 6;
        const QPointF at(boltRing * std::cos(angle), boltRing * std::sin(angle));
        // The light disc is slightly larger and shifted up and left, so the bolt drawn over it
        // leaves a thin bright edge there.
        painter.setBrush(withAlpha(d.bezelLight, 120));
        painter.drawEllipse(circle(at - QPointF(0.008, 0.008), 0.036));
        painter.setBrush(d.bolt);
        painter.drawEllipse(circle(at, 0.03));
    }
}

// The brim over the top of the front rim that keeps rain and glare off the glass.
// A circle a little larger than the rim and raised: the crescent between them is widest at the
// top and runs out at the sides.
QPainterPath SignalLampPainter::visorShape() const {
    // The disc taken away is 0.01 smaller than the rim, so the visor overlaps the bezel by that
    // much and no gap shows between them.
    return combined(disc(visorCentre(), visorRadius()), disc({0, 0}, d.bezelRadius - 0.01),
                    PathOperation::Subtract);
}

void SignalLampPainter::paintVisor(QPainter& painter) const {
    // The shading runs from the visor's highest point down to the height of the lens centre, and
    // is laid over the stored m_visor, which has to match visorCentre and visorRadius.
    QLinearGradient shade(0, visorCentre().y() - visorRadius(), 0, 0);
    shade.setColorAt(0.0, d.paintLight);
    shade.setColorAt(0.3, d.paintMid);
    shade.setColorAt(1.0, d.paintDark);
    painter.setPen(QPen(withAlpha(d.slatEdge, 160), 0.015));
    painter.setBrush(shade);
    painter.drawPath(m_visor);
}

void SignalLampPainter::paintLens(QPainter& painter, bool lit) const {
    // The bright spot lies 0.25 from the lens centre, so a radius of 1.25 just reaches the far
    // edge of the glass, where the last colour falls.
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
    // The spacing shrinks from 0.20 to 0.14 towards the edge, so the rings crowd together
    // outwards.
    for (double radius : {0.22, 0.42, 0.60, 0.76, 0.90})
        painter.drawEllipse(circle({0, 0}, radius));
}

// The shutter's slats: edge-on while the shutter is open, face-on and nearly touching when
// it is closed, with the dark glass between them.
void SignalLampPainter::paintSlats(QPainter& painter, bool lit) const {
    painter.save();
    // Slats and rod are plain rectangles as long as the lens is wide; the clip cuts them to the
    // round glass.
    painter.setClipPath(disc({0, 0}, 1.0), Qt::IntersectClip);
    const double pitch = 2.0 / d.slatCount;
    // The light stands for the shutter's state, with no position in between. Eight slats have a
    // pitch of 0.25; closed with a coverage of 0.9 each is 0.225 thick, leaving gaps of 0.025.
    const double thickness = lit ? d.slatOpenThickness : pitch * d.slatClosedCoverage;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < d.slatCount; ++i) {
        // The half step centres each slat in its own band, so eight slats lie from -0.875 to
        // 0.875, evenly about the lens centre.
        const double y = -1.0 + (i + 0.5) * pitch;
        const QRectF slat(-1.0, y - thickness / 2, 2.0, thickness);
        if (lit) {
            painter.setBrush(withAlpha(d.slatEdge, 150));
        } else {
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
    QLinearGradient sheen(-0.7, -0.7, 0.2, 0.2);
    sheen.setColorAt(0.0, d.lensReflection);
    // Fades to the same colour at zero alpha, so the tint stays constant as it thins out; beyond
    // the gradient's end the sheen adds nothing to the glass.
    sheen.setColorAt(1.0, withAlpha(d.lensReflection, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sheen);
    painter.drawPath(m_sheen);
}
