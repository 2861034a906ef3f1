/*
 * Checks the drawing functions by painting ships, flashlights, sky and sea into off-screen images
 * and measuring the pixels, so no stored reference picture is needed. The helpers at the top
 * render one subject and reduce it to numbers: a luma, a bounding box, a height profile or a count
 * of pixels. The tests then compare those numbers with limits, or compare two renderings that
 * differ in one input such as the light, the time or the size. Limits are loose enough to let
 * details of a drawing change while its recognisable character stays. Model coordinates have y
 * pointing up and image rows count downwards, so a ship's top and bottom swap on the way into a
 * picture.
 */
#include "scenes/drawings/SceneDrawings.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <vector>

using drawings::ShipKind;

// QTest::addColumn and QFETCH carry the enum in a QVariant, which needs this registration. The
// macro specialises a Qt template, so it has to stand at global scope and not in the unnamed
// namespace below.
Q_DECLARE_METATYPE(ShipKind)

namespace {

// The weights add up to 1000, so the result stays within 0 to 255: white gives 255 and pure green
// 149. Alpha is ignored, so callers that draw on a transparent image must sort out empty pixels
// themselves.
int luma(QRgb pixel) {
    return (qRed(pixel) * 299 + qGreen(pixel) * 587 + qBlue(pixel) * 114) / 1000;
}

// The bounds test comes first because QImage::pixel must not be asked for a point outside the
// image; such a point counts as empty. Antialiased edge pixels count once they are more than half
// opaque.
bool filled(const QImage& image, QPoint at) {
    return image.rect().contains(at) && qAlpha(image.pixel(at)) > 128;
}

// A ship rendered alone on a transparent image, its bounds filling the image but for a margin,
// with the mapping from model units (y up) to pixels.
struct ShipPicture {
    QImage image;
    // Maps a model point to its pixel, so a test can look up a known spot of the ship, such as the
    // lamp base, in `image`.
    QTransform toPixels;
};

// Pixels left free on each side. A part drawn outside the bounds lands here and can be measured,
// where an image without a margin would cut it off unnoticed. heightProfile subtracts the same
// margin again.
constexpr int shipMargin = 12;

ShipPicture renderShip(ShipKind kind, bool night, double pixelsPerMetre) {
    const QRectF bounds = drawings::shipBounds(kind);
    // Rounded up, so a fraction of a pixel at the far edges still has room.
    const QSize size(int(std::ceil(bounds.width() * pixelsPerMetre)) + 2 * shipMargin,
                     int(std::ceil(bounds.height() * pixelsPerMetre)) + 2 * shipMargin);
    ShipPicture picture{QImage(size, QImage::Format_ARGB32), {}};
    picture.image.fill(Qt::transparent);
    // The scaling applies to a point first and the shift after it. With y up, bounds.bottom() is
    // the highest model y and must land on the first row below the margin. With left -10, bottom()
    // 20 and 4 pixels per metre the shift is (52, 92), so the point (-10, 20) maps to (52 - 40, 92
    // - 80) = (12, 12).
    picture.toPixels = QTransform::fromTranslate(shipMargin - bounds.left() * pixelsPerMetre,
                                                 shipMargin + bounds.bottom() * pixelsPerMetre)
                           .scale(pixelsPerMetre, -pixelsPerMetre);
    QPainter painter(&picture.image);
    painter.setTransform(picture.toPixels);
    drawings::paintShip(painter, kind, night);
    return picture;
}

// How tall the silhouette stands in each of `columns` slices from stern to bow, as shares of
// the picture's drawn height: the profile a person recognises a ship by.
std::vector<double> heightProfile(const QImage& image, int columns) {
    // Undoes the margins added by renderShip, so the image must come from there; the divisions
    // below need a width and height above zero.
    const int width = image.width() - 2 * shipMargin;
    const int height = image.height() - 2 * shipMargin;
    std::vector<double> profile(columns, 0.0);
    for (int x = shipMargin; x < shipMargin + width; ++x) {
        // A column without any filled pixel keeps this value. Its standing height then comes out
        // negative, and the maximum with the initial 0.0 records it as zero.
        int top = image.height();
        // The scan starts in the top margin, so a part above the bounds yields a share greater
        // than 1.
        for (int y = 0; y < image.height(); ++y) {
            if (filled(image, {x, y})) {
                top = y;
                break;
            }
        }
        // Integer division assigns pixel columns to slices: at a width of 400 and 40 slices,
        // offsets 0 to 9 go to slice 0 and offset 399 to slice 39.
        const int column = std::min(columns - 1, (x - shipMargin) * columns / width);
        // Measured from the lower edge of the bounds. For a height of 200 and a topmost pixel in
        // row 62 this is (12 + 200 - 62) / 200 = 0.75.
        const double standing = double(shipMargin + height - top) / height;
        // The tallest pixel column decides for its slice, so a thin mast counts in full and is not
        // averaged away.
        profile[column] = std::max(profile[column], standing);
    }
    return profile;
}

// Indexes `b` by the length of `a`, so both profiles need the same number of slices, and at least
// one. Profiles hold shares of a ship's own height: a result of 0.12 means the outlines lie 12
// percent of the height apart on average.
double meanDifference(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        sum += std::abs(a[i] - b[i]);
    }
    return sum / double(a.size());
}

