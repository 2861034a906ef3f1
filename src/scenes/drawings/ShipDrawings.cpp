#include "scenes/drawings/DrawingPalette.h"
#include "scenes/drawings/DrawingShapes.h"
#include "scenes/drawings/SceneDrawings.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <initializer_list>
#include <vector>

namespace drawings {
namespace {

// What a piece of a ship is decides how it is painted by day and by night.
enum class Role {
    Hull,      // the hull, shaded from the deck edge down to the water
    Structure, // decks houses, bridges, funnels, turrets: lighter, lit from above
    Shade,     // faces turned away from the light
    Detail,    // windows, doors, openings: dark by day, lost by night
    Line,      // masts, yards, barrels, rails: stroked with their own width
};

struct Part {
    Role role;
    QPainterPath path;
    double width = 0; // for lines, in metres
};

// The sidelights stand on the bridge wings beside the signal lamp, never under it.
struct NavigationLights {
    QPointF masthead;
    QPointF starboard; // the near sidelight, seen from the starboard side
    QPointF port;      // the far sidelight, just showing past the bridge
    QPointF stern;
};

struct ShipPlan {
    QRectF bounds;
    QPointF lampBase;
    double deckEdge = 0; // the top of the hull amidships, where its shading starts
    std::vector<Part> parts;
    NavigationLights lights;
};

QPainterPath box(double left, double bottom, double right, double top) {
    return closedPolygon({{left, bottom}, {right, bottom}, {right, top}, {left, top}});
}

QPainterPath line(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    return path;
}

QPainterPath dome(const QPointF& centre, double radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// A row of equal windows along a bridge front or an island.
QPainterPath windowRow(double left, double right, double bottom, double top, int count) {
    QPainterPath path;
    const double pitch = (right - left) / count;
    for (int i = 0; i < count; ++i) {
        const double x = left + i * pitch;
        path.addRect(QRectF(x + pitch * 0.15, bottom, pitch * 0.7, top - bottom));
    }
    return path;
}

// The waterline band, painted over the lowest strip of a hull.
QPainterPath bootTopping(const QPainterPath& hull, double top) {
    const QRectF band(hull.boundingRect().left() - 1, hull.boundingRect().top() - 1,
                      hull.boundingRect().width() + 2, top - hull.boundingRect().top() + 1);
    QPainterPath strip;
    strip.addRect(band);
    return hull.intersected(strip);
}

// An Arleigh Burke class destroyer: raked bow with the gun forward, the block of the forward
// superstructure with the bridge and a tripod mast, two stacks, the hangar and the flight deck aft.
ShipPlan destroyer() {
    ShipPlan plan;
    plan.bounds = QRectF(-78, -3, 158, 51);
    plan.deckEdge = 8.5;
    const QPainterPath hull = closedPolygon({{-77, 6.6},
                                             {-40, 7.0},
                                             {0, 7.6},
                                             {30, 8.4},
                                             {55, 9.6},
                                             {79.5, 11.4},
                                             {71, 0},
                                             {66, -3},
                                             {-73, -3},
                                             {-77, 0.4}});
    auto& p = plan.parts;
    p.push_back({Role::Hull, hull});
    p.push_back({Role::Detail, bootTopping(hull, 0.6)});
    // Hangar and flight deck aft, the midships deckhouse with both stacks.
    p.push_back({Role::Structure, box(-58, 6.9, -36, 14.8)});
    p.push_back({Role::Shade, box(-58, 6.9, -56.8, 14.8)});
    p.push_back({Role::Shade, box(-55.5, 8.0, -48.5, 13.2)});
    p.push_back({Role::Structure, box(-36, 7.0, 2, 13.6)});
    p.push_back({Role::Structure, closedPolygon({{-31, 13.6}, {-23.5, 13.6}, {-24.5, 21.2}, {-30.5, 21.2}})});
    p.push_back({Role::Structure, closedPolygon({{-8.5, 13.6}, {-1, 13.6}, {-2, 22.4}, {-8, 22.4}})});
    p.push_back({Role::Detail, box(-30.2, 20.4, -25, 21.2)});
    p.push_back({Role::Detail, box(-7.7, 21.6, -2.4, 22.4)});
    // The forward superstructure, its slanted front carrying the radar face.
    p.push_back(
        {Role::Structure,
         closedPolygon({{0, 7.6}, {37, 8.5}, {31, 20}, {29, 21.4}, {12, 21.4}, {12, 18.6}, {0, 18.6}})});
    p.push_back({Role::Shade, closedPolygon({{37, 8.5}, {31, 20}, {29.4, 20}, {34.6, 8.5}})});
    p.push_back({Role::Structure, closedPolygon({{14, 21.4}, {29, 21.4}, {28.2, 23.4}, {15, 23.4}})});
    p.push_back({Role::Detail, windowRow(18, 28.2, 21.9, 22.9, 6)});
    p.push_back({Role::Structure, box(26, 23.4, 35.6, 24.0)}); // bridge wing
    p.push_back(
        {Role::Shade,
         closedPolygon({{25, 11.5}, {31, 11.5}, {32.5, 14.5}, {31, 17.5}, {25, 17.5}, {23.5, 14.5}})});
    // Tripod mast with its yards and radar.
    p.push_back({Role::Line, line({{13.5, 23.4}, {17.5, 40}}), 0.9});
    p.push_back({Role::Line, line({{21.5, 23.4}, {17.5, 40}}), 0.9});
    p.push_back({Role::Line, line({{17.5, 40}, {17.5, 47.5}}), 0.5});
    p.push_back({Role::Line, line({{11.5, 36.5}, {23.5, 36.5}}), 0.45});
    p.push_back({Role::Line, line({{13.5, 42.5}, {21.5, 42.5}}), 0.4});
    p.push_back({Role::Structure, box(15.5, 33.2, 20, 34.6)});
    // Vertical launchers and the 5-inch gun forward.
    p.push_back({Role::Structure, box(39, 8.6, 47, 9.9)});
    p.push_back({Role::Structure, closedPolygon({{50, 9.4}, {57.5, 9.6}, {56, 12.8}, {51.2, 12.8}})});
    p.push_back({Role::Line, line({{56.5, 11.6}, {66.5, 12.3}}), 0.5});
    p.push_back({Role::Line, line({{-77, 7.6}, {-58, 7.6}}), 0.2}); // flight deck netting
    plan.lampBase = QPointF(34.5, 24.0);
    plan.lights = {{17.5, 38.0}, {30.5, 24.5}, {27.5, 24.6}, {-76.5, 7.4}};
    return plan;
}

// The Freedom class littoral combat ship: a low semi-planing hull with a long foredeck and the
// gun, a tall boxy superstructure aft of midships topped by an enclosed mast, the flight deck
// over the broad stern.
ShipPlan littoralCombatShip() {
    ShipPlan plan;
    plan.bounds = QRectF(-59, -2.5, 119, 42);
    plan.deckEdge = 8;
    const QPainterPath hull = closedPolygon(
        {{-58.5, 7.8}, {0, 7.8}, {40, 8.6}, {59.5, 10.2}, {49, 0.6}, {45, -2.5}, {-52, -2.5}, {-58.5, 1.8}});
    auto& p = plan.parts;
    p.push_back({Role::Hull, hull});
    p.push_back({Role::Detail, bootTopping(hull, 0.6)});
    p.push_back({Role::Shade, closedPolygon({{-58.5, 7.8}, {-58.5, 1.8}, {-57.2, 2.4}, {-57.2, 7.8}})});
    // Flight deck edge and safety nets over the stern.
    p.push_back({Role::Structure, box(-59, 7.8, -35, 8.8)});
    p.push_back({Role::Line, line({{-59, 9.6}, {-35, 9.6}}), 0.2});
    // The hangar and the great box of the superstructure, the bridge at its forward end.
    p.push_back(
        {Role::Structure,
         closedPolygon(
             {{-35, 7.8}, {19, 7.8}, {15.5, 19.6}, {12, 21.6}, {-2, 21.6}, {-2, 19.6}, {-35, 19.6}})});
    p.push_back({Role::Shade, closedPolygon({{19, 7.8}, {15.5, 19.6}, {13.8, 19.6}, {17.2, 7.8}})});
    p.push_back({Role::Shade, box(-34, 9.0, -23, 17.6)}); // hangar door
    p.push_back({Role::Line, line({{-34, 13.3}, {-23, 13.3}}), 0.25});
    p.push_back({Role::Detail, windowRow(1, 13, 19.9, 20.9, 7)});
    p.push_back({Role::Structure, box(8, 21.6, 16.5, 22.3)}); // bridge wing
    // The enclosed, tapering mast and its radome.
    p.push_back({Role::Structure, closedPolygon({{-12, 21.6}, {0, 21.6}, {-2.5, 31.5}, {-9.5, 31.5}})});
    p.push_back({Role::Shade, closedPolygon({{0, 21.6}, {-2.5, 31.5}, {-3.6, 31.5}, {-1.4, 21.6}})});
    p.push_back({Role::Line, line({{-6, 31.5}, {-6, 38.8}}), 0.45});
    p.push_back({Role::Line, line({{-10, 34.5}, {-2, 34.5}}), 0.35});
    p.push_back({Role::Structure, dome({-6, 33.0}, 1.6)});
    // Air search radar on the superstructure roof aft, the 57 mm gun on the foredeck.
    p.push_back({Role::Structure, box(-28, 19.6, -20, 21.0)});
    p.push_back({Role::Structure, closedPolygon({{30, 8.4}, {36, 8.6}, {35, 11.4}, {31, 11.4}})});
    p.push_back({Role::Line, line({{35.2, 10.4}, {42, 10.8}}), 0.35});
    plan.lampBase = QPointF(15.5, 22.3);
    plan.lights = {{-6, 37.0}, {12.0, 22.8}, {9.8, 22.9}, {-58.2, 9.2}};
    return plan;
}

// A Nimitz class carrier: the long flat flight deck overhanging bow and stern, the elevator
// openings in the hull, the island standing aft of amidships with its mast, aircraft parked.
ShipPlan aircraftCarrier() {
    ShipPlan plan;
    plan.bounds = QRectF(-167, -3.5, 335, 67);
    plan.deckEdge = 18;
    const QPainterPath hull = closedPolygon(
        {{-161, 17.4}, {167, 17.4}, {158, 4}, {153, 0}, {149, -3.5}, {-150, -3.5}, {-156, 2}, {-159, 9}});
    auto& p = plan.parts;
    p.push_back({Role::Hull, hull});
    p.push_back({Role::Detail, bootTopping(hull, 0.7)});
    p.push_back({Role::Detail, box(-72, 8.5, -56, 15.8)}); // elevator openings
    p.push_back({Role::Detail, box(18, 8.5, 34, 15.8)});
    p.push_back({Role::Detail, box(48, 8.5, 64, 15.8)});
    p.push_back({Role::Line, line({{-150, 12}, {150, 12}}), 0.35});
    // The flight deck slab with its sponsons.
    p.push_back({Role::Structure, closedPolygon({{-167, 17.4}, {168, 17.4}, {168, 20.2}, {-167, 20.2}})});
    p.push_back({Role::Shade, closedPolygon({{-167, 17.4}, {168, 17.4}, {168, 18.4}, {-167, 18.4}})});
    p.push_back({Role::Structure, closedPolygon({{-140, 12.5}, {-118, 12.5}, {-116, 17.4}, {-142, 17.4}})});
    p.push_back({Role::Structure, closedPolygon({{110, 13.5}, {130, 13.5}, {132, 17.4}, {108, 17.4}})});
    // The island: the lower block, the bridge levels with their windows, the mast and radars.
    p.push_back({Role::Structure, closedPolygon({{-52, 20.2}, {-16, 20.2}, {-17, 31.5}, {-49, 31.5}})});
    p.push_back({Role::Shade, closedPolygon({{-16, 20.2}, {-17, 31.5}, {-18.6, 31.5}, {-17.6, 20.2}})});
    p.push_back({Role::Structure, closedPolygon({{-46, 31.5}, {-20, 31.5}, {-21, 40}, {-43, 40}})});
    p.push_back({Role::Detail, windowRow(-41, -22, 36.2, 38.2, 9)});
    p.push_back({Role::Detail, windowRow(-45, -19, 27.5, 29.2, 11)});
    p.push_back({Role::Structure, box(-25, 40, -15.5, 40.8)}); // bridge wing
    p.push_back({Role::Structure, box(-40, 40, -28, 44)});
    p.push_back({Role::Line, line({{-34, 44}, {-34, 63}}), 0.8});
    p.push_back({Role::Line, line({{-41, 54}, {-27, 54}}), 0.5});
    p.push_back({Role::Line, line({{-38.5, 59}, {-29.5, 59}}), 0.4});
    p.push_back({Role::Structure, box(-37.5, 47, -30.5, 49)});
    p.push_back({Role::Structure, dome({-42.5, 45.5}, 1.8)});
    // Aircraft on deck, nose forward: a fuselage, a fin and a canopy bump each.
    for (const double x : {-140.0, -112.0, -86.0, 32.0, 62.0, 96.0, 128.0}) {
        p.push_back({Role::Structure, closedPolygon({{x - 8, 20.2},
                                                     {x + 8, 20.2},
                                                     {x + 9.5, 21.2},
                                                     {x + 4, 22.2},
                                                     {x - 5, 22.0},
                                                     {x - 7, 24.6},
                                                     {x - 8.5, 24.6}})});
    }
    plan.lampBase = QPointF(-16.5, 40.8);
    plan.lights = {{-34, 60.5}, {-21.5, 41.3}, {-24.0, 41.4}, {-162, 19.5}};
    return plan;
}

const ShipPlan& planFor(ShipKind kind) {
    static const ShipPlan plans[] = {destroyer(), littoralCombatShip(), aircraftCarrier()};
    return plans[static_cast<int>(kind)];
}

QBrush dayBrush(Role role, const ShipPlan& plan) {
    switch (role) {
    case Role::Hull: {
        QLinearGradient shading(0, plan.deckEdge, 0, 0);
        shading.setColorAt(0, palette::hullLight);
        shading.setColorAt(1, palette::hullDark);
        return shading;
    }
    case Role::Structure: {
        QLinearGradient shading(0, plan.bounds.bottom(), 0, plan.deckEdge);
        shading.setColorAt(0, palette::structureLight);
        shading.setColorAt(1, palette::structureDark);
        return shading;
    }
    case Role::Shade:
        return palette::structureDark.darker(115);
    case Role::Detail:
        return palette::window;
    case Role::Line:
        return palette::rigging;
    }
    return {};
}

QBrush nightBrush(Role role) {
    return role == Role::Hull ? palette::nightHull : palette::nightStructure;
}

void paintParts(QPainter& painter, const ShipPlan& plan, bool night) {
    QPen edge(night ? palette::nightOutline : palette::outline, 1.0);
    edge.setCosmetic(true);
    for (const Part& part : plan.parts) {
        const QBrush brush = night ? nightBrush(part.role) : dayBrush(part.role, plan);
        if (part.role == Role::Line) {
            painter.strokePath(part.path, QPen(brush, part.width, Qt::SolidLine, Qt::FlatCap));
            continue;
        }
        if (night && part.role == Role::Detail) {
            continue; // openings vanish into the dark hull
        }
        painter.setPen(part.role == Role::Detail ? Qt::NoPen : edge);
        painter.setBrush(brush);
        painter.drawPath(part.path);
    }
}

// A navigation light: a small steady point with a faint halo, never bright enough to compete
// with the signal lamp.
void paintNavigationLight(QPainter& painter, const QPointF& at, const QColor& colour, double size) {
    QColor halo = colour;
    halo.setAlpha(70);
    QRadialGradient glow(at, size * 2);
    glow.setColorAt(0, halo);
    glow.setColorAt(1, Qt::transparent);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(at, size * 2, size * 2);
    painter.setBrush(colour);
    painter.drawEllipse(at, size * 0.5, size * 0.5);
}

void paintNavigationLights(QPainter& painter, const ShipPlan& plan) {
    const double size = plan.bounds.width() / 160.0;
    const NavigationLights& l = plan.lights;
    paintNavigationLight(painter, l.port, palette::portLight.darker(140), size * 0.8);
    paintNavigationLight(painter, l.starboard, palette::starboardLight, size);
    paintNavigationLight(painter, l.masthead, palette::mastheadLight, size);
    paintNavigationLight(painter, l.stern, palette::mastheadLight.darker(120), size * 0.8);
}

} // namespace

QRectF shipBounds(ShipKind kind) {
    return planFor(kind).bounds;
}

QPointF lampBase(ShipKind kind) {
    return planFor(kind).lampBase;
}

void paintShip(QPainter& painter, ShipKind kind, bool night) {
    const ShipPlan& plan = planFor(kind);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintParts(painter, plan, night);
    if (night) {
        paintNavigationLights(painter, plan);
    }
    painter.restore();
}

} // namespace drawings
