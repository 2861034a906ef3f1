/*
 * Runs the trainer in a test scene with a fake audio output and judges the tone by what that
 * output recorded, by the controls in the window and by the values in the settings store. Tests of
 * the standard layout keep their scene in m_scene and turn the tone on through its switch, as a
 * student would. tonesIn() turns recorded samples into tones, whose number and lengths are
 * compared with the light or the space bar. A missing device or a choice stored earlier has to be
 * set up before the scene boots.
 */
#include "keying/Sidetone.h"

#include "ExerciseScene.h"
#include "FakeAudioOutput.h"
#include "SpaceBar.h"
#include "TouchScene.h"
#include "platform/Platform.h"
#include "platform/StudentNotices.h"
#include "platform/ToneSamples.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QWindow>
#include <QtTest>

namespace {

// A tone of the recording: its first and its last sounding sample.
struct Tone {
    // Both ends are sample indexes and both belong to the tone, so its length is last - first + 1.
    qint64 first = 0;
    qint64 last = 0;
};

// The tones of a recording, parted where the samples stay silent longer than a millisecond.
QList<Tone> tonesIn(const std::vector<qint16>& samples) {
    // A sounding wave can pass through zero, so a single zero sample must not end a tone. If a
    // millisecond were 48 samples, sounds at 100 and 148 would belong to one tone, while one at
    // 149 would begin the next.
    constexpr qint64 kSilence = FakeAudioOutput::kSampleRate / 1000;
    QList<Tone> tones;
    // Starts far enough back that a sound at index 0 already counts as coming after a silence. The
    // first sounding sample therefore opens a tone, and tones.last() below never meets an empty
    // list.
    qint64 lastSound = -kSilence - 1;
    for (qint64 i = 0; i < qint64(samples.size()); ++i) {
        if (samples[std::size_t(i)] == 0)
            continue;
        if (i - lastSound > kSilence)
            tones.append({i, i});
        tones.last().last = i;
        lastSound = i;
    }
    return tones;
}

// The length of one ramp in samples. A tone sounds on through its falling ramp after the light or
// the key has ended, so the length checks take one ramp off before they compare.
const int kRamp = platform::tone::rampSamples(FakeAudioOutput::kSampleRate);

double seconds(qint64 samples) {
    return double(samples) / FakeAudioOutput::kSampleRate;
}

// A missing or unreadable file gives the same empty result as an empty one.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The optional sidetone as a student meets it: turned on among the settings, it sounds with
// the flashing light and with the space bar while they key, at the pitch and volume they set,
// kept in the settings store; without a sound device it says so and changes nothing else.
class SidetoneTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this after each test and each data row, also when a check has failed and left
    // the test early, so no program lives on into the next row.
    void cleanup() { m_scene.reset(); }

    void the_tone_is_off_until_chosen_and_nothing_asks_for_a_device_before();
    void the_tone_sounds_with_each_flash_of_the_light();
    void the_space_bar_sounds_only_where_it_keys_data();
    void the_space_bar_sounds_only_where_it_keys();
    void the_settings_are_kept_in_the_settings_store_and_come_back_after_a_restart();
    void a_refused_pitch_leaves_the_pitch_in_force_and_shows_the_range_data();
    void a_refused_pitch_leaves_the_pitch_in_force_and_shows_the_range();
    void without_a_device_the_option_is_unavailable_with_the_reason_and_nothing_else_changes();
    void a_stored_choice_without_a_device_stays_stored_and_sounds_when_a_device_comes();
    void a_touch_of_the_switch_looks_again_for_a_device_data();
    void a_touch_of_the_switch_looks_again_for_a_device();
    void the_tone_says_it_sounds_only_once_the_output_takes_its_samples_data();
    void the_tone_says_it_sounds_only_once_the_output_takes_its_samples();
    void reset_to_defaults_turns_the_tone_off_again();
    void the_touch_layout_offers_the_tone_on_its_settings_screen_at_a_fingers_size();

private:
    // Builds the scene and starts it in one go. A test that must write to the settings store
    // before the start creates m_scene itself and calls its boot() later. The reference is good
    // until m_scene is reset or replaced.
    ExerciseScene& boot(const ProgramFixture::Setup& setup = {});
    // Finds a control by its object name at any depth of the window; the result is null if there
    // is none. The casts below pass that null on, and also give null for a control of another
    // type.
    QWidget* control(const QString& name) const;
    ToggleSwitch* sidetoneSwitch() const {
        return qobject_cast<ToggleSwitch*>(control(QStringLiteral("sidetoneOn")));
    }
    QLineEdit* pitchField() const {
        return qobject_cast<QLineEdit*>(control(QStringLiteral("sidetoneFrequency")));
    }
    // Tabs to the control, which scrolls the menu to it as it does for a student, and clicks it.
    bool reach(QWidget* target);
    // The click is tried only once the focus has arrived, so a control that Tab cannot reach makes
    // this false instead of being clicked out of view.
    bool reachAndClick(QWidget* target) { return reach(target) && m_scene->fixture.click(target); }
    bool typePitch(const QString& text);
    // Goes through m_scene at each call, so after the scene is replaced it gives the output of the
    // new program.
    FakeAudioOutput& audio() const { return m_scene->fixture.audio(); }

