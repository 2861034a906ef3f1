#include "scenes/drawings/DrawingPalette.h"
#include "scenes/drawings/DrawingShapes.h"
#include "scenes/drawings/SceneDrawings.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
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
constexpr std::array<Swell, 3> swells{
    {{0.55, 8.2, 140.0, 0.0}, {0.30, 5.3, 61.0, 1.9}, {0.12, 3.1, 23.0, 4.2}}};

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
    static const QLinearGradient g =
        verticalGradient({{0.0, palette::nightSkyTop}, {1.0, palette::nightSkyHorizon}});
    return g;
}
const QLinearGradient& daySea() {
    static const QLinearGradient g = verticalGradient(
        {{0.0, palette::daySeaHorizon}, {0.25, palette::daySeaMiddle}, {1.0, palette::daySeaNear}});
    return g;
}
const QLinearGradient& nightSea() {
    static const QLinearGradient g =
        verticalGradient({{0.0, palette::nightSeaHorizon}, {1.0, palette::nightSeaNear}});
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

// A cloud is a cluster of soft, flattened ellipses over a flat base.
void paintClouds(QPainter& painter, const QRectF& sky) {
    struct Cloud {
        double x, y, size;
    };
    constexpr std::array<Cloud, 4> clouds{
        {{0.12, 0.62, 1.0}, {0.42, 0.78, 0.7}, {0.63, 0.55, 1.3}, {0.92, 0.72, 0.8}}};
    constexpr std::array<QPointF, 5> puffs{
        {{-1.0, 0.15}, {-0.45, -0.25}, {0.1, -0.38}, {0.6, -0.15}, {1.0, 0.18}}};
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(palette::cloud, 100));
    const double unit = sky.width() * 0.035;
    for (const Cloud& c : clouds) {
        const QPointF centre(sky.left() + sky.width() * c.x, sky.top() + sky.height() * c.y);
        QPainterPath cloud;
        for (const QPointF& puff : puffs) {
            cloud.addEllipse(centre + puff * unit * c.size * 1.4, unit * c.size * 1.2, unit * c.size * 0.45);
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

// The brightest stars twinkle, dropping a shade now and then; the others hold steady.
bool twinkles(const Star& s) {
    return s.brightness == 2;
}

bool dimmedAt(const Star& s, double time) {
    return twinkles(s) && std::sin(time * 3.1 + s.twinkle) > 0.85;
}

QPointF starIn(const QRectF& sky, const Star& s) {
    return {sky.left() + s.place.x() * sky.width(), sky.top() + s.place.y() * sky.height()};
}

constexpr double brightStarPen = 2.2;
constexpr double starPen = 1.4;

void paintStars(QPainter& painter, const QRectF& sky, double time, bool twinkling) {
    static const std::array<QColor, 3> shades{withAlpha(palette::star, 90), withAlpha(palette::star, 160),
                                              palette::star};
    std::array<std::vector<QPointF>, 3> byShade;
    for (const Star& s : stars()) {
        if (twinkles(s) != twinkling) {
            continue;
        }
        const int shade = dimmedAt(s, time) ? s.brightness - 1 : s.brightness;
        byShade[shade].push_back(starIn(sky, s));
    }
    for (int shade = 0; shade < 3; ++shade) {
        const double width = shade == 2 ? brightStarPen : starPen;
        painter.setPen(QPen(shades[shade], width, Qt::SolidLine, Qt::RoundCap));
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
// towards the viewer, each row a light crest over a darker trough. Antialiased fills are slow,
// so each row is painted once, one wavelength of it, and a frame tiles it across the sea at the
// offset the time gives.
struct SwellRow {
    QPixmap tile;
    double top;        // of the tile, from the top of the sea
    double wavelength; // pixels: the width of the tile, after which the row repeats itself
    double pixelsPerSecond;
};

struct Ribbon {
    double y;
    double amplitude;
    double wavelength;
    double phase;
    double thickness;
};

QPolygonF ribbonOutline(const Ribbon& r, double width) {
    // A whole number of steps to the wavelength, so that tiles meet without a seam.
    const double step = r.wavelength / std::clamp(std::ceil(r.wavelength / 4.0), 8.0, 64.0);
    auto crestAt = [&r](double x) {
        const double s = twoPi * (x / r.wavelength) + r.phase;
        return r.y - r.amplitude * (std::sin(s) + 0.35 * std::sin(2 * s + 1.1));
    };
    const int points = int(std::ceil(width / step)) + 3;
    QPolygonF outline;
    for (int i = 0; i < points; ++i) {
        const double x = (i - 1) * step;
        outline << QPointF(x, crestAt(x));
    }
    for (int i = points - 1; i >= 0; --i) {
        const double x = (i - 1) * step;
        // The ribbon is thickest under the crests and thins out in the troughs.
        const double s = twoPi * (x / r.wavelength) + r.phase;
        outline << QPointF(x, crestAt(x) + r.thickness * (0.55 + 0.45 * std::sin(s)));
    }
    return outline;
}

std::vector<SwellRow> paintedSwellRows(const QSizeF& sea, bool night) {
    constexpr int rows = 16;
    std::vector<SwellRow> made;
    for (int k = 1; k <= rows; ++k) {
        const double depth = std::pow(double(k) / rows, 1.7);
        const double amplitude = 0.6 + sea.height() * 0.012 * depth;
        const double wavelength = std::max(8.0, std::round(sea.width() * (0.03 + 0.16 * depth)));
        const double margin = amplitude * 2 + 4;
        const double height = margin * 2 + amplitude * 3 + 4;
        QImage tile(int(wavelength), int(std::ceil(height)), QImage::Format_ARGB32_Premultiplied);
        tile.fill(Qt::transparent);
        QPainter painter(&tile);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const double phase = k * 2.3;
        painter.setBrush(night ? withAlpha(palette::nightSeaNear, 120) : withAlpha(palette::swellTrough, 70));
        painter.drawPolygon(ribbonOutline(
            {margin + amplitude * 0.8, amplitude, wavelength, phase, 1.0 + amplitude * 1.6}, wavelength));
        painter.setBrush(night ? withAlpha(palette::nightSwell, 150) : withAlpha(palette::swellCrest, 70));
        painter.drawPolygon(
            ribbonOutline({margin, amplitude, wavelength, phase, 0.7 + amplitude * 0.4}, wavelength));
        painter.end();
        made.push_back({QPixmap::fromImage(tile), sea.height() * depth - margin, wavelength,
                        (0.6 + 0.5 * depth) / twoPi * wavelength});
    }
    return made;
}

// The still part of the sea: its gradient, the haze on the horizon and the painted swell rows,
// made again only when the size or the time of day changes.
struct SeaCache {
    QSize size;
    bool night = false;
    QImage background;
    std::vector<SwellRow> rows;
};

const SeaCache& seaCacheFor(const QRectF& sea, bool night) {
    static SeaCache cache;
    const QSize size = sea.size().toSize();
    if (cache.size == size && cache.night == night && !cache.background.isNull()) {
        return cache;
    }
    cache.size = size;
    cache.night = night;
    cache.background = QImage(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&cache.background);
    const QRectF local(QPointF(0, 0), sea.size());
    painter.fillRect(local, night ? nightSea() : daySea());
    painter.fillRect(QRectF(0, 0, local.width(), std::max(1.0, local.height() * 0.01)),
                     withAlpha(night ? palette::nightSkyHorizon : palette::daySkyHorizon, 140));
    cache.rows = paintedSwellRows(sea.size(), night);
    return cache;
}

void paintSwellRows(QPainter& painter, const QRectF& sea, const std::vector<SwellRow>& rows, double time) {
    for (const SwellRow& row : rows) {
        const double slide = std::fmod(time * row.pixelsPerSecond, row.wavelength);
        const double offset = slide < 0 ? slide + row.wavelength : slide;
        const QRectF band(sea.left(), sea.top() + row.top, sea.width(), row.tile.height());
        painter.drawTiledPixmap(band, row.tile, QPointF(offset, 0));
    }
}

// Short flashes of light on the water below the sun or the moon; each one comes and goes.
void paintGlitter(QPainter& painter, const QRectF& sea, double x, const QColor& colour, double time) {
    Scatter scatter(7001u);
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
        painter.fillRect(QRectF(x + spread - length / 2, y, length, thickness), colour);
    }
}

// The still part of the sky (its gradient, the sun and the clouds, or the moon and the steady
// stars), painted once for each size and time of day.
const QImage& skyCacheFor(const QRectF& area, double horizonY, bool night) {
    struct SkyCache {
        QSizeF areaSize;
        double skyHeight = -1;
        bool night = false;
        QImage image;
    };
    static SkyCache cache;
    const QRectF sky = skyOf(area, horizonY);
    if (cache.areaSize == area.size() && cache.skyHeight == sky.height() && cache.night == night) {
        return cache.image;
    }
    cache = {area.size(), sky.height(), night,
             QImage(QSizeF(sky.width(), sky.height()).toSize().expandedTo({1, 1}),
                    QImage::Format_ARGB32_Premultiplied)};
    QPainter painter(&cache.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-sky.topLeft());
    painter.fillRect(sky, night ? nightSky() : daySky());
    if (night) {
        paintStars(painter, sky, 0, false);
        paintMoon(painter, moonIn(area, horizonY), discRadius(area));
    } else {
        const QPointF sun = sunIn(area, horizonY);
        paintHalo(painter, sun, discRadius(area) * 7, palette::sunHalo, 150);
        painter.setBrush(palette::sunCore);
        painter.drawEllipse(sun, discRadius(area), discRadius(area));
        paintClouds(painter, sky);
    }
    return cache.image;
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
    painter.setClipRect(sky);
    painter.drawImage(sky.topLeft(), skyCacheFor(area, horizonY, night));
    if (night) {
        painter.setRenderHint(QPainter::Antialiasing);
        paintStars(painter, sky, time, true);
    }
    painter.restore();
}

std::vector<QRectF> starsTwinklingBetween(const QRectF& area, double horizonY, double from, double to) {
    const QRectF sky = skyOf(area, horizonY);
    std::vector<QRectF> changed;
    // The pen's round cap and the antialiased edge round it.
    const double reach = brightStarPen / 2 + 1.5;
    for (const Star& s : stars()) {
        if (twinkles(s) && dimmedAt(s, from) != dimmedAt(s, to)) {
            const QPointF at = starIn(sky, s);
            changed.emplace_back(at.x() - reach, at.y() - reach, 2 * reach, 2 * reach);
        }
    }
    return changed;
}

void paintSea(QPainter& painter, const QRectF& area, double horizonY, bool night, double time) {
    const QRectF sea = seaOf(area, horizonY);
    if (sea.isEmpty()) {
        return;
    }
    const SeaCache& cache = seaCacheFor(sea, night);
    painter.save();
    painter.setClipRect(sea);
    painter.drawImage(sea.topLeft(), cache.background);
    paintSwellRows(painter, sea, cache.rows, time);
    if (night) {
        paintGlitter(painter, sea, moonIn(area, horizonY).x(), withAlpha(palette::moonGlitter, 150), time);
    } else {
        paintGlitter(painter, sea, sunIn(area, horizonY).x(), palette::glint, time);
    }
    painter.restore();
}

} // namespace drawings
