/*
 * Plays a pulled tone stream and one-shot sounds through Qt Multimedia, both gated by a remembered
 * answer on whether an output device exists. The first question runs the probe and sets up the
 * watch; later answers come from the stored state, which device changes or an explicit second look
 * refresh. A stream pairs a sink with a pull device that the sink owns, so the two live and die
 * together.
 */
#include "platform/QtAudioOutput.h"

#include "platform/LogCategories.h"
#include "platform/SampleSourceDevice.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QSoundEffect>

namespace platform {

namespace {

const QString kNoDevice = QStringLiteral("No sound: this computer has no audio output device.");

bool machineHasDevice() {
    return !QMediaDevices::defaultAudioOutput().isNull();
}

// Mono 16-bit is fixed and just the rate gives way: a device that refuses 48000 Hz gets its own
// preferred rate. The result may still be unsupported, so the caller checks it again.
QAudioFormat toneFormat(const QAudioDevice& device) {
    QAudioFormat format;
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    format.setSampleRate(QtAudioOutput::kPreferredSampleRate);
    if (!device.isFormatSupported(format))
        format.setSampleRate(device.preferredFormat().sampleRate());
    return format;
}

} // namespace

QtAudioOutput::QtAudioOutput()
    : m_probe(machineHasDevice)
    , m_watchesMachine(true) {}

QtAudioOutput::QtAudioOutput(DeviceProbe probe)
    : m_probe(std::move(probe)) {}

QtAudioOutput::~QtAudioOutput() {
    // The qualified name makes plain that no override is reached from a destructor.
    QtAudioOutput::stopStream();
}

bool QtAudioOutput::hasDevice() {
    if (!m_probed) {
        m_probed = true;
        noteDeviceState(m_probe());
        watchDevices();
    }
    return m_present;
}

// Only the machine's own probe has a sound system to watch.
void QtAudioOutput::watchDevices() {
    if (!m_watchesMachine)
        return;
    m_devices = new QMediaDevices(QCoreApplication::instance());
    QObject::connect(m_devices, &QMediaDevices::audioOutputsChanged, m_devices, [this] {
        noteDeviceState(m_probe());
        devicesChanged.raise();
    });
}

void QtAudioOutput::noteDeviceState(bool present) {
    if (present) {
        // Return is logged only if the absence was, so a device found at the first probe stays
        // silent.
        if (!m_present && m_probed && m_missingLogged)
            qCInfo(lcPlatform) << "An audio output device is there again";
        m_present = true;
        m_missingLogged = false;
        return;
    }
    m_present = false;
    if (!m_missingLogged) {
        qCInfo(lcPlatform) << "No audio output device: the program plays no sound";
        m_missingLogged = true;
    }
}

QString QtAudioOutput::missingDevice() {
    return hasDevice() ? QString() : kNoDevice;
}

void QtAudioOutput::lookAgainForDevice() {
    // A first look goes through hasDevice, which also starts the watch; probing directly here
    // would leave m_probed unset.
    if (!m_probed) {
        hasDevice();
        return;
    }
    noteDeviceState(m_probe());
}

bool QtAudioOutput::startStream(SampleSource& source) {
    // Any earlier stream ends first, so a false return leaves nothing playing.
    stopStream();
    if (!hasDevice())
        return false;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    const QAudioFormat format = toneFormat(device);
    if (!device.isFormatSupported(format)) {
        qCWarning(lcPlatform) << "The audio output device plays no 16-bit mono sound";
        return false;
    }
    // The source must know the final rate before the sink starts, since starting may already pull
    // samples.
    source.begin(format.sampleRate());
    m_sink = new QAudioSink(device, format, QCoreApplication::instance());
    // The duration is in microseconds: 0.08 s gives 80000, which at 48000 Hz mono 16-bit is 7680
    // bytes.
    m_sink->setBufferSize(format.bytesForDuration(qint64(kBufferSeconds * 1e6)));
    m_pull = new SampleSourceDevice(source, m_sink);
    m_sink->start(m_pull);
    if (m_sink->error() != QAudio::NoError) {
        qCWarning(lcPlatform) << "The audio output device would not start:" << m_sink->error();
        stopStream();
        return false;
    }
    qCDebug(lcPlatform) << "Tone stream at" << format.sampleRate() << "Hz, buffer of" << m_sink->bufferSize()
                        << "bytes";
    return true;
}

void QtAudioOutput::stopStream() {
    if (m_sink) {
        // Stopped before deletion, because deleting the sink also deletes its child, the pull
        // device it reads from. The QPointers then turn null, which ends streaming().
        m_sink->stop();
        delete m_sink.data();
    }
}

bool QtAudioOutput::streaming() const {
    return !m_sink.isNull();
}

void QtAudioOutput::playSound(const QUrl& source, double volume) {
    if (!hasDevice())
        return;
    // A new URL inserts a null pointer, and assigning through the reference stores the effect for
    // later plays.
    QPointer<QSoundEffect>& sound = m_sounds[source];
    if (!sound) {
        sound = new QSoundEffect(QCoreApplication::instance());
        sound->setSource(source);
    }
    sound->setVolume(float(volume));
    sound->play();
}

} // namespace platform