    std::unique_ptr<ExerciseScene> m_scene;
};

ExerciseScene& SidetoneTest::boot(const ProgramFixture::Setup& setup) {
    m_scene = std::make_unique<ExerciseScene>(setup);
    m_scene->boot();
    return *m_scene;
}

QWidget* SidetoneTest::control(const QString& name) const {
    return m_scene->fixture.window().findChild<QWidget*>(name);
}

bool SidetoneTest::reach(QWidget* target) {
    // Tab is pressed at most 200 times, so a target that never takes the focus ends in false and
    // not in an endless loop. A null target presses nothing.
    for (int press = 0; press < 200 && target && QApplication::focusWidget() != target; ++press)
        m_scene->fixture.keyClick(Qt::Key_Tab);
    // One frame runs before the answer, so that the menu can scroll to the focused control before
    // a click is aimed at it.
    m_scene->fixture.step();
    return target && QApplication::focusWidget() == target;
}

// True means that the text was typed and confirmed, not that the pitch was accepted; the caller
// checks that. The helpers return bool because QVERIFY leaves only the function it stands in.
bool SidetoneTest::typePitch(const QString& text) {
    QLineEdit* field = pitchField();
    if (!reachAndClick(field))
        return false;
    // The old pitch is cleared first, or the new digits would be added to it. With an empty text
    // the field stays empty and Return confirms that, which the "nothing" row of the refused
    // pitches relies on.
    field->selectAll();
    m_scene->fixture.keyClick(Qt::Key_Backspace);
    m_scene->fixture.typeText(text);
    m_scene->fixture.keyClick(Qt::Key_Return);
    m_scene->fixture.step();
    return true;
}

void SidetoneTest::the_tone_is_off_until_chosen_and_nothing_asks_for_a_device_before() {
    boot();
    QVERIFY(sidetoneSwitch());
    QVERIFY(!sidetoneSwitch()->isOn());
    QVERIFY(sidetoneSwitch()->isEnabled());
    // Starting with the tone off must not even ask whether there is a device; the question may
    // come only with the student's choice.
    QCOMPARE(audio().deviceQuestions(), 0);
    QVERIFY(!audio().streaming());

    QVERIFY(reachAndClick(sidetoneSwitch()));
    m_scene->fixture.step();
    QVERIFY(sidetoneSwitch()->isOn());
    QVERIFY(audio().streaming());
    QVERIFY(pitchField()->isVisible());
    QVERIFY(reachAndClick(sidetoneSwitch()));
    m_scene->fixture.step();
    QVERIFY(!audio().streaming());
    QVERIFY(!pitchField()->isVisible());
}

