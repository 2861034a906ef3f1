// Draws the signal-lamp background at two window sizes and prints what its paints cost: a frame
// in which the light's size changes (the looks of the size before are shown scaled while a worker
// draws the new ones), the frame that shows the new looks once drawn, a frame with a switch of
// the light, and a frame in which nothing changed; the light dark, then lit.
#include "QuickRun.h"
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

void measure(const QSize& size, bool lit, int resizes, int switches) {
    platform::FrameLoop loop;
    platform::ManualDriver clock(loop);
    LightImage lamp(QStringLiteral("Lamp"), QSizeF(100, 100));
    lamp.setActive(lit);
    QWidget window;
    window.resize(size);
    auto* view = new SignalLampView(&window, &lamp, nullptr, loop);
    window.show();
    QCoreApplication::processEvents();
    clock.setDeliversEvents(false);
    std::vector<double> resizeTimes;
    std::vector<double> arrivalTimes;
    resizeTimes.reserve(size_t(resizes));
    for (int i = 0; i < resizes; ++i) {
        resizeTimes.push_back(millisecondsOf([&] {
            lamp.setSize(i % 2 ? QSizeF(100, 100) : QSizeF(80, 80));
            clock.step();
        }));
        view->waitForLooks();
        arrivalTimes.push_back(millisecondsOf([&] { clock.step(); }));
    }

    std::vector<double> switchTimes;
    std::vector<double> quietFrames;
    for (int i = 0; i < switches; ++i) {
        switchTimes.push_back(millisecondsOf([&] {
            lamp.setActive(!lamp.isActiveSelf());
            clock.step();
        }));
        quietFrames.push_back(millisecondsOf([&] { clock.step(); }));
    }
    std::printf(
        "%dx%d, %s, medians: frame with a new light size %.1f ms, frame showing the new looks %.1f ms, "
        "frame with a switch of the light %.2f ms, frame without a change %.3f ms\n",
        size.width(), size.height(), lit ? "lit" : "dark", median(resizeTimes), median(arrivalTimes),
        median(switchTimes), median(quietFrames));
    delete view;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const bool quick = isQuickRun(argc, argv);
    for (const QSize& size : {QSize(1280, 720), QSize(1920, 1080)}) {
        for (const bool lit : {false, true})
            measure(size, lit, quick ? 2 : 20, quick ? 10 : 200);
    }
    return 0;
}