// Where along the hull, as a share of its length from the stern, the highest point stands.
double tallestAt(const std::vector<double>& profile) {
    // Of several equally high slices, max_element returns the first, which is the one nearest the
    // stern.
    const auto highest = std::max_element(profile.begin(), profile.end());
    // Half a slice is added to report the middle of the slice: index 23 of 40 gives 23.5 / 40 =
    // 0.5875.
    return (double(highest - profile.begin()) + 0.5) / double(profile.size());
}

// The background is an opaque dark grey of luma 51, not transparent, so that a glow laid over it
// shows up as a gain in luma.
QImage renderFlashlight(int which, bool lit, QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(0x30, 0x34, 0x3a));
    QPainter painter(&image);
    drawings::paintFlashlight(painter, which, QRectF(QPointF(0, 0), QSizeF(size)), lit);
    return image;
}

// QRect's right and bottom are the last column and row inside it, hence the inclusive loops. The
// area must lie within the image; an empty one gives 0 instead of a division by zero.
double meanLuma(const QImage& image, const QRect& area) {
    double sum = 0;
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            sum += luma(image.pixel(x, y));
            ++count;
        }
    }
    return count == 0 ? 0 : sum / count;
}

// Magenta marks what neither call has painted, so leftovers can be found afterwards. `horizonY` is
// a row of the image, and both calls get the same one so that sky and sea meet.
QImage renderSeascape(QSize size, double horizonY, bool night, double time) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    drawings::paintSky(painter, area, horizonY, night, time);
    drawings::paintSea(painter, area, horizonY, night, time);
    return image;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in `_data` fills
// a table first, and the test of the same name then runs once per row, reading its columns with
// QFETCH; column names and types must agree in both.
class SceneDrawingsTest : public QObject {
    Q_OBJECT

private slots:
    void each_ship_is_drawn_inside_its_bounds_data();
    void each_ship_is_drawn_inside_its_bounds();
    void the_three_ships_have_clearly_different_silhouettes_data();
    void the_three_ships_have_clearly_different_silhouettes();
    void each_ship_carries_its_tallest_part_where_its_class_does_data();
    void each_ship_carries_its_tallest_part_where_its_class_does();
    void the_lamp_base_stands_on_a_drawn_deck_data();
    void the_lamp_base_stands_on_a_drawn_deck();
    void by_night_a_ship_is_dark_but_for_dim_navigation_lights_data();
    void by_night_a_ship_is_dark_but_for_dim_navigation_lights();

    void the_swell_moves_with_time_and_along_the_horizon();
    void the_sea_changes_over_time_by_day_and_by_night_data();
    void the_sea_changes_over_time_by_day_and_by_night();
    void the_day_sky_is_blue_and_bright_the_night_sky_dark_with_stars();
    void sky_and_sea_stay_inside_their_area();
    void a_change_of_size_repaints_sky_and_sea_for_the_new_size();