// Every flash sounds, starting within 15 ms of the light, lasting as long as the light does;
// between the flashes the tone is silent.
void SidetoneTest::the_tone_sounds_with_each_flash_of_the_light() {
    ExerciseScene& scene = boot();
    scene.chooseGroups(1, 3);
    QVERIFY(reachAndClick(sidetoneSwitch()));
    QVERIFY(scene.requestMessage());
    QVERIFY(scene.runUntil([&] { return scene.trace().count(LightEdge::Kind::Done) > 0; }));
    // A few frames more let the recording run past the last flash, so its tone is not cut short.
    scene.fixture.step(10);

    const QList<LightEdge> changes = scene.trace().lightChanges();
    // The flashes: each light-on with the light-off after it.
    QList<QPair<double, double>> flashes;
    // An end of -1 marks a flash that is still lit. On at 2.00 appends {2.00, -1} and Off at 2.08
    // makes it {2.00, 2.08}. A second On while lit, or an Off while dark, is passed over. A flash
    // never ended would keep -1 and fail the length check below.
    for (qsizetype i = 0; i < changes.size(); ++i) {
        if (changes[i].kind == LightEdge::Kind::On && (flashes.isEmpty() || flashes.last().second >= 0.0))
            flashes.append({changes[i].time, -1.0});
        else if (changes[i].kind == LightEdge::Kind::Off && !flashes.isEmpty() && flashes.last().second < 0.0)
            flashes.last().second = changes[i].time;
    }
    const QList<Tone> tones = tonesIn(audio().recording());
    // Without this, a run with no flashes and no tones would pass.
    QVERIFY(!flashes.isEmpty());
    // Equal numbers also cover the silence in between: a sound of its own between two flashes
    // would add a tone.
    QCOMPARE(tones.size(), flashes.size());
    for (qsizetype i = 0; i < tones.size(); ++i) {
        const double toneStart = audio().timeOfSample(tones[i].first);
        const double lit = flashes[i].second - flashes[i].first;
        // The tone's last sound is the end of its falling ramp.
        const double sounded = seconds(tones[i].last - tones[i].first + 1) - seconds(kRamp);
        QVERIFY2(std::abs(toneStart - flashes[i].first) <= 0.015,
                 qPrintable(QStringLiteral("flash %1: light at %2 s, tone at %3 s")
                                .arg(i)
                                .arg(flashes[i].first)
                                .arg(toneStart)));
        QVERIFY2(std::abs(sounded - lit) <= 0.002,
                 qPrintable(QStringLiteral("flash %1: lit %2 s, sounded %3 s").arg(i).arg(lit).arg(sounded)));
    }
}

// The tones column is the number expected from two presses of the space bar.
void SidetoneTest::the_space_bar_sounds_only_where_it_keys_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("tones");
    QTest::newRow("transmit practice") << "transmit practice" << 2;
    QTest::newRow("calibration") << "calibration" << 2;
    QTest::newRow("the menu, where the space bar does not key") << "menu" << 0;
}

void SidetoneTest::the_space_bar_sounds_only_where_it_keys() {
    QFETCH(QString, where);
    QFETCH(int, tones);
    ExerciseScene& scene = boot();
    if (where != QStringLiteral("menu"))
        QVERIFY(scene.fixture.click(scene.ui().practiceXmitMode));
    scene.fixture.step(30);
    // The tone is turned on in the menu row too, so silence there comes from the space bar not
    // keying and not from a tone that is off.
    QVERIFY(reachAndClick(sidetoneSwitch()));
    if (where == QStringLiteral("transmit practice")) {
        QVERIFY(scene.requestMessage());
        scene.fixture.step(5);
    } else if (where == QStringLiteral("calibration")) {
        // Reaching the button first scrolls the menu to it before it is pressed.
        QVERIFY(reach(control(QStringLiteral("calibrateDotBtn"))));
        QVERIFY(scene.press(QStringLiteral("calibrateDotBtn")));
        scene.fixture.step(30);
        QVERIFY(scene.press(QStringLiteral("calibrateBtn")));
    } else {
        // The space bar held over the lamp, away from any control it could work.
        QWidget& window = scene.fixture.window();
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                          QPoint(window.width() * 3 / 4, window.height() / 3));
        scene.fixture.step();
    }
    // The recording runs from the start of the program, so its length is noted here and only the
    // samples added by the presses are judged.
    const qint64 before = qint64(audio().recording().size());
    SpaceBar(scene.fixture).play({{12, 20}, {30, 20}});
    const std::vector<qint16> recorded(audio().recording().begin() + before, audio().recording().end());
    const QList<Tone> heard = tonesIn(recorded);
    QCOMPARE(heard.size(), tones);
    QVERIFY2(Sidetone::instance->sounding(), "the space bar left the tone's switch alone");
    // The count was compared above, so both tones exist here. The presses of 12 and 30 frames must
    // sound for 0.2 s and 0.5 s at 60 frames a second, to within 2 ms.
    if (tones == 2) {
        const double frame = 1.0 / 60.0;
        QVERIFY(std::abs(seconds(heard[0].last - heard[0].first + 1 - kRamp) - 12 * frame) <= 0.002);
        QVERIFY(std::abs(seconds(heard[1].last - heard[1].first + 1 - kRamp) - 30 * frame) <= 0.002);
    }
}

