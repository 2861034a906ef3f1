#pragma once

#include "FakeAudioOutput.h"
#include "platform/FileSystem.h"
#include "platform/FrameLoop.h"
#include "platform/HttpClient.h"
#include "platform/ManualDriver.h"
#include "scenes/Program.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTimeZone>
#include <Qt>
#include <functional>
#include <memory>
#include <optional>

// Boots the whole trainer offscreen on the manual clock, with its own temporary per-user
// folder and settings store, so that a scenario test drives it as a student would and never
// waits for the wall clock. Restarting keeps the per-user folder, as a real restart does.
class QWidget;

class ProgramFixture {
public:
    struct Setup {
        std::optional<platform::PlatformKind> platformKind;
        QString contentFolder; // default: the project's content folder
        double frameDuration = 1.0 / 60.0;
        std::function<void()> quit = {};        // default: quitting does nothing
        QList<QSize> displays = {};             // default: one display of 1920 x 1080
        LayoutModes layout = LayoutModes::NONE; // as forced on the command line
        bool audioDevice = true;                // whether the stand-in sound output has a device
        // default: the machine's network client
        std::function<std::unique_ptr<platform::HttpClient>()> http = {};
        // Frames stepped at full speed pass a frame-clock limit long before a loopback reply
        // comes on a loaded machine, so by default no test reaches it; a test of it sets one.
        double webRequestSeconds = 1e9;
        std::shared_ptr<platform::FileSystem> files = {}; // default: the machine's files
        // The date and time of day when the program first boots; from then on the program's
        // calendar moves with the frame clock, across restarts too.
        QDateTime calendarStart = QDateTime(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc());
    };

    ProgramFixture();
    explicit ProgramFixture(Setup setup);
    ~ProgramFixture();

    // Boots the program and runs frames until the interface scene has loaded and started.
    void boot();
    // Ends the program and boots a new one on the same per-user folder and settings store.
    void restart();
    // What the next boot or restart is set up with: a display unplugged between runs, say.
    Setup& setup() { return m_setup; }
    void shutdown();

    Program& program() { return *m_program; }
    platform::FrameLoop& loop() { return m_program->loop(); }
    platform::ManualDriver& clock() { return *m_program->manualDriver(); }
    platform::Keyboard& keyboard() { return loop().keyboard(); }
    // The program's sound output: a stand-in that plays along with the frame clock.
    FakeAudioOutput& audio() { return *m_audio; }

    // The program's window, shown and active from boot on, as a student finds it.
    QWidget& window();

    // Input as a person gives it: through the window, so that Qt's own delivery decides which
    // widget gets it (the focus widget for keys, the widget under the pointer for clicks), and
    // shortcuts and event filters take part.
    //
    // Clicks at the centre of `control`; false, with nothing clicked, when a student could not,
    // because the control is hidden, unusable or covered there by another widget.
    bool click(QWidget* control, Qt::MouseButton button = Qt::LeftButton);
    // Whether a click at the centre of `control` would reach it.
    bool canClick(QWidget* control);
    void keyClick(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void keyPress(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void keyRelease(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Types the text key by key into whatever has the focus.
    void typeText(const QString& text);
    // Holds the modifier key (Alt, Alt Gr, Control; 0 for none), then presses `key` a frame
    // later, as fingers play a shortcut, and lets both go; a frame runs after each step.
    void pressChord(int modifierKey, int key);

    void step(int frames = 1) { clock().step(frames); }
    void stepSeconds(double seconds) { clock().stepSeconds(seconds); }
    // The date and time of day the program tells now.
    QDateTime now() const;

    QString dataFolder() const { return m_dataFolder.path(); }
    QString settingsFile() const { return m_dataFolder.path() + QStringLiteral("/settings.ini"); }
    bool isValid() const { return m_dataFolder.isValid(); }

private:
    void showWindow();
    Setup m_setup;
    QTemporaryDir m_dataFolder;
    // Where the calendar of the program booted last began.
    QDateTime m_bootedAt;
    std::unique_ptr<FakeAudioOutput> m_audio;
    std::unique_ptr<Program> m_program;
};
