#pragma once

#include "platform/AudioOutput.h"

#include <QList>
#include <QPair>
#include <vector>

namespace platform {
class FrameLoop;
}

// Stands in for the machine's sound output, so that no test opens a device: it says whether it
// has one (what it last found, as the machine's output does, until told of a change or asked to
// look again), counts the short sounds played, and, once a frame loop is given, takes the stream's
// samples in step with the frame clock, as a device plays them, into one recording.
// Installed as the program's output while it lives.
class FakeAudioOutput : public platform::AudioOutput {
public:
    static constexpr int kSampleRate = 48000;
    // Samples taken ahead of the frame clock, as a device's buffer holds them.
    static constexpr int kBufferSamples = 480;

    explicit FakeAudioOutput(bool hasDevice = true);
    ~FakeAudioOutput() override;

    // Pulls the stream's samples after every frame of `loop`.
    void playAlong(platform::FrameLoop& loop);

    QString missingDevice() override;
    void lookAgainForDevice() override;
    bool startStream(platform::SampleSource& source) override;
    void stopStream() override;
    bool streaming() const override { return m_source != nullptr; }
    void playSound(const QUrl& source, double volume) override;

    // A device comes or goes, and the output is told.
    void setHasDevice(bool hasDevice);
    // A device comes or goes, and nothing tells the output, which finds it only by looking again.
    void setHasDeviceUnannounced(bool hasDevice) { m_machineHasDevice = hasDevice; }
    // A device that takes a stream and never asks it for a sample.
    void setTakesSamples(bool takes) { m_takesSamples = takes; }

    int deviceQuestions() const { return m_deviceQuestions; }
    const QList<QPair<QUrl, double>>& soundsPlayed() const { return m_sounds; }
    // Everything the stream has rendered since it started, and the frame time of its first sample.
    const std::vector<qint16>& recording() const { return m_recording; }
    double recordingStart() const { return m_recordingStart; }
    // The frame time at which the device plays recorded sample `index`.
    double timeOfSample(qint64 index) const;

private:
    void pullUpTo(double time);

    bool m_hasDevice;
    bool m_machineHasDevice;
    bool m_takesSamples = true;
    int m_deviceQuestions = 0;
    QList<QPair<QUrl, double>> m_sounds;
    platform::SampleSource* m_source = nullptr;
    platform::FrameLoop* m_loop = nullptr;
    std::vector<qint16> m_recording;
    double m_recordingStart = 0.0;
};