void SidetoneTest::the_settings_are_kept_in_the_settings_store_and_come_back_after_a_restart() {
    ExerciseScene& scene = boot();
    QVERIFY(reach(sidetoneSwitch()));
    // Read once the switch has the focus but before it is clicked, so a later difference could
    // come only from the tone's settings. These belong in the settings store, and the trainer's
    // own data file must stay as it is.
    const QByteArray dataFile = fileBytes(scene.dataFilePath());
    QVERIFY(scene.fixture.click(sidetoneSwitch()));
    QVERIFY(typePitch(QStringLiteral("900")));
    auto* volume = qobject_cast<QSlider*>(control(QStringLiteral("sidetoneVolume")));
    QVERIFY(reachAndClick(volume));
    // The arrow key below goes to whatever has the focus, so the slider is given it explicitly.
    volume->setFocus();
    const int clicked = volume->value();
    scene.fixture.keyClick(Qt::Key_Right);
    scene.fixture.step();
    // One arrow key moves the volume by 5 and stops at 100: a click that landed on 50 gives 55,
    // one on 98 gives 100.
    QCOMPARE(volume->value(), std::min(100, clicked + 5));
    const int chosenVolume = volume->value();

    QSettings stored(scene.fixture.settingsFile(), QSettings::IniFormat);
    QCOMPARE(stored.value(QStringLiteral("Sidetone/Sounding")).toString(), QStringLiteral("on"));
    QCOMPARE(stored.value(QStringLiteral("Sidetone/FrequencyHz")).toInt(), 900);
    QCOMPARE(stored.value(QStringLiteral("Sidetone/VolumePercent")).toInt(), chosenVolume);
    QCOMPARE(fileBytes(scene.dataFilePath()), dataFile);

    scene.restart();
    // The controls are looked up by name again after the restart; the volume pointer from before
    // it is not used.
    QVERIFY(sidetoneSwitch()->isOn());
    QCOMPARE(pitchField()->text(), QStringLiteral("900"));
    QCOMPARE(qobject_cast<QSlider*>(control(QStringLiteral("sidetoneVolume")))->value(), chosenVolume);
    QVERIFY(audio().streaming());
    QCOMPARE(Sidetone::instance->frequencyHz(), 900);
}

// The range is 300 to 1,200, so 299 is the first whole number below it. The last two rows hold no
// number at all.
void SidetoneTest::a_refused_pitch_leaves_the_pitch_in_force_and_shows_the_range_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("above the range") << "1500";
    QTest::newRow("below the range") << "299";
    QTest::newRow("nothing") << "";
    QTest::newRow("letters") << "high";
}

