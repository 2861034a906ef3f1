#pragma once

#include "platform/AudioOutput.h"

namespace platform {

// The sound output of a program that cannot reach the machine's: it has no device, for the
// reason it was given, and plays nothing.
class NoAudioOutput : public AudioOutput {
public:
    explicit NoAudioOutput(QString reason)
        : m_reason(std::move(reason)) {}

    QString missingDevice() override { return m_reason; }
    void lookAgainForDevice() override {}
    bool startStream(SampleSource& /*source*/) override { return false; }
    void stopStream() override {}
    bool streaming() const override { return false; }
    void playSound(const QUrl& /*source*/, double /*volume*/) override {}

private:
    QString m_reason;
};

} // namespace platform
