#include "scenes/drawings/DrawingPalette.h"
#include "scenes/drawings/SceneDrawings.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace drawings {
namespace {

constexpr double twoPi = 2 * std::numbers::pi;

// Two long swells from slightly different directions and a shorter wind sea on top: enough to
// keep a floating ship from moving in a visible loop.
struct Swell {
    double height;     // metres, crest to mean level
    double period;     // seconds
    double wavelength; // metres along the horizon
    double phase;
};
constexpr std::array<Swell, 3> swells{{{0.55, 8.2, 140.0, 0.0}, {0.30, 5.3, 61.0, 1.9}, {0.12, 3.1, 23.0, 4.2}}};

// The same scattering of stars and glints at every paint: a small fixed-seed generator.
class Scatter {
public:
    explicit Scatter(unsigned seed)
        : m_state(seed) {}
    double next() {
        m_state = m_state * 1664525u + 1013904223u;
        return double(m_state >> 8) / double(1u << 24);
    }

private:
    unsigned m_state;
};

// Where the sun stands by day and the moon by night, as shares of the sky's width and height.
QPointF sunIn(const QRectF& area, double horizonY) {
    return {area.left() + area.width() * 0.76, area.top() + (horizonY - area.top()) * 0.34};
}
QPointF moonIn(const QRectF& area, double horizonY) {
    return {area.left() + area.width() * 0.24, area.top() + (horizonY - area.top()) * 0.30};
}
double discRadius(const QRectF& area) {
    return std::min(area.width(), area.height()) * 0.035;
}

QRectF skyOf(const QRectF& area, double horizonY) {
    return {area.left(), area.top(), area.width(), std::max(0.0, horizonY - area.top())};
}
QRectF seaOf(const QRectF& area, double horizonY) {
    const double top = std::clamp(horizonY, area.top(), area.bottom());
    return {area.left(), top, area.width(), area.bottom() - top};
}

// Gradients fill their target's bounding box, so one made once serves every size.
QLinearGradient verticalGradient(std::initializer_list<QGradientStop> stops) {
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setStops(QGradientStops(stops));
    return gradient;
}
const QLinearGradient& daySky() {
    static const QLinearGradient g = verticalGradient(
        {{0.0, palette::daySkyTop}, {0.55, palette::daySkyMiddle}, {1.0, palette::daySkyHorizon}});
    return g;
}
const QLinearGradient& nightSky() {
    static const QLinearGradient g = verticalGradient({{0.0, palette::nightSkyTop}, {1.0, palette::nightSkyHorizon}});
    return g;
}
const QLinearGradient& daySea() {
    static const QLinearGradient g = verticalGradient(
        {{0.0, palette::daySeaHorizon}, {0.25, palette::daySeaMiddle}, {1.0, palette::daySeaNear}});
    return g;
}
const QLinearGradient& nightSea() {
    static const QLinearGradient g = verticalGradient({{0.0, palette::nightSeaHorizon}, {1.0, palette::nightSeaNear}});
    return g;
}

QColor withAlpha(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    return colour;
}

void paintHalo(QPainter& painter, const QPointF& centre, double radius, const QColor& colour, int alpha) {
    QRadialGradient halo(centre, radius);
    halo.setColorAt(0, withAlpha(colour, alpha));
    halo.setColorAt(0.35, withAlpha(colour, alpha / 3));
    halo.setColorAt(1, withAlpha(colour, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(halo);
    painter.drawEllipse(centre, radius, radius);
}

// A cloud is a cluster of soft ellipses; the clouds drift slowly along the horizon.
void paintClouds(QPainter& painter, const QRectF& sky, double time) {
    struct Cloud {
        double x, y, size;
    };
    constexpr std::array<Cloud, 4> clouds{{{0.12, 0.62, 1.0}, {0.42, 0.78, 0.7}, {0.63, 0.55, 1.3}, {0.92, 0.72, 0.8}}};
    constexpr std::array<QPointF, 5> puffs{{{-1.0, 0.15}, {-0.45, -0.25}, {0.1, -0.38}, {0.6, -0.15}, {1.0, 0.18}}};
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(palette::cloud, 120));
    const double unit = sky.width() * 0.035;
    for (const Cloud& c : clouds) {
        const double drift = std::fmod(c.x + time * 0.002, 1.2) - 0.1;
        const QPointF centre(sky.left() + sky.width() * drift, sky.top() + sky.height() * c.y);
        QPainterPath cloud;
        for (const QPointF& puff : puffs) {
            cloud.addEllipse(centre + puff * unit * c.size * 1.4, unit * c.size, unit * c.size * 0.55);
        }
        cloud.setFillRule(Qt::WindingFill);
        painter.drawPath(cloud);
    }
}

struct Star {
    QPointF place; // shares of the sky
    int brightness;
    double twinkle;
};
const std::vector<Star>& stars() {
    static const std::vector<Star> all = [] {
        std::vector<Star> made;
        Scatter scatter(20241u);
        for (int i = 0; i < 220; ++i) {
            const double x = scatter.next();
            const double y = std::pow(scatter.next(), 1.4); // fewer in the haze over the horizon
            const double level = scatter.next();
            made.push_back({{x, y * 0.92}, level > 0.93 ? 2 : (level > 0.6 ? 1 : 0), scatter.next() * twoPi});
        }
        return made;
    }();
    return all;
}

void paintStars(QPainter& painter, const QRectF& sky, double time) {
    static const std::array<QColor, 3> shades{withAlpha(palette::star, 90), withAlpha(palette::star, 160),
                                              palette::star};
    std::array<std::vector<QPointF>, 3> byShade;
    for (const Star& s : stars()) {
        // Stars near the horizon twinkle: some drop a shade for a moment.
        const bool dimmed = s.brightness > 0 && std::sin(time * 3.1 + s.twinkle) > 0.85;
        const int shade = dimmed ? s.brightness - 1 : s.brightness;
        byShade[shade].push_back({sky.left() + s.place.x() * sky.width(), sky.top() + s.place.y() * sky.height()});
    }
    for (int shade = 0; shade < 3; ++shade) {
        painter.setPen(QPen(shades[shade], shade == 2 ? 2.2 : 1.4, Qt::SolidLine, Qt::RoundCap));
        painter.drawPoints(byShade[shade].data(), int(byShade[shade].size()));
    }
}

// A waxing gibbous moon: the disc, its darker limb and a few seas.
void paintMoon(QPainter& painter, const QPointF& centre, double radius) {
    paintHalo(painter, centre, radius * 5, palette::moon, 55);
    QRadialGradient face(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.4);
    face.setColorAt(0, palette::moon);
    face.setColorAt(1, palette::moonShade);
    painter.setBrush(face);
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(withAlpha(palette::moonShade.darker(130), 110));
    painter.drawEllipse(centre + QPointF(-radius * 0.25, -radius * 0.2), radius * 0.28, radius * 0.22);
    painter.drawEllipse(centre + QPointF(radius * 0.2, radius * 0.25), radius * 0.22, radius * 0.18);
    painter.drawEllipse(centre + QPointF(radius * 0.35, -radius * 0.35), radius * 0.14, radius * 0.12);
}

// The swell seen from the ship's eye: rows of waves that crowd towards the horizon and grow
// towards the viewer, each row a light crest over a darker trough.
QPainterPath waveRow(const QRectF& sea, double y, double amplitude, double wavelength, double shift) {
    QPainterPath row;
    const double step = std::max(8.0, wavelength / 6.0);
    row.moveTo(sea.left(), y);
    for (double x = sea.left(); x <= sea.right() + step; x += step) {
        const double s = twoPi * (x / wavelength) + shift;
        row.lineTo(x, y - amplitude * (std::sin(s) + 0.35 * std::sin(2 * s + 1.1)));
    }
    return row;
}

void paintSwellRows(QPainter& painter, const QRectF& sea, bool night, double time) {
    constexpr int rows = 16;
    const QColor crest = night ? withAlpha(palette::nightSwell, 150) : withAlpha(palette::swellCrest, 70);
    const QColor trough = night ? withAlpha(palette::nightSeaNear, 120) : withAlpha(palette::swellTrough, 70);
    for (int k = 1; k <= rows; ++k) {
        const double depth = std::pow(double(k) / rows, 1.7);
        const double y = sea.top() + sea.height() * depth;
        const double amplitude = 0.6 + sea.height() * 0.012 * depth;
        const double wavelength = sea.width() * (0.03 + 0.16 * depth);
        const double shift = time * (0.6 + 0.5 * depth) + k * 2.3;
        const QPainterPath row = waveRow(sea, y, amplitude, wavelength, shift);
        painter.strokePath(row.translated(0, amplitude * 1.4), QPen(trough, 1.0 + amplitude * 0.9));
        painter.strokePath(row, QPen(crest, 0.6 + amplitude * 0.35));
    }
}

// Short flashes of light on the water below the sun or the moon; each one comes and goes.
void paintGlitter(QPainter& painter, const QRectF& sea, double x, const QColor& colour, double time) {
    Scatter scatter(7001u);
    QPainterPath glints;
    for (int i = 0; i < 90; ++i) {
        const double depth = std::pow(scatter.next(), 1.3);
        const double spread = (scatter.next() - 0.5) * (0.04 + 0.22 * depth) * sea.width();
        const double rate = 1.5 + scatter.next() * 2.5;
        const double phase = scatter.next() * twoPi;
        if (std::sin(time * rate + phase) < 0.2) {
            continue;
        }
        const double length = 2 + depth * sea.width() * 0.018;
        const double thickness = 0.8 + depth * 2.2;
        const double y = sea.top() + 1 + depth * (sea.height() - 2);
        glints.addRoundedRect(QRectF(x + spread - length / 2, y, length, thickness), thickness / 2, thickness / 2);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(glints);
}

double swellPhase(const Swell& s, double time, double x) {
    return twoPi * (time / s.period - x / s.wavelength) + s.phase;
}

} // namespace

double swellHeave(double time, double x) {
    double heave = 0;
    for (const Swell& s : swells) {
        heave += s.height * std::sin(swellPhase(s, time, x));
    }
    return heave;
}

// A hull lying along the horizon rolls with the slope of the water under it, gently damped.
double swellRoll(double time, double x) {
    double slope = 0;
    for (const Swell& s : swells) {
        slope += s.height * twoPi / s.wavelength * std::cos(swellPhase(s, time, x));
    }
    constexpr double radiansToDegrees = 180.0 / std::numbers::pi;
    constexpr double damping = 0.6;
    return -std::atan(slope) * radiansToDegrees * damping;
}

void paintSky(QPainter& painter, const QRectF& area, double horizonY, bool night, double time) {
    const QRectF sky = skyOf(area, horizonY);
    if (sky.isEmpty()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(sky);
    painter.fillRect(sky, night ? nightSky() : daySky());
    if (night) {
        paintStars(painter, sky, time);
        paintMoon(painter, moonIn(area, horizonY), discRadius(area));
    } else {
        const QPointF sun = sunIn(area, horizonY);
        paintHalo(painter, sun, discRadius(area) * 7, palette::sunHalo, 150);
        painter.setBrush(palette::sunCore);
        painter.drawEllipse(sun, discRadius(area), discRadius(area));
        paintClouds(painter, sky, time);
    }
    painter.restore();
}

void paintSea(QPainter& painter, const QRectF& area, double horizonY, bool night, double time) {
    const QRectF sea = seaOf(area, horizonY);
    if (sea.isEmpty()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(sea);
    painter.fillRect(sea, night ? nightSea() : daySea());
    paintSwellRows(painter, sea, night, time);
    if (night) {
        paintGlitter(painter, sea, moonIn(area, horizonY).x(), withAlpha(palette::moonGlitter, 150), time);
    } else {
        paintGlitter(painter, sea, sunIn(area, horizonY).x(), palette::glint, time);
    }
    // A thin band of haze where sea meets sky.
    painter.fillRect(QRectF(sea.left(), sea.top(), sea.width(), std::max(1.0, sea.height() * 0.01)),
                     withAlpha(night ? palette::nightSkyHorizon : palette::daySkyHorizon, 140));
    painter.restore();
}

} // namespace drawings