void SidetoneTest::a_refused_pitch_leaves_the_pitch_in_force_and_shows_the_range() {
    QFETCH(QString, typed);
    ExerciseScene& scene = boot();
    QVERIFY(reachAndClick(sidetoneSwitch()));
    // 700 is not the default of 600, so the checks can tell a pitch that was kept from one that
    // fell back to the default.
    QVERIFY(typePitch(QStringLiteral("700")));
    QVERIFY(typePitch(typed));
    QCOMPARE(pitchField()->text(), QStringLiteral("700"));
    QCOMPARE(Sidetone::instance->frequencyHz(), 700);
    auto* hint = qobject_cast<QLabel*>(control(QStringLiteral("sidetoneFrequencyRangeHint")));
    QVERIFY(hint->isVisible());
    QVERIFY(hint->text().contains(QStringLiteral("300 to 1,200 Hz")));
    QSettings stored(scene.fixture.settingsFile(), QSettings::IniFormat);
    // The refused value must not reach the store either, or it would come back at the next start.
    QCOMPARE(stored.value(QStringLiteral("Sidetone/FrequencyHz")).toInt(), 700);
}

void SidetoneTest::without_a_device_the_option_is_unavailable_with_the_reason_and_nothing_else_changes() {
    ProgramFixture::Setup setup;
    setup.audioDevice = false;
    ExerciseScene& scene = boot(setup);
    scene.chooseGroups(1, 2);
    // The switch can still be clicked, since the program has not yet asked for a device; the click
    // is what finds that there is none.
    QVERIFY(reachAndClick(sidetoneSwitch()));
    scene.fixture.step();

    QVERIFY(!sidetoneSwitch()->isOn());
    // Still to be touched: a touch looks for a device again.
    QVERIFY(sidetoneSwitch()->isEnabled());
    auto* note = qobject_cast<QLabel*>(control(QStringLiteral("sidetoneUnavailable")));
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("No sound: this computer has no audio output device."));
    QVERIFY(!control(QStringLiteral("sidetoneFrequency"))->isVisible());
    QSettings stored(scene.fixture.settingsFile(), QSettings::IniFormat);
    // A choice that could not be carried out is not stored, so the key is missing altogether.
    QVERIFY(!stored.contains(QStringLiteral("Sidetone/Sounding")));

    // The light flashes as ever.
    QVERIFY(reach(control(QStringLiteral("transmit"))));
    // Sending a message shows that the lamp and its events do not depend on a working sound
    // output.
    QVERIFY(scene.requestMessage());
    QVERIFY(scene.runUntil([&] { return scene.trace().count(LightEdge::Kind::Done) > 0; }));
    QVERIFY(scene.trace().count(LightEdge::Kind::On) > 0);
    QVERIFY(scene.trace().lampFollowedEvents());
}

void SidetoneTest::a_stored_choice_without_a_device_stays_stored_and_sounds_when_a_device_comes() {
    ExerciseScene& scene = boot();
    QVERIFY(reachAndClick(sidetoneSwitch()));
    scene.fixture.shutdown();
    ProgramFixture::Setup setup;
    setup.audioDevice = false;
    // A new program on the same settings store, on a machine without a device.
    m_scene.reset();
    // The reset above comes first because assigning alone would build the new scene while the old
    // one was still alive.
    m_scene = std::make_unique<ExerciseScene>(setup);
    // The choice is written into the new scene's settings file before boot(), so that the program
    // starts with it. The temporary QSettings writes its value out when it is destroyed at the end
    // of the statement.
    QSettings(m_scene->fixture.settingsFile(), QSettings::IniFormat)
        .setValue(QStringLiteral("Sidetone/Sounding"), QStringLiteral("on"));
    m_scene->boot();

    QVERIFY(!sidetoneSwitch()->isOn());
    // Still to be touched: a touch looks for a device again.
    QVERIFY(sidetoneSwitch()->isEnabled());
    QVERIFY(control(QStringLiteral("sidetoneUnavailable"))->isVisible());
    QSettings stored(m_scene->fixture.settingsFile(), QSettings::IniFormat);
    // Starting without a device shows the switch off but leaves the stored choice on. If it were
    // overwritten, the tone could not come back by itself below.
    QCOMPARE(stored.value(QStringLiteral("Sidetone/Sounding")).toString(), QStringLiteral("on"));

    // This change is announced to the program, so one frame is enough and nobody touches the
    // switch.
    audio().setHasDevice(true);
    m_scene->fixture.step();
    QVERIFY(sidetoneSwitch()->isOn());
    QVERIFY(sidetoneSwitch()->isEnabled());
    QVERIFY(!control(QStringLiteral("sidetoneUnavailable"))->isVisible());
    QVERIFY(audio().streaming());
}

