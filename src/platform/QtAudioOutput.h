#pragma once

#include "platform/AudioOutput.h"

#include <QHash>
#include <QPointer>
#include <functional>

class QAudioSink;
class QIODevice;
class QMediaDevices;
class QSoundEffect;

namespace platform {

// The sound output of the machine through Qt Multimedia. The sound system is loaded at the
// first question about a device, never before. A missing device is logged once, however
// many sounds go unheard, and again only after a device has come and gone.
class QtAudioOutput : public AudioOutput {
public:
    // Says whether the machine has a device to play on; a test gives one that answers without
    // the sound system.
    using DeviceProbe = std::function<bool()>;

    QtAudioOutput();
    explicit QtAudioOutput(DeviceProbe probe);
    ~QtAudioOutput() override;

    QString missingDevice() override;
    void lookAgainForDevice() override;
    bool startStream(SampleSource& source) override;
    void stopStream() override;
    bool streaming() const override;
    void playSound(const QUrl& source, double volume) override;

    // The sink takes samples in periods of this length (PulseAudio's sink of Qt Multimedia does).
    static constexpr double kPullPeriodSeconds = 0.020;
    // The buffer asked for: a sink whose buffer holds less than two periods is never asked to
    // pull and plays silence, and the sound server may grant less than asked (PulseAudio grants
    // three quarters). Four periods asked leave three, which keep the tone within some 60 ms
    // of the light.
    static constexpr double kBufferSeconds = 4 * kPullPeriodSeconds;
    static constexpr int kPreferredSampleRate = 48000;

private:
    bool hasDevice();
    void watchDevices();
    void noteDeviceState(bool present);

    DeviceProbe m_probe;
    bool m_watchesMachine = false;
    bool m_probed = false;
    bool m_present = false;
    bool m_missingLogged = false;
    QPointer<QMediaDevices> m_devices;
    QPointer<QAudioSink> m_sink;
    QPointer<QIODevice> m_pull;
    QHash<QUrl, QPointer<QSoundEffect>> m_sounds;
};

} // namespace platform
