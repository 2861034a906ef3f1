// Paints the scene drawings the way a background does each frame (sky and sea with a ship by
// day and by night, each flashlight switching on and off) at two window sizes, and prints what a
// frame costs: the first frame, which paints the still parts anew, and the median and 99th
// percentile of the frames after it.
#include "QuickRun.h"
#include "scenes/drawings/SceneDrawings.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Frame = std::function<void(QPainter&, const QRectF&, int)>;

void paintSeascape(QPainter& painter, const QRectF& area, int frame, bool night) {
    const double time = frame / 60.0;
    const double horizonY = area.height() * 0.55;
    drawings::paintSky(painter, area, horizonY, night, time);
    drawings::paintSea(painter, area, horizonY, night, time);
    const double pixelsPerMetre =
        area.width() * 0.45 / drawings::shipBounds(drawings::ShipKind::Destroyer).width();
    painter.translate(area.center().x(), horizonY + area.height() * 0.02);
    painter.scale(pixelsPerMetre, -pixelsPerMetre);
    painter.translate(0, drawings::swellHeave(time, 0));
    painter.rotate(-drawings::swellRoll(time, 0));
    drawings::paintShip(painter, drawings::ShipKind::Destroyer, night);
}

// The light of a 20 WPM message switches about every 60 ms: every fourth frame at 60 Hz.
void paintFlashlight(QPainter& painter, const QRectF& area, int frame, int which) {
    painter.fillRect(area, QColor(0x30, 0x34, 0x3a));
    drawings::paintFlashlight(
        painter, which,
        area.adjusted(area.width() * 0.1, area.height() * 0.1, -area.width() * 0.1, -area.height() * 0.1),
        (frame / 4) % 2 == 0);
}

void measure(const char* scene, const Frame& paint, const QSize& size, int frames) {
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    std::vector<double> costs;
    double first = 0;
    for (int frame = 0; frame < frames; ++frame) {
        QElapsedTimer timer;
        timer.start();
        {
            QPainter painter(&target);
            paint(painter, area, frame);
        }
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (frame == 0) {
            first = ms;
        } else {
            costs.push_back(ms);
        }
    }
    std::sort(costs.begin(), costs.end());
    std::printf("drawing=%s size=%dx%d first_frame_ms=%.2f paint_ms_p50=%.2f paint_ms_p99=%.2f\n", scene,
                size.width(), size.height(), first, costs[costs.size() / 2], costs[costs.size() * 99 / 100]);
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    const int frames = isQuickRun(argc, argv) ? 20 : 600;
    const std::vector<std::pair<const char*, Frame>> scenes{
        {"sea-by-day", [](QPainter& p, const QRectF& a, int f) { paintSeascape(p, a, f, false); }},
        {"sea-by-night", [](QPainter& p, const QRectF& a, int f) { paintSeascape(p, a, f, true); }},
        {"flashlight1", [](QPainter& p, const QRectF& a, int f) { paintFlashlight(p, a, f, 1); }},
        {"flashlight2", [](QPainter& p, const QRectF& a, int f) { paintFlashlight(p, a, f, 2); }},
    };
    for (const QSize& size : {QSize(1280, 720), QSize(1920, 1080)}) {
        for (const auto& [scene, paint] : scenes) {
            measure(scene, paint, size, frames);
        }
    }
    return 0;
}
