// Draws the signal-lamp background at two window sizes and prints what its paints cost: a frame
// in which the light's size changes (both looks of the view are drawn anew), a frame with a
// switch of the light, and a frame in which nothing changed.
#include "platform/FrameLoop.h"
#include "platform/ManualDriver.h"
#include "scenes/LightImage.h"
#include "scenes/SignalLampView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double millisecondsOf(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void measure(const QSize& size) {
    platform::FrameLoop loop;
    platform::ManualDriver clock(loop);
    LightImage lamp(QStringLiteral("Lamp"), QSizeF(100, 100));
    lamp.setActive(false);
    QWidget window;
    window.resize(size);
    auto* view = new SignalLampView(&window, &lamp, loop);
    window.show();
    QCoreApplication::processEvents();
    clock.setDeliversEvents(false);
    constexpr int kResizes = 20;
    std::vector<double> resizes;
    resizes.reserve(kResizes);
    for (int i = 0; i < kResizes; ++i) {
        resizes.push_back(millisecondsOf([&] {
            lamp.setSize(i % 2 ? QSizeF(100, 100) : QSizeF(80, 80));
            clock.step();
        }));
    }

    std::vector<double> switches;
    std::vector<double> quietFrames;
    for (int i = 0; i < 200; ++i) {
        switches.push_back(millisecondsOf([&] {
            lamp.setActive(!lamp.isActiveSelf());
            clock.step();
        }));
        quietFrames.push_back(millisecondsOf([&] { clock.step(); }));
    }
    std::printf("%dx%d, medians: frame with a new light size %.1f ms, frame with a switch of the light "
                "%.2f ms, frame without a change %.3f ms\n",
                size.width(), size.height(), median(resizes), median(switches), median(quietFrames));
    delete view;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    for (const QSize& size : {QSize(1280, 720), QSize(1920, 1080)})
        measure(size);
    return 0;
}