    void a_lit_lens_is_far_brighter_than_a_dark_one_and_glows_beyond_it_data();
    void a_lit_lens_is_far_brighter_than_a_dark_one_and_glows_beyond_it();
    void each_flashlight_fills_its_area_as_far_as_its_shape_allows_data();
    void each_flashlight_fills_its_area_as_far_as_its_shape_allows();
    void the_two_flashlights_have_different_shapes();
};

void SceneDrawingsTest::each_ship_is_drawn_inside_its_bounds_data() {
    QTest::addColumn<ShipKind>("kind");
    QTest::addColumn<bool>("night");
    QTest::newRow("destroyer by day") << ShipKind::Destroyer << false;
    QTest::newRow("destroyer by night, with its lights") << ShipKind::Destroyer << true;
    QTest::newRow("littoral combat ship") << ShipKind::LittoralCombatShip << false;
    QTest::newRow("littoral combat ship by night") << ShipKind::LittoralCombatShip << true;
    QTest::newRow("aircraft carrier") << ShipKind::AircraftCarrier << false;
    QTest::newRow("aircraft carrier by night") << ShipKind::AircraftCarrier << true;
}

// The scene places a ship by its bounds; a part drawn outside them would hang over the next
// object or be cut off. A bounds rectangle far larger than the drawing would shrink the ship.
void SceneDrawingsTest::each_ship_is_drawn_inside_its_bounds() {
    QFETCH(ShipKind, kind);
    QFETCH(bool, night);
    const ShipPicture picture = renderShip(kind, night, 4);
    // Rounded outwards to whole pixels and widened by one more, so antialiasing along the outline
    // does not count as drawing outside the bounds.
    const QRect inside =
        picture.toPixels.mapRect(drawings::shipBounds(kind)).toAlignedRect().adjusted(-1, -1, 1, 1);
    // Starts as a null rectangle; uniting it with the first pixel gives just that pixel. If
    // nothing was drawn it stays null, and QRect::contains then returns false, so an empty picture
    // fails as well.
    QRect drawn;
    for (int y = 0; y < picture.image.height(); ++y) {
        for (int x = 0; x < picture.image.width(); ++x) {
            // Much lower than the limit in `filled`: a faint part outside the bounds should be
            // noticed too, apart from barely visible edge pixels.
            if (qAlpha(picture.image.pixel(x, y)) > 16) {
                drawn |= QRect(x, y, 1, 1);
            }
        }
    }
    QVERIFY2(inside.contains(drawn), qPrintable(QStringLiteral("drawn %1,%2 %3x%4 beyond bounds %5,%6 %7x%8")
                                                    .arg(drawn.x())
                                                    .arg(drawn.y())
                                                    .arg(drawn.width())
                                                    .arg(drawn.height())
                                                    .arg(inside.x())
                                                    .arg(inside.y())
                                                    .arg(inside.width())
                                                    .arg(inside.height())));
    // These two checks catch bounds that are too generous. With `inside` 600 pixels wide, the
    // drawing must span at least 582 of them; the height is allowed a little more slack.
    QVERIFY(drawn.width() >= inside.width() * 0.97);
    QVERIFY(drawn.height() >= inside.height() * 0.93);
}

void SceneDrawingsTest::the_three_ships_have_clearly_different_silhouettes_data() {
    QTest::addColumn<ShipKind>("one");
    QTest::addColumn<ShipKind>("other");
    QTest::newRow("destroyer and littoral combat ship")
        << ShipKind::Destroyer << ShipKind::LittoralCombatShip;
    QTest::newRow("destroyer and carrier") << ShipKind::Destroyer << ShipKind::AircraftCarrier;
    QTest::newRow("littoral combat ship and carrier")
        << ShipKind::LittoralCombatShip << ShipKind::AircraftCarrier;
}

