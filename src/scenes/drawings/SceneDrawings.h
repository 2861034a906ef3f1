#pragma once

#include <QPointF>
#include <QRectF>
#include <vector>

class QPainter;

// The pictures of the background scenes, drawn with QPainter. Each function draws in the
// coordinates it names, and what it draws depends on its arguments alone: the still parts are
// kept painted for the latest size only to save time. The scene views decide where and how large.
namespace drawings {

enum class ShipKind {
    Destroyer,          // "Ship – Lawrence", and the ship of the night scene
    LittoralCombatShip, // "Ship – LCS Freedom"
    AircraftCarrier,    // "Ship – Nimitz"
};

// A ship is drawn in its own model units, seen from the side: x along the hull with the bow
// towards +x, y upwards, the waterline at y = 0. Model units are metres.
QRectF shipBounds(ShipKind kind);
// Where the signal lamp stands on the ship (its "LampBase"), in model units.
QPointF lampBase(ShipKind kind);
// By night the ship is dark but for dim, steady navigation lights.
void paintShip(QPainter& painter, ShipKind kind, bool night);

// The swell of the sea at a place along the horizon and a time in seconds: how far a floating
// object rises (model units, upwards positive) and how far it rolls (degrees).
double swellHeave(double time, double x);
double swellRoll(double time, double x);

// Sky and sea fill `area` (device coordinates); the horizon lies at `horizonY` in it.
void paintSky(QPainter& painter, const QRectF& area, double horizonY, bool night, double time);
void paintSea(QPainter& painter, const QRectF& area, double horizonY, bool night, double time);
// Where the night sky's twinkling stars look different at `to` than at `from`: all of the sky
// that changes between the two times.
std::vector<QRectF> starsTwinklingBetween(const QRectF& area, double horizonY, double from, double to);

// The two hand-held signal flashlights (1 and 2), filling `area` as large as their shape allows,
// and where their lens lies in that area.
void paintFlashlight(QPainter& painter, int which, const QRectF& area, bool lit);
QRectF flashlightLens(int which, const QRectF& area);
// All that the flashlight covers in `area`, lit with its glow or dark.
QRectF flashlightExtent(int which, const QRectF& area);

} // namespace drawings