void SidetoneTest::a_touch_of_the_switch_looks_again_for_a_device_data() {
    // plugged says whether a device is there at the second look, stored whether the choice was
    // already in the settings store at the start.
    QTest::addColumn<bool>("plugged");
    QTest::addColumn<bool>("stored");
    QTest::newRow("a device plugged in since, unannounced, sounds") << true << false;
    QTest::newRow("a stored choice sounds once the device is found") << true << true;
    QTest::newRow("still no device: the tone stays off and says why") << false << false;
}

// No sound system tells of every device that comes: after "no audio output device" the
// student touches the switch again, and the program looks again instead of waiting for news.
void SidetoneTest::a_touch_of_the_switch_looks_again_for_a_device() {
    QFETCH(bool, plugged);
    QFETCH(bool, stored);
    ProgramFixture::Setup setup;
    setup.audioDevice = false;
    // The helper boot() is not used here, because the stored choice has to be written between
    // building the scene and starting it.
    m_scene = std::make_unique<ExerciseScene>(setup);
    if (stored)
        QSettings(m_scene->fixture.settingsFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("Sidetone/Sounding"), QStringLiteral("on"));
    m_scene->boot();
    // With a stored choice the start itself runs into the missing device and shows the note.
    // Without one it takes a first click to get there.
    if (!stored) {
        QVERIFY(reachAndClick(sidetoneSwitch()));
        m_scene->fixture.step();
    }
    auto* note = qobject_cast<QLabel*>(control(QStringLiteral("sidetoneUnavailable")));
    QVERIFY(note->isVisible());
    QVERIFY(!sidetoneSwitch()->isOn());

    // Only the device changes and the program hears nothing of it, so what follows can come only
    // from the click.
    audio().setHasDeviceUnannounced(plugged);
    QVERIFY(reachAndClick(sidetoneSwitch()));
    m_scene->fixture.step();
    QCOMPARE(sidetoneSwitch()->isOn(), plugged);
    QCOMPARE(audio().streaming(), plugged);
    QCOMPARE(Sidetone::instance->sounding(), plugged);
    QCOMPARE(note->isVisible(), !plugged);
    QVERIFY(sidetoneSwitch()->isEnabled());
    QCOMPARE(pitchField()->isVisible(), plugged);
    QSettings kept(m_scene->fixture.settingsFile(), QSettings::IniFormat);
    // "on" is expected if the device was found or the choice was stored before. In the last row
    // neither holds, and the failed try must leave nothing behind.
    QCOMPARE(kept.value(QStringLiteral("Sidetone/Sounding")).toString(),
             plugged || stored ? QStringLiteral("on") : QString());
    if (!plugged)
        QCOMPARE(note->text(), QStringLiteral("No sound: this computer has no audio output device."));
}

void SidetoneTest::the_tone_says_it_sounds_only_once_the_output_takes_its_samples_data() {
    QTest::addColumn<bool>("takes");
    QTest::newRow("an output that plays the tone") << true;
    QTest::newRow("an output that takes the stream and asks for nothing") << false;
}