// Two ships are told apart either by their proportions or by the run of their profile from
// stern to bow; each pair must differ clearly in at least one, and none may be a near copy.
void SceneDrawingsTest::the_three_ships_have_clearly_different_silhouettes() {
    QFETCH(ShipKind, one);
    QFETCH(ShipKind, other);
    const QRectF a = drawings::shipBounds(one);
    const QRectF b = drawings::shipBounds(other);
    const double aspectRatio = (a.width() / a.height()) / (b.width() / b.height());
    // Takes the ratio or its inverse, whichever is larger, so the order of the two ships does not
    // matter: 0.8 becomes 1.25.
    const double proportions = std::max(aspectRatio, 1 / aspectRatio);
    // Profiles are relative to a ship's own length and height, so they compare shape alone.
    // Differences in proportions do not show in them and are measured separately above.
    const double profiles = meanDifference(heightProfile(renderShip(one, false, 4).image, 40),
                                           heightProfile(renderShip(other, false, 4).image, 40));
    // Required of every pair, whatever its proportions. A pair at 0.15 passes here but still needs
    // proportions more than 5 percent apart below; a pair above 0.2 passes both on its profile
    // alone.
    QVERIFY2(profiles > 0.12, qPrintable(QStringLiteral("profiles differ by %1 only").arg(profiles)));
    QVERIFY2(proportions > 1.05 || profiles > 0.2,
             qPrintable(QStringLiteral("proportions %1, profiles %2").arg(proportions).arg(profiles)));
}

void SceneDrawingsTest::each_ship_carries_its_tallest_part_where_its_class_does_data() {
    QTest::addColumn<ShipKind>("kind");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    // Shares of the length from the stern.
    QTest::newRow("destroyer: the mast over the forward superstructure") << ShipKind::Destroyer << 0.5 << 0.7;
    QTest::newRow("littoral combat ship: the mast on the superstructure aft of the bow")
        << ShipKind::LittoralCombatShip << 0.35 << 0.55;
    QTest::newRow("carrier: the island's mast, middle-aft") << ShipKind::AircraftCarrier << 0.3 << 0.5;
}

void SceneDrawingsTest::each_ship_carries_its_tallest_part_where_its_class_does() {
    QFETCH(ShipKind, kind);
    QFETCH(double, from);
    QFETCH(double, to);
    // With 40 slices the position moves in steps of 0.025 and is given at mid-slice. A window of
    // 0.5 to 0.7 therefore accepts slices 20 (0.5125) to 27 (0.6875).
    const double at = tallestAt(heightProfile(renderShip(kind, false, 4).image, 40));
    QVERIFY2(at >= from && at <= to, qPrintable(QStringLiteral("tallest at %1").arg(at)));
}

void SceneDrawingsTest::the_lamp_base_stands_on_a_drawn_deck_data() {
    QTest::addColumn<ShipKind>("kind");
    QTest::newRow("destroyer") << ShipKind::Destroyer;
    QTest::newRow("littoral combat ship") << ShipKind::LittoralCombatShip;
    QTest::newRow("aircraft carrier") << ShipKind::AircraftCarrier;
}

// The lamp is mounted at its base: deck must be right under it and open air right above it, or
// the lamp floats in the air or sinks into the superstructure. It stands high, where a signal
// lamp on a bridge wing would.
void SceneDrawingsTest::the_lamp_base_stands_on_a_drawn_deck() {
    QFETCH(ShipKind, kind);
    const ShipPicture picture = renderShip(kind, false, 6);
    // Image rows grow downwards, so in the checks below +2 is a third of a metre under the base
    // and -3 is half a metre above it at this scale. The small distances keep clear of the
    // antialiased deck edge.
    const QPoint base = picture.toPixels.map(drawings::lampBase(kind)).toPoint();
    QVERIFY2(filled(picture.image, base + QPoint(0, 2)), "no deck under the lamp base");
    QVERIFY2(!filled(picture.image, base + QPoint(0, -3)), "the lamp base is buried in the ship");
    const QRectF bounds = drawings::shipBounds(kind);
    // With y up, QRectF's top() is the lowest model y. For bounds from -2 to 28 the base must lie
    // above -2 + 9 = 7.
    QVERIFY(drawings::lampBase(kind).y() > bounds.top() + bounds.height() * 0.3);
}

