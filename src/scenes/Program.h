#pragma once

#include "platform/Platform.h"
#include "ui/layout/LayoutModes.h"

#include <memory>

namespace platform {
class FrameLoop;
class ManualDriver;
class RealTimeDriver;
class Scene;
class SceneManager;
class Stage;
} // namespace platform

class LightImage;
class QScreen;

// The whole trainer: the engine layer, the scenes the build registers, and the window.
// The program's main() runs it on the real-time clock; scenario tests run it on the manual one.
class Program {
public:
    struct Options {
        platform::Platform::Options platform;
        bool manualClock = false;
        double manualFrameDuration = 1.0 / 60.0;
        LayoutModes layout = LayoutModes::NONE; // forced on the command line
    };

    explicit Program(Options options);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Loads the main scene and starts the clock (the manual clock waits for its first step).
    void boot();
    // Shows the window where the student left it at the end of the last run, else on the display
    // the student chose last at a size suited to it.
    void showWindow();

    platform::Platform& platform() { return *m_platform; }
    platform::FrameLoop& loop() { return *m_loop; }
    platform::SceneManager& scenes() { return *m_scenes; }
    platform::Stage& stage() { return *m_stage; }
    // Present only on the manual clock.
    platform::ManualDriver* manualDriver() { return m_manual.get(); }

private:
    // The screen of the display the student chose last; none when Qt does not list it.
    QScreen* preferredScreen() const;
    // Stores the window's size and place for the next run to open it there.
    void rememberWindowPlace();
    void registerScenes();
    void addSignalLampView(platform::Scene& scene, LightImage* light);
    void addFlashlightView(platform::Scene& scene, LightImage* light, int which);
    void buildOceanScene(platform::Scene& scene);
    void buildMainScene();
    void buildInterfaceScene();

    Options m_options;
    std::unique_ptr<platform::Platform> m_platform;
    std::unique_ptr<platform::FrameLoop> m_loop;
    std::unique_ptr<platform::Stage> m_stage;
    std::unique_ptr<platform::SceneManager> m_scenes;
    std::unique_ptr<platform::ManualDriver> m_manual;
    std::unique_ptr<platform::RealTimeDriver> m_realTime;
};
