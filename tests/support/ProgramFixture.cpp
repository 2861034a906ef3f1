/*
 * Runs the whole program on a manual clock and passes input on to its one window. boot must come
 * before anything that uses the program, the clock or the audio output; it builds all of them from
 * the current setup, and shutdown takes them down again. The temporary folder and the calendar
 * belong to the fixture instead, so they carry over from one program to the next.
 */
#include "ProgramFixture.h"

#include "StudentInput.h"
#include "platform/SceneManager.h"
#include "platform/ServiceModule.h"
#include "platform/Stage.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

ProgramFixture::ProgramFixture()
    : ProgramFixture(Setup{}) {}

ProgramFixture::ProgramFixture(Setup setup)
    : m_setup(std::move(setup))
    , m_bootedAt(m_setup.calendarStart) {}

ProgramFixture::~ProgramFixture() {
    shutdown();
}

void ProgramFixture::boot() {
    platform::ServiceModule::useFolder(QStringLiteral(MORSELIGHT_MODULE_FOLDER));
    Program::Options options;
    options.manualClock = true;
    options.manualFrameDuration = m_setup.frameDuration;
    options.layout = m_setup.layout;
    options.platform.kind = m_setup.platformKind;
    options.platform.contentFolder =
        m_setup.contentFolder.isEmpty() ? QStringLiteral(MORSELIGHT_CONTENT_DIR) : m_setup.contentFolder;
    // The folder lives as long as the fixture, not the program, which is why a restart finds the
    // stored data and settings again.
    options.platform.dataFolder = m_dataFolder.path() + QStringLiteral("/user");
    options.platform.settingsFile = settingsFile();
    options.platform.displays =
        m_setup.displays.isEmpty() ? QList<QSize>{QSize(1920, 1080)} : m_setup.displays;
    options.platform.quit = m_setup.quit ? m_setup.quit : [] {};
    options.platform.http = m_setup.http;
    options.platform.webRequestSeconds = m_setup.webRequestSeconds;
    options.platform.files = m_setup.files;
    // While the program is still being constructed m_program is null, and now() then answers with
    // the boot time.
    options.platform.now = [this] { return now(); };
    // No test plays on the machine's device.
    m_audio = std::make_unique<FakeAudioOutput>(m_setup.audioDevice);
    m_program = std::make_unique<Program>(options);
    // The loop exists only once the program does, and connecting before boot lets the recording
    // follow the very first frame.
    m_audio->playAlong(m_program->loop());
    m_program->boot();
    // The main scene starts in the first frame and requests the interface scene, which
    // loads after that frame and starts in the next one.
    const bool interfaceReady =
        clock().stepUntil([this] { return m_program->scenes().isLoaded(QStringLiteral("UI")); }, 10);
    if (!interfaceReady)
        QTest::qFail("the interface scene did not load", __FILE__, __LINE__);
    step();
    showWindow();
}

void ProgramFixture::showWindow() {
    m_program->showWindow();
    QWidget& stage = window();
    stage.activateWindow();
    if (!QTest::qWaitForWindowActive(&stage))
        QTest::qFail("the program's window did not become active", __FILE__, __LINE__);
}

QWidget& ProgramFixture::window() {
    return m_program->stage();
}

bool ProgramFixture::canClick(QWidget* control) {
    // A control in another top-level window is refused, even if a click there would reach it.
    return control && control->window() == &window() && student::canClick(control);
}

bool ProgramFixture::click(QWidget* control, Qt::MouseButton button) {
    return canClick(control) && student::click(control, button);
}

void ProgramFixture::keyClick(int key, Qt::KeyboardModifiers modifiers) {
    student::keyClick(&window(), key, modifiers);
}

void ProgramFixture::keyPress(int key, Qt::KeyboardModifiers modifiers) {
    student::keyPress(&window(), key, modifiers);
}

void ProgramFixture::keyRelease(int key, Qt::KeyboardModifiers modifiers) {
    student::keyRelease(&window(), key, modifiers);
}

void ProgramFixture::typeText(const QString& text) {
    student::typeText(&window(), text);
}

namespace {

Qt::KeyboardModifiers modifiersOf(int modifierKey) {
    switch (modifierKey) {
    case Qt::Key_Alt:
        return Qt::AltModifier;
    case Qt::Key_AltGr:
        return Qt::GroupSwitchModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    default:
        return Qt::NoModifier;
    }
}

} // namespace

void ProgramFixture::pressChord(int modifierKey, int key) {
    const Qt::KeyboardModifiers held = modifiersOf(modifierKey);
    if (modifierKey != 0) {
        keyPress(modifierKey, held);
        step();
    }
    keyPress(key, held);
    step();
    // The key goes up while the modifier still counts as held. Both releases fall in the same
    // frame, so a chord takes three frames with a modifier and two without.
    keyRelease(key, held);
    if (modifierKey != 0)
        keyRelease(modifierKey);
    step();
}

void ProgramFixture::restart() {
    shutdown();
    boot();
}

QDateTime ProgramFixture::now() const {
    if (!m_program)
        return m_bootedAt;
    // Frame time counts from this program's boot: 1.5 s on the loop gives the boot time plus 1500
    // ms.
    return m_bootedAt.addMSecs(qRound64(m_program->loop().time() * 1000.0));
}

void ProgramFixture::shutdown() {
    // The next program's calendar goes on from where this one's stopped.
    m_bootedAt = now();
    // The program goes first because its loop's frame connection holds a bare pointer to the audio
    // output. From here now() returns the saved stopping time, so a second shutdown, as from the
    // destructor, leaves the calendar unchanged.
    m_program.reset();
    m_audio.reset();
}