void SceneDrawingsTest::by_night_a_ship_is_dark_but_for_dim_navigation_lights_data() {
    // Reuses the rows of the lamp base test; a column added there appears here as well.
    the_lamp_base_stands_on_a_drawn_deck_data();
}

// By night the signal lamp must be by far the brightest thing: the hull is near-black, and the
// navigation lights are there (a green sidelight, a white masthead light) but dim.
void SceneDrawingsTest::by_night_a_ship_is_dark_but_for_dim_navigation_lights() {
    QFETCH(ShipKind, kind);
    const QImage night = renderShip(kind, true, 6).image;
    // Same kind and scale as the night picture, so both have the same size and a pixel position
    // means the same spot of the ship in each.
    const QImage day = renderShip(kind, false, 6).image;
    int brightest = 0;
    int greenLights = 0;
    int whiteLights = 0;
    double nightSum = 0;
    double daySum = 0;
    int count = 0;
    for (int y = 0; y < night.height(); ++y) {
        for (int x = 0; x < night.width(); ++x) {
            const QRgb pixel = night.pixel(x, y);
            // Leaves out the transparent background, whose luma of 0 would pull both means down,
            // and the half-covered edge pixels.
            if (qAlpha(pixel) < 250) {
                continue;
            }
            brightest = std::max(brightest, luma(pixel));
            greenLights += qGreen(pixel) > qRed(pixel) + 50 ? 1 : 0;
            whiteLights += luma(pixel) > 100 && std::abs(qRed(pixel) - qBlue(pixel)) < 40 ? 1 : 0;
            nightSum += luma(pixel);
            // Sampled at the positions that are opaque by night, so both means cover the same set
            // of pixels.
            daySum += luma(day.pixel(x, y));
            ++count;
        }
    }
    // Must precede the means, which divide by `count`; a failing QVERIFY leaves the test at once.
    QVERIFY(count > 0);
    QVERIFY2(brightest < 160, qPrintable(QStringLiteral("a pixel of luma %1").arg(brightest)));
    QVERIFY2(nightSum / count < 20, qPrintable(QStringLiteral("mean luma %1").arg(nightSum / count)));
    QVERIFY2(daySum / count > 90, qPrintable(QStringLiteral("by day, mean luma %1").arg(daySum / count)));
    QVERIFY(greenLights > 0);
    QVERIFY(whiteLights > 0);
}

void SceneDrawingsTest::the_swell_moves_with_time_and_along_the_horizon() {
    // Both extremes start at 0, so the range measured always includes the rest position.
    double lowest = 0;
    double highest = 0;
    double largestRoll = 0;
    double bowAgainstStern = 0;
    // 240 samples a quarter apart cover times 0 to 59.75, long enough to meet high and low points
    // of a slow swell.
    for (int step = 0; step < 240; ++step) {
        const double t = step * 0.25;
        const double heave = drawings::swellHeave(t, 0);
        lowest = std::min(lowest, heave);
        highest = std::max(highest, heave);
        largestRoll = std::max(largestRoll, std::abs(drawings::swellRoll(t, 0)));
        // Compares two places 120 apart at the same instant. A swell that lifted the whole horizon
        // at once would keep this at zero.
        bowAgainstStern = std::max(bowAgainstStern, std::abs(heave - drawings::swellHeave(t, 120)));
    }
    // A gentle sea: the ship rises and falls by a metre or so and rolls a few degrees.
    QVERIFY2(highest - lowest > 0.6 && highest - lowest < 3.0,
             qPrintable(QStringLiteral("heave from %1 to %2").arg(lowest).arg(highest)));
    QVERIFY2(largestRoll > 0.3 && largestRoll < 6.0, qPrintable(QStringLiteral("roll %1").arg(largestRoll)));
    QVERIFY(bowAgainstStern > 0.2);
}

void SceneDrawingsTest::the_sea_changes_over_time_by_day_and_by_night_data() {
    QTest::addColumn<bool>("night");
    QTest::newRow("day") << false;
    QTest::newRow("night") << true;
}

