// Runs the whole trainer offscreen on the manual clock over each background at two window sizes.
// As a student would, it starts "Transmit continuously" with a click on the trainer's button (the
// menu slides away and the check log shows), lets the flash player flash, and prints what each
// of those frames costs: the frame's logic and the painting of the window. Then, per background,
// what the frame with a change of light distance costs, chosen in the menu's dropdown after the
// Menu button has opened the menu.
#include "QuickRun.h"
#include "StudentInput.h"
#include "exercise/Background.h"
#include "exercise/GameManager.h"
#include "platform/FrameLoop.h"
#include "platform/ManualDriver.h"
#include "platform/SceneManager.h"
#include "platform/Stage.h"
#include "scenes/Program.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Case {
    const char* label;
    Background background;
};

// The seven backgrounds the trainer offers; the three ships share the "Ocean" scene.
const std::vector<Case> kCases{
    {"scene=SignalLampOnly", Background::SIGNAL_LAMP_ONLY},
    {"scene=Ocean ship=Lawrence", Background::LAWRENCE},
    {"scene=Ocean ship=Nimitz", Background::NIMITZ},
    {"scene=Ocean ship=LCS_Freedom", Background::LCS_FREEDOM},
    {"scene=OceanNight", Background::NIGHT},
    {"scene=Flashlight1", Background::FLASHLIGHT1},
    {"scene=Flashlight2", Background::FLASHLIGHT2},
};

double percentile(std::vector<double> values, int percent) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * size_t(percent) / 100)];
}

class Trainer {
public:
    explicit Trainer(const QSize& size) {
        Program::Options options;
        options.manualClock = true;
        options.platform.contentFolder = QStringLiteral(MORSELIGHT_CONTENT_DIR);
        options.platform.dataFolder = m_folder.path() + QStringLiteral("/user");
        options.platform.settingsFile = m_folder.path() + QStringLiteral("/settings.ini");
        options.platform.displays = {QSize(1920, 1080)};
        options.platform.quit = [] {};
        m_program = std::make_unique<Program>(options);
        m_program->boot();
        clock().stepUntil([this] { return m_program->scenes().isLoaded(QStringLiteral("UI")); }, 10);
        m_program->showWindow();
        m_program->stage().resize(size);
        QCoreApplication::processEvents();
        clock().stepSeconds(1.0); // the menu slides in and settles
        clock().setDeliversEvents(false);
    }

    platform::ManualDriver& clock() { return *m_program->manualDriver(); }

    void show(Background background) {
        GameManager::instance->setBackgroundEnvironment(background);
        for (int i = 0; i < 10; ++i)
            frame();
    }

    // Clicks the trainer's button through its window and lets what it starts settle.
    void clickButton(const QString& name) {
        auto* button = m_program->stage().findChild<QPushButton*>(name);
        if (!button || !student::click(button))
            std::fprintf(stderr, "could not click %s\n", qPrintable(name));
        for (int i = 0; i < kSettlingFrames; ++i)
            frame();
    }

    // One frame and the paints it asks for.
    double frame() {
        QElapsedTimer timer;
        timer.start();
        clock().step();
        QCoreApplication::processEvents();
        return double(timer.nsecsElapsed()) / 1e6;
    }

    // A frame paced as the real clock paces them, so that work left to other threads after a
    // change has the time it would have.
    double frameInRealTime() {
        const auto due = m_lastFrame + std::chrono::microseconds(16667);
        std::this_thread::sleep_until(due);
        m_lastFrame = std::chrono::steady_clock::now();
        return frame();
    }

    // The distance chosen in the menu, as its dropdown raises it; the frame's cost.
    double distanceChange(int index) {
        auto* dropdown = m_program->stage().findChild<QComboBox*>(QStringLiteral("transmitLightDistance"));
        QElapsedTimer timer;
        timer.start();
        if (dropdown)
            dropdown->setCurrentIndex(index);
        clock().step();
        QCoreApplication::processEvents();
        m_lastFrame = std::chrono::steady_clock::now();
        return double(timer.nsecsElapsed()) / 1e6;
    }

private:
    static constexpr int kSettlingFrames = 60; // the menu's slide takes well under a second

    std::chrono::steady_clock::time_point m_lastFrame = std::chrono::steady_clock::now();
    QTemporaryDir m_folder;
    std::unique_ptr<Program> m_program;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const bool quick = isQuickRun(argc, argv);
    const int frames = quick ? 20 : 600;
    const int distanceChanges = quick ? 2 : 12;
    // Enough for the looks of a new light size to be drawn beside the frames and shown.
    constexpr int kFramesAfterChange = 8;
    double worst = 0.0;
    std::vector<std::string> distanceCosts;
    for (const QSize& size : {QSize(1280, 720), QSize(1920, 1080)}) {
        Trainer trainer(size);
        for (const Case& scene : kCases) {
            trainer.show(scene.background);
            trainer.clickButton(QStringLiteral("transmitContinous"));
            std::vector<double> costs;
            costs.reserve(size_t(frames));
            for (int i = 0; i < frames; ++i)
                costs.push_back(trainer.frame());
            trainer.clickButton(QStringLiteral("MenuBtn"));
            const double p99 = percentile(costs, 99);
            worst = std::max(worst, p99);
            std::printf("%s size=%dx%d paint_ms_p50=%.2f paint_ms_p99=%.2f\n", scene.label, size.width(),
                        size.height(), percentile(costs, 50), p99);
            std::vector<double> changes;
            std::vector<double> following;
            for (int i = 0; i < distanceChanges; ++i) {
                changes.push_back(trainer.distanceChange(1 + i % 3));
                for (int k = 0; k < kFramesAfterChange; ++k)
                    following.push_back(trainer.frameInRealTime());
            }
            trainer.distanceChange(0);
            std::fflush(stdout);
            char line[160];
            std::snprintf(line, sizeof line, "%s size=%dx%d distance_change_ms=%.2f (p99 %.2f)", scene.label,
                          size.width(), size.height(), percentile(changes, 50), percentile(changes, 99));
            distanceCosts.emplace_back(line);
            std::snprintf(line, sizeof line, "%s size=%dx%d after_distance_change_frame_ms_max=%.2f",
                          scene.label, size.width(), size.height(), percentile(following, 100));
            distanceCosts.emplace_back(line);
        }
    }
    for (const std::string& line : distanceCosts)
        std::printf("%s\n", line.c_str());
    std::printf("worst paint_ms_p99=%.2f\n", worst);
    return 0;
}
