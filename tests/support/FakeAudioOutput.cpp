/*
 * Turns the pull side of an audio device into a recording: startStream takes the first buffer, and
 * each frame finished by the loop given to playAlong tops it up. Sample positions are counted from
 * the frame time at which the stream started, so with no loop only that first buffer is taken.
 * Stopping drops the source but leaves the recording readable until the next successful start
 * clears it.
 */
#include "FakeAudioOutput.h"

#include "platform/FrameLoop.h"

#include <QObject>
#include <cmath>

FakeAudioOutput::FakeAudioOutput(bool hasDevice)
    : m_hasDevice(hasDevice)
    , m_machineHasDevice(hasDevice) {
    install(this);
}

FakeAudioOutput::~FakeAudioOutput() {
    install(nullptr);
}

void FakeAudioOutput::playAlong(platform::FrameLoop& loop) {
    m_loop = &loop;
    QObject::connect(&loop, &platform::FrameLoop::frameFinished, &loop,
                     [this, &loop] { pullUpTo(loop.time()); });
}

QString FakeAudioOutput::missingDevice() {
    ++m_deviceQuestions;
    return m_hasDevice ? QString() : QStringLiteral("No sound: this computer has no audio output device.");
}

void FakeAudioOutput::lookAgainForDevice() {
    m_hasDevice = m_machineHasDevice;
}

bool FakeAudioOutput::startStream(platform::SampleSource& source) {
    if (!m_hasDevice)
        return false;
    m_source = &source;
    m_recording.clear();
    m_recordingStart = m_loop ? m_loop->time() : 0.0;
    source.begin(kSampleRate);
    // A device fills its buffer at once.
    pullUpTo(m_recordingStart);
    return true;
}

void FakeAudioOutput::stopStream() {
    m_source = nullptr;
}

void FakeAudioOutput::playSound(const QUrl& source, double volume) {
    if (m_hasDevice)
        m_sounds.append({source, volume});
}

void FakeAudioOutput::setHasDevice(bool hasDevice) {
    m_hasDevice = hasDevice;
    m_machineHasDevice = hasDevice;
    if (!hasDevice)
        stopStream();
    devicesChanged.raise();
}

double FakeAudioOutput::timeOfSample(qint64 index) const {
    return m_recordingStart + double(index) / kSampleRate;
}

// The device has played up to `time` and keeps its buffer full beyond it.
void FakeAudioOutput::pullUpTo(double time) {
    if (!m_source || !m_takesSamples)
        return;
    // One frame of 1/60 s after the start, this wants 800 + 480 = 1280 samples; 480 are already
    // recorded, so 800 are rendered. Counting from the start each time keeps rounding errors from
    // adding up.
    const qint64 wanted = qint64(std::llround((time - m_recordingStart) * kSampleRate)) + kBufferSamples;
    const qint64 have = qint64(m_recording.size());
    if (wanted <= have)
        return;
    m_recording.resize(std::size_t(wanted));
    m_source->render(m_recording.data() + have, wanted - have);
}
