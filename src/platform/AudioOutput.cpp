#include "platform/AudioOutput.h"

#include "platform/QtAudioOutput.h"

#include <memory>

namespace platform {

namespace {
AudioOutput* g_installed = nullptr;

AudioOutput& machineOutput() {
    static const std::unique_ptr<QtAudioOutput> output = std::make_unique<QtAudioOutput>();
    return *output;
}
} // namespace

AudioOutput::~AudioOutput() {
    if (g_installed == this)
        g_installed = nullptr;
}

AudioOutput& AudioOutput::current() {
    return g_installed ? *g_installed : machineOutput();
}

void AudioOutput::install(AudioOutput* output) {
    g_installed = output;
}

} // namespace platform
