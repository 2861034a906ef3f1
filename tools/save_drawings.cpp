// Saves the pictures of the scenes' drawings into a folder, for a look by eye: each ship alone by
// day and by night, the whole sea with each ship on it, the sea by day and by night, and both
// flashlights dark and lit.
//
//   morselight-save-drawings DIR
#include "scenes/drawings/SceneDrawings.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <cmath>

using drawings::ShipKind;

namespace {

constexpr int kShipMargin = 12;
const QSize kWholeScene(1280, 720);

QString nameOf(ShipKind kind) {
    switch (kind) {
    case ShipKind::Destroyer:
        return QStringLiteral("destroyer");
    case ShipKind::LittoralCombatShip:
        return QStringLiteral("littoral-combat-ship");
    case ShipKind::AircraftCarrier:
        return QStringLiteral("aircraft-carrier");
    }
    return {};
}

// The ship alone on a transparent picture that its bounds fill but for a margin.
QImage ship(ShipKind kind, bool night, double pixelsPerMetre) {
    const QRectF bounds = drawings::shipBounds(kind);
    const QSize size(int(std::ceil(bounds.width() * pixelsPerMetre)) + 2 * kShipMargin,
                     int(std::ceil(bounds.height() * pixelsPerMetre)) + 2 * kShipMargin);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(kShipMargin - bounds.left() * pixelsPerMetre,
                      kShipMargin + bounds.bottom() * pixelsPerMetre);
    painter.scale(pixelsPerMetre, -pixelsPerMetre);
    drawings::paintShip(painter, kind, night);
    return image;
}

QImage seascape(QSize size, double horizonY, bool night, double time) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    drawings::paintSky(painter, area, horizonY, night, time);
    drawings::paintSea(painter, area, horizonY, night, time);
    return image;
}

// What a student sees: the ship riding the swell on the horizon, a marker where its lamp stands.
QImage wholeScene(ShipKind kind, bool night, double time) {
    const double horizonY = 400;
    QImage image = seascape(kWholeScene, horizonY, night, time);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double pixelsPerMetre = 900.0 / 335.0;
    painter.translate(kWholeScene.width() / 2.0, horizonY + 14);
    painter.scale(pixelsPerMetre, -pixelsPerMetre);
    painter.translate(0, drawings::swellHeave(time, 0));
    painter.rotate(-drawings::swellRoll(time, 0));
    drawings::paintShip(painter, kind, night);
    painter.setPen(Qt::NoPen);
    painter.setBrush(night ? Qt::white : Qt::yellow);
    painter.drawEllipse(drawings::lampBase(kind) + QPointF(0, 1.2), 1.2, 1.2);
    return image;
}

QImage flashlight(int which, bool lit) {
    QImage image(kWholeScene, QImage::Format_ARGB32);
    image.fill(QColor(0x30, 0x34, 0x3a));
    QPainter painter(&image);
    drawings::paintFlashlight(painter, which, QRectF(QPointF(0, 0), QSizeF(kWholeScene)), lit);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    // The pictures are drawn into images: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        err << "usage: morselight-save-drawings DIR\n";
        return 2;
    }
    const QDir folder(arguments.at(1));
    if (!QDir().mkpath(folder.path())) {
        err << "Cannot create " << folder.path() << "\n";
        return 1;
    }
    int failed = 0;
    const auto save = [&](const QImage& image, const QString& name) {
        const QString path = folder.filePath(name + QStringLiteral(".png"));
        if (!image.save(path)) {
            err << "Cannot write " << path << "\n";
            ++failed;
        }
    };
    for (const ShipKind kind :
         {ShipKind::Destroyer, ShipKind::LittoralCombatShip, ShipKind::AircraftCarrier}) {
        save(ship(kind, false, 6), nameOf(kind) + QStringLiteral("-day"));
        save(ship(kind, true, 6), nameOf(kind) + QStringLiteral("-night"));
        save(wholeScene(kind, false, 3.0), QStringLiteral("scene-") + nameOf(kind));
    }
    save(wholeScene(ShipKind::Destroyer, true, 3.0), QStringLiteral("scene-night"));
    save(seascape({640, 360}, 220, false, 0), QStringLiteral("sea-day"));
    save(seascape({640, 360}, 220, true, 0), QStringLiteral("sea-night"));
    for (const int which : {1, 2}) {
        save(flashlight(which, false), QStringLiteral("flashlight%1-dark").arg(which));
        save(flashlight(which, true), QStringLiteral("flashlight%1-lit").arg(which));
    }
    QTextStream(stdout) << "Saved the drawings in " << folder.absolutePath() << "\n";
    return failed == 0 ? 0 : 1;
}