void SceneDrawingsTest::the_sea_changes_over_time_by_day_and_by_night() {
    QFETCH(bool, night);
    const QSize size(640, 360);
    const QImage now = renderSeascape(size, 200, night, 10.0);
    const QImage later = renderSeascape(size, 200, night, 10.5);
    int changed = 0;
    // Starts one row below the horizon, so a change of the sky or a blended horizon line is not
    // counted as moving water.
    for (int y = 201; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Differences of up to 3 levels are taken as rounding, not as visible movement.
            changed += std::abs(luma(now.pixel(x, y)) - luma(later.pixel(x, y))) > 3 ? 1 : 0;
        }
    }
    // 640 * 159 = 101760 pixels, so more than 2035 of them must change within half a unit of time.
    const int seaPixels = size.width() * (size.height() - 201);
    QVERIFY2(changed > seaPixels / 50,
             qPrintable(QStringLiteral("%1 of %2 changed").arg(changed).arg(seaPixels)));
}

void SceneDrawingsTest::the_day_sky_is_blue_and_bright_the_night_sky_dark_with_stars() {
    const QSize size(640, 360);
    const QImage day = renderSeascape(size, 220, false, 0);
    const QImage night = renderSeascape(size, 220, true, 0);
    const QRgb dayZenith = day.pixel(5, 5);
    QVERIFY(qBlue(dayZenith) > qRed(dayZenith) + 40);
    // Rows 0 to 209: the last ten rows above the horizon at 220 are left out. The sea below is
    // likewise measured from row 230 on.
    QVERIFY(meanLuma(day, {0, 0, 640, 210}) > 110);
    QVERIFY(meanLuma(night, {0, 0, 640, 210}) < 35);
    QVERIFY(meanLuma(night, {0, 230, 640, 130}) < meanLuma(day, {0, 230, 640, 130}) / 3);
    int starlike = 0;
    // These rows hold 134400 pixels, so the accepted number of bright ones runs from 101 to 6719.
    // The lower limit asks for visible stars, the upper one stops a sky that is bright over wide
    // areas.
    for (int y = 0; y < 210; ++y) {
        for (int x = 0; x < 640; ++x) {
            starlike += luma(night.pixel(x, y)) > 150 ? 1 : 0;
        }
    }
    // Stars and the moon: points of light, a small share of the sky.
    QVERIFY2(starlike > 100 && starlike < 640 * 210 / 20, qPrintable(QString::number(starlike)));
    // Nothing in the night sky or on the night sea comes near the full white of a lit lamp.
    int brightest = 0;
    for (int y = 0; y < night.height(); ++y) {
        for (int x = 0; x < night.width(); ++x) {
            brightest = std::max(brightest, luma(night.pixel(x, y)));
        }
    }
    QVERIFY2(brightest < 220, qPrintable(QString::number(brightest)));
}

// The still parts of sky and sea are kept between frames; a view that changes size, or two
// views of different sizes, must each get their own picture, the sun where that size puts it.
void SceneDrawingsTest::a_change_of_size_repaints_sky_and_sea_for_the_new_size() {
    const QImage large = renderSeascape({640, 360}, 200, false, 2);
    const QImage small = renderSeascape({320, 240}, 90, false, 2);
    // Repeats the first rendering after another size has been drawn in between. Anything the small
    // view left behind, or any dependence on earlier calls, would break the exact comparison.
    const QImage largeAgain = renderSeascape({640, 360}, 200, false, 2);
    QCOMPARE(largeAgain, large);
    QPoint sun;
    // Below any luma, so the first pixel is always taken. The strict comparison then keeps the
    // first of equally bright pixels in reading order, which may lie at the upper rim of the sun's
    // disc.
    int brightest = -1;
    for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (luma(small.pixel(x, y)) > brightest) {
                brightest = luma(small.pixel(x, y));
                sun = {x, y};
            }
        }
    }
    // The expected centre is at 243.2, 30.6 in this size. Twelve pixels of tolerance allow for a
    // brightest pixel that is not at the centre.
    QVERIFY2(std::abs(sun.x() - 0.76 * 320) < 12 && std::abs(sun.y() - 0.34 * 90) < 12,
             qPrintable(QStringLiteral("sun at %1,%2").arg(sun.x()).arg(sun.y())));
    // One point just under the horizon, both lower corners and the upper right one: places that
    // stay magenta if a picture is too small or shifted.
    for (const QPoint corner : {QPoint(0, 91), QPoint(319, 239), QPoint(0, 239), QPoint(319, 0)}) {
        QVERIFY(small.pixel(corner) != QColor(Qt::magenta).rgb());
    }
    // The sea of the small view is the small view's: its darkest rows at its own bottom.
    QVERIFY(meanLuma(small, {0, 230, 320, 10}) < meanLuma(small, {0, 95, 320, 10}));
}

