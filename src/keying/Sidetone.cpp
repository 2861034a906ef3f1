#include "keying/Sidetone.h"

#include "keying/CalibrateScreen.h"
#include "keying/SidetoneSettings.h"
#include "keying/Transmitter.h"
#include "morse/MorseCodeProcessor.h"
#include "platform/AudioOutput.h"
#include "platform/Awaitables.h"
#include "platform/FrameLoop.h"
#include "platform/LogCategories.h"
#include "platform/StudentNotices.h"
#include "platform/TaskScheduler.h"

#include <algorithm>

namespace {

platform::AudioOutput& output() {
    return platform::AudioOutput::current();
}

double frameTime() {
    platform::FrameLoop* loop = platform::FrameLoop::current();
    return loop ? loop->time() : 0.0;
}

} // namespace

Sidetone::Sidetone(platform::StudentNotices& notices)
    : SceneObject(QStringLiteral("Sidetone"))
    , m_notices(notices) {
    claimInstance(this);
}

Sidetone::~Sidetone() {
    // The handlers capture this, so they are removed before the object goes.
    MorseCodeProcessor::LightOnEvent.unsubscribe(m_lightOn);
    MorseCodeProcessor::LightOffEvent.unsubscribe(m_lightOff);
    if (m_watchingDevices)
        output().devicesChanged.unsubscribe(m_devices);
    closeOutput();
    releaseInstance(this);
}

void Sidetone::start() {
    m_lightOn = MorseCodeProcessor::LightOnEvent.subscribe([this] { lightChanged(true); });
    m_lightOff = MorseCodeProcessor::LightOffEvent.subscribe([this] { lightChanged(false); });
    loadStored();
    if (m_chosen)
        openOutput();
}

void Sidetone::loadStored() {
    m_chosen = SidetoneSettings::sounding().load() == SidetoneSettings::kOn;
    m_frequencyHz = SidetoneSettings::frequencyHz().load();
    m_volumePercent = SidetoneSettings::volumePercent().load();
    m_stream.setVoice(voice());
}

bool Sidetone::sounding() const {
    return m_chosen && output().streaming();
}

platform::ToneVoice Sidetone::voice() const {
    return {double(m_frequencyHz), double(m_volumePercent) / 100.0};
}

bool Sidetone::choose(bool on) {
    // The student's touch looks again: a device plugged in since may have come unannounced.
    if (on && !m_unavailableReason.isEmpty())
        output().lookAgainForDevice();
    if (on && !openOutput()) {
        changed.raise();
        return false;
    }
    if (!on)
        closeOutput();
    m_chosen = on;
    SidetoneSettings::sounding().store(on ? SidetoneSettings::kOn : SidetoneSettings::kOff);
    changed.raise();
    return true;
}

bool Sidetone::setFrequencyHz(int hz) {
    if (!SidetoneSettings::frequencyHz().store(hz))
        return false;
    m_frequencyHz = hz;
    m_stream.setVoice(voice());
    changed.raise();
    return true;
}

bool Sidetone::setVolumePercent(int percent) {
    if (!SidetoneSettings::volumePercent().store(percent))
        return false;
    m_volumePercent = percent;
    m_stream.setVoice(voice());
    changed.raise();
    return true;
}

void Sidetone::resetToDefaults() {
    // Pitch and volume come before choose(), so an output opened there starts with the default
    // voice.
    setFrequencyHz(SidetoneSettings::frequencyHz().fallback());
    setVolumePercent(SidetoneSettings::volumePercent().fallback());
    choose(SidetoneSettings::sounding().fallback() == SidetoneSettings::kOn);
}

// Asking about a device loads the sound system; from then on a device that comes or goes is
// heard of, so that the choice can sound again without a restart.
bool Sidetone::openOutput() {
    platform::AudioOutput& sound = output();
    if (!m_watchingDevices) {
        m_watchingDevices = true;
        m_devices = sound.devicesChanged.subscribe([this] { deviceCame(); });
    }
    m_unavailableReason = sound.missingDevice();
    if (!m_unavailableReason.isEmpty())
        return false;
    if (sound.streaming())
        return true;
    if (!sound.startStream(m_stream)) {
        m_unavailableReason = QStringLiteral("No sound: the audio output device would not start.");
        return false;
    }
    m_stream.key(m_lightLit || m_keyHeld, frameTime());
    platform::currentScheduler().start(this, confirmSounding(++m_starts));
    return true;
}

// A sound system may take a stream, say it plays and never ask for a sample: the student would
// hear nothing from a tone that says it sounds.
platform::Task Sidetone::confirmSounding(quint64 start) {
    co_await platform::wait(kFirstSamplesSeconds);
    if (start != m_starts || !output().streaming())
        co_return;
    if (m_stream.rendered() > 0) {
        qCInfo(lcKeying) << "The sidetone sounds at" << m_frequencyHz << "Hz";
        co_return;
    }
    closeOutput();
    m_unavailableReason = QStringLiteral("No sound: the audio output device plays nothing of the tone.");
    m_notices.tell(m_unavailableReason);
    changed.raise();
}

void Sidetone::closeOutput() {
    m_stream.key(false, frameTime());
    if (output().streaming())
        output().stopStream();
}

void Sidetone::deviceCame() {
    m_unavailableReason = output().missingDevice();
    // m_chosen is left alone when a device goes, which lets the next one resume the tone.
    // openOutput() may set the reason anew, so the test after it also catches a device that will
    // not start.
    if (m_chosen && m_unavailableReason.isEmpty())
        openOutput();
    if (!m_unavailableReason.isEmpty())
        closeOutput();
    changed.raise();
}

void Sidetone::lightChanged(bool lit) {
    m_lightLit = lit;
    // The light going out must not cut the tone while the space bar is still down.
    sound(m_lightLit || m_keyHeld);
}

void Sidetone::frameTick() {
    followKey();
}

// The space bar sounds only where it keys: while the key decoder listens or a calibration
// measures. A key still held when that ends falls silent.
void Sidetone::followKey() {
    platform::FrameLoop* loop = platform::FrameLoop::current();
    const bool held = loop && studentKeys() && loop->keyboard().held(Qt::Key_Space);
    // Passing on changes alone keeps a held key from being sent to the stream again in every
    // frame.
    if (held == m_keyHeld)
        return;
    m_keyHeld = held;
    sound(m_lightLit || m_keyHeld);
}

void Sidetone::addCalibration(CalibrateScreen* screen) {
    m_calibrations.append(screen);
}

bool Sidetone::studentKeys() const {
    if (Transmitter::instance && Transmitter::instance->isKeying())
        return true;
    // A QPointer turns null when its screen is destroyed, so screens need not be taken off the
    // list.
    return std::any_of(
        m_calibrations.begin(), m_calibrations.end(),
        [](const QPointer<CalibrateScreen>& screen) { return screen && screen->inCalibration; });
}

// Edges go to the stream only while the output plays it, which forgets them as it goes.
void Sidetone::sound(bool on) {
    if (!sounding())
        return;
    m_stream.key(on, frameTime());
}