// A sound system may take the stream and play silence: the tone must not claim to sound, and the
// student is told, in the window, that the tone plays nothing.
void SidetoneTest::the_tone_says_it_sounds_only_once_the_output_takes_its_samples() {
    QFETCH(bool, takes);
    const QString silent = QStringLiteral("No sound: the audio output device plays nothing of the tone.");
    ExerciseScene& scene = boot();
    // Set before the click, so the output behaves this way from the first moment of the stream.
    audio().setTakesSamples(takes);
    QVERIFY(reachAndClick(sidetoneSwitch()));
    // Twice the time allowed for the first samples, so the wait is surely over whichever way it
    // ends.
    scene.fixture.stepSeconds(2 * Sidetone::kFirstSamplesSeconds);

    QCOMPARE(Sidetone::instance->sounding(), takes);
    // A stream whose samples are not taken is given up, not left open.
    QCOMPARE(audio().streaming(), takes);
    QCOMPARE(sidetoneSwitch()->isOn(), takes);
    auto* note = qobject_cast<QLabel*>(control(QStringLiteral("sidetoneUnavailable")));
    QCOMPARE(note->isVisible(), !takes);
    // The same sentence must stand among the platform's notices and, below, beside the switch.
    QCOMPARE(platform::Platform::current().notices().lines().contains(silent), !takes);
    if (!takes) {
        QCOMPARE(note->text(), silent);
        // The student may try again, once the device plays.
        audio().setTakesSamples(true);
        // The failed try does not lock the switch: one more click starts the wait afresh, and the
        // note goes once samples are taken.
        QVERIFY(reachAndClick(sidetoneSwitch()));
        scene.fixture.stepSeconds(2 * Sidetone::kFirstSamplesSeconds);
        QVERIFY(Sidetone::instance->sounding());
        QVERIFY(!note->isVisible());
    }
}

void SidetoneTest::reset_to_defaults_turns_the_tone_off_again() {
    ExerciseScene& scene = boot();
    QVERIFY(reachAndClick(sidetoneSwitch()));
    // A pitch other than the default shows that the reset brings back the pitch as well as the
    // switch.
    QVERIFY(typePitch(QStringLiteral("1000")));
    QVERIFY(scene.press(QStringLiteral("resetBtn")));
    // The reset waits for a confirmation, and the popup gets a second to appear before its button
    // is pressed.
    scene.fixture.stepSeconds(1.0);
    QVERIFY(scene.press(QStringLiteral("popupConfirmBtn")));
    scene.fixture.stepSeconds(1.0);
    QVERIFY(!sidetoneSwitch()->isOn());
    // The field is hidden while the tone is off, but its text can still be read.
    QCOMPARE(pitchField()->text(), QStringLiteral("600"));
    QVERIFY(!audio().streaming());
}

void SidetoneTest::the_touch_layout_offers_the_tone_on_its_settings_screen_at_a_fingers_size() {
    // This scene is local and not in m_scene, so cleanup() does not free it; the unique_ptr does,
    // also when a check leaves the test early. The helpers that go through m_scene cannot be used
    // here.
    auto touch = std::make_unique<TouchScene>();
    touch->boot();
    QVERIFY(touch->tapNamed(QStringLiteral("settingsPanelBtn")));
    touch->fixture.stepSeconds(1.0);
    auto* toggle = qobject_cast<ToggleSwitch*>(touch->canvasChild(QStringLiteral("touchSidetoneOn")));
    QVERIFY(toggle);
    // 48 is the least height asked of each control a finger has to hit; the two that appear later
    // are held to it as well.
    QVERIFY(toggle->height() >= 48);
    QVERIFY(!touch->canvasChild(QStringLiteral("touchSidetoneFrequency"))->isVisible());
    QVERIFY(touch->tap(toggle));
    touch->fixture.step();
    // Pitch and volume are measured only after the tap, since they are shown only while the tone
    // is on.
    for (const QString& name :
         {QStringLiteral("touchSidetoneFrequency"), QStringLiteral("touchSidetoneVolume")})
        QVERIFY2(touch->canvasChild(name)->isVisible() && touch->canvasChild(name)->height() >= 48,
                 qPrintable(name));
    QVERIFY(toggle->isOn());
    QVERIFY(Sidetone::instance->sounding());
    QVERIFY(touch->fixture.audio().streaming());
    // The standard layout's switch shows the same choice.
    QVERIFY(touch->fixture.window().findChild<ToggleSwitch*>(QStringLiteral("sidetoneOn"))->isOn());
}

QTEST_MAIN(SidetoneTest)
#include "SidetoneTest.moc"
