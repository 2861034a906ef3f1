#pragma once

#include "scenes/SignalLampPainter.h"
#include "scenes/drawings/SceneDrawings.h"

#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <future>
#include <map>
#include <utility>

class QPainter;

// The ship and the signal lamp aboard it, drawn once for the scale they are seen at and kept as
// pictures that each paint of the sea only places, heaved and rolled: drawing the ship's paths
// anew at every swell paint costs several times more than moving a picture of it. A picture is
// drawn again when its scale changes (a new distance, the binocular view, a new view size) and
// only then. The lamp is kept dark and lit, so that a switch of the light draws nothing new; its
// glow is a picture of its own, laid over the sea with the screen blend the glow is drawn with.
// The ship at a new scale is drawn on a worker thread; until it comes, the picture at the scale
// before is shown scaled to the new one.
class OceanSprites {
public:
    // A picture and the point in it that the placement's origin falls on.
    struct Sprite {
        QImage image;
        QPointF anchor;
        bool isNull() const { return image.isNull(); }
        // Draws the picture with its anchor at the painter's origin.
        void paint(QPainter& painter) const;
    };

    // The lamp's own drawing, in which its lens has a fixed radius, and where its foot stands in it.
    struct LampGeometry {
        QSizeF view;
        QSizeF light;
        QPointF foot;
        double lensRadius = 0.0;
    };

    explicit OceanSprites(const SignalLampViewDefinition& lamp, double lensAbovePedestalFoot,
                          double glowReachInLenses);

    // A picture and how much to scale it about its anchor to show it at the size asked for.
    struct Placed {
        const Sprite* sprite = nullptr;
        QSizeF scale{1.0, 1.0};
    };
    // The ship seen from the side, `pixelsPerUnit` wide and high per model unit (a negative width
    // draws it seen from its other side), with its origin as anchor. A new ship, or the first,
    // is drawn at once; the same ship at a new scale is ordered from the worker.
    Placed ship(drawings::ShipKind kind, bool night, const QSizeF& pixelsPerUnit);
    // Whether a ship picture ordered from the worker has come since the last call: the ship is
    // then to be painted again.
    bool takeDrawnShip();
    bool shipPending() const { return m_pendingShip.valid(); }
    // Blocks until the worker has drawn what it was given; takeDrawnShip() then takes it.
    void waitForShip();
    ~OceanSprites();
    // The lamp on its pedestal (its housing, its light and its handle), `lensRadius` pixels across
    // its lens, with its foot as anchor. Both looks are drawn at once for a new size.
    const Sprite& lamp(double lensRadius, bool lit, double handleDegrees);
    // All the lit lamp's glow, with the lamp's foot as anchor, to be drawn with the screen blend.
    const Sprite& glow(double lensRadius);

    LampGeometry lampGeometry() const;
    // How many times a picture has been drawn: the ship, and the lamp with its glow.
    int shipDrawings() const { return m_shipDrawings; }
    int lampDrawings() const { return m_lampDrawings; }

private:
    struct ShipKey {
        drawings::ShipKind kind = drawings::ShipKind::Destroyer;
        bool night = false;
        QSizeF pixelsPerUnit;
        bool operator==(const ShipKey& other) const {
            return kind == other.kind && night == other.night && pixelsPerUnit == other.pixelsPerUnit;
        }
    };

    static Sprite drawShip(const ShipKey& key);
    void orderShip();
    void forgetLampsUnlessSized(double lensRadius);
    Sprite drawLamp(double lensRadius, bool lit, double handleDegrees) const;
    Sprite drawGlow(double lensRadius) const;

    const SignalLampViewDefinition& m_lamp;
    SignalLampPainter m_painter;
    double m_lensAbovePedestalFoot;
    double m_glowReachInLenses;

    ShipKey m_shipKey;
    Sprite m_ship;
    // The ship the view shows now, and the one the worker is drawing.
    ShipKey m_wantedShip;
    ShipKey m_pendingKey;
    std::future<Sprite> m_pendingShip;
    double m_lampLensRadius = -1.0;
    std::map<std::pair<bool, double>, Sprite> m_lamps; // by (lit, handle degrees)
    Sprite m_glow;
    int m_shipDrawings = 0;
    int m_lampDrawings = 0;
};