// The scene view paints sky and sea into a part of its widget: nothing may spill beyond it, and
// the two meet at the horizon with nothing left unpainted.
void SceneDrawingsTest::sky_and_sea_stay_inside_their_area() {
    QImage image(400, 300, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    {
        // The painter lives in its own block so that it has finished before the pixels are read.
        QPainter painter(&image);
        // An area away from the origin, unlike in renderSeascape, so code that ignores its offset
        // is found out. The horizon at 120 is counted from the top of the image, which puts it 80
        // rows below the top of the area.
        const QRectF area(50, 40, 300, 200);
        drawings::paintSky(painter, area, 120, false, 4);
        drawings::paintSea(painter, area, 120, false, 4);
    }
    int unpaintedInside = 0;
    int paintedOutside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // An exact comparison, so even a faint blend over the marker colour counts as painted.
            const bool magenta = image.pixel(x, y) == QColor(Qt::magenta).rgb();
            const bool inside = QRect(50, 40, 300, 200).contains(x, y);
            unpaintedInside += inside && magenta ? 1 : 0;
            paintedOutside += !inside && !magenta ? 1 : 0;
        }
    }
    QCOMPARE(unpaintedInside, 0);
    QCOMPARE(paintedOutside, 0);
}

void SceneDrawingsTest::a_lit_lens_is_far_brighter_than_a_dark_one_and_glows_beyond_it_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<QSize>("size");
    QTest::newRow("long torch, wide view") << 1 << QSize(1280, 720);
    QTest::newRow("long torch, narrow view") << 1 << QSize(360, 640);
    QTest::newRow("pistol-grip signal light, wide view") << 2 << QSize(1280, 720);
    QTest::newRow("pistol-grip signal light, small view") << 2 << QSize(200, 150);
}

void SceneDrawingsTest::a_lit_lens_is_far_brighter_than_a_dark_one_and_glows_beyond_it() {
    QFETCH(int, which);
    QFETCH(QSize, size);
    // The two pictures differ in nothing but the light, so their difference at a pixel is what the
    // light adds there.
    const QImage lit = renderFlashlight(which, true, size);
    const QImage dark = renderFlashlight(which, false, size);
    const QRectF lens = drawings::flashlightLens(which, QRectF(QPointF(0, 0), QSizeF(size)));
    QVERIFY(QRectF(QPointF(0, 0), QSizeF(size)).contains(lens));
    // Keeps the rectangle measured below from shrinking to nothing in the smallest view.
    QVERIFY(lens.width() > 4 && lens.height() > 4);
    // The middle of the lens: a rectangle well inside its ellipse.
    const QRect core = QRectF(lens.center() - QPointF(lens.width() / 5, lens.height() / 5),
                              QSizeF(lens.width() / 2.5, lens.height() / 2.5))
                           .toAlignedRect();
    // The core is 40 percent of the lens in each direction, centred. For a lens of 50 by 50 its
    // corners lie about 14 from the centre, well within the radius of 25, so the rim does not
    // enter the mean.
    QVERIFY2(meanLuma(lit, core) > 240, qPrintable(QString::number(meanLuma(lit, core))));
    QVERIFY2(meanLuma(dark, core) < 60, qPrintable(QString::number(meanLuma(dark, core))));
    // Just beyond the lens rectangle on every side the glow still lights the picture.
    const double gapX = lens.width() * 0.25 + 2;
    // The fixed 2 pixels keep the point off the lens edge even when the lens is small; a lens 40
    // high gives a gap of 8.
    const double gapY = lens.height() * 0.15 + 2;
    const QPointF c = lens.center();
    for (const QPointF& beyond : {QPointF(lens.left() - gapX, c.y()), QPointF(lens.right() + gapX, c.y()),
                                  QPointF(c.x(), lens.top() - gapY), QPointF(c.x(), lens.bottom() + gapY)}) {
        const QPoint at = beyond.toPoint();
        // A lens near the border can have its outer point beyond the image; that side is passed
        // over, because there is no pixel to read.
        if (!lit.rect().contains(at)) {
            continue;
        }
        const int gain = luma(lit.pixel(at)) - luma(dark.pixel(at));
        QVERIFY2(gain > 40,
                 qPrintable(QStringLiteral("glow adds %1 at %2,%3").arg(gain).arg(at.x()).arg(at.y())));
    }
}

void SceneDrawingsTest::each_flashlight_fills_its_area_as_far_as_its_shape_allows_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<QRect>("area");
    QTest::newRow("long torch in a wide area") << 1 << QRect(20, 30, 600, 200);
    QTest::newRow("long torch in a tall area") << 1 << QRect(10, 10, 200, 500);
    QTest::newRow("signal light in a wide area") << 2 << QRect(20, 30, 600, 200);
    QTest::newRow("signal light in a tall area") << 2 << QRect(10, 10, 200, 500);
}

// The flashlight keeps its proportions, stays in its area and touches two opposite sides of it.
void SceneDrawingsTest::each_flashlight_fills_its_area_as_far_as_its_shape_allows() {
    QFETCH(int, which);
    QFETCH(QRect, area);
    // Leaves 39 columns and rows free beyond the area, since right() is its last column: an area
    // from 20 to 619 gives a width of 659. Anything spilling over that way is still recorded.
    QImage image(area.right() + 40, area.bottom() + 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        // Drawn unlit, because the glow reaches past the lens and would distort the measured
        // extent of the body.
        drawings::paintFlashlight(painter, which, QRectF(area), false);
    }
    QRect drawn;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 16) {
                drawn |= QRect(x, y, 1, 1);
            }
        }
    }
    QVERIFY(area.adjusted(-1, -1, 1, 1).contains(drawn));
    // One direction is enough, as fixed proportions seldom match the area. In 600 by 200 the
    // drawing must be at least 570 wide or 190 high.
    const bool fillsWidth = drawn.width() >= area.width() * 0.95;
    const bool fillsHeight = drawn.height() >= area.height() * 0.95;
    QVERIFY2(fillsWidth || fillsHeight, qPrintable(QStringLiteral("drawn %1x%2 in %3x%4")
                                                       .arg(drawn.width())
                                                       .arg(drawn.height())
                                                       .arg(area.width())
                                                       .arg(area.height())));
}

void SceneDrawingsTest::the_two_flashlights_have_different_shapes() {
    const QSize size(400, 400);
    const QImage one = renderFlashlight(1, false, size);
    const QImage two = renderFlashlight(2, false, size);
    // The corner serves as a sample of the background for both pictures, so the first flashlight
    // must not reach it.
    const QRgb background = one.pixel(0, 0);
    int differing = 0;
    int covered = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const bool inOne = one.pixel(x, y) != background;
            const bool inTwo = two.pixel(x, y) != background;
            // Counts pixels that belong to exactly one of the two shapes; `covered` counts those
            // in at least one.
            differing += inOne != inTwo ? 1 : 0;
            covered += inOne || inTwo ? 1 : 0;
        }
    }
    // The shared part must stay below about two thirds of the combined shape. Two shapes of 20000
    // pixels sharing 10000 cover 30000 and differ in 20000, which passes; two empty drawings fail,
    // since 0 is not greater than 0.
    QVERIFY2(differing > covered / 3, qPrintable(QStringLiteral("%1 of %2").arg(differing).arg(covered)));
}

// Supplies main() with the Qt application object. The moc output is included after it because a
// class with Q_OBJECT defined in a source file needs its generated code in that same file, after
// the class.
QTEST_MAIN(SceneDrawingsTest)
#include "SceneDrawingsTest.moc"
