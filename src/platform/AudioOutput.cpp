#include "platform/AudioOutput.h"

#include "platform/NoAudioOutput.h"
#include "platform/ServiceModule.h"

#include <memory>

namespace platform {

namespace {
AudioOutput* g_installed = nullptr;

// The machine's output lives in the sound module, which is loaded only now: a run that never
// asks for sound never loads the sound system.
std::unique_ptr<AudioOutput> makeMachineOutput() {
    using Make = AudioOutput* (*)();
    const auto make =
        reinterpret_cast<Make>(ServiceModule::entry(QStringLiteral("sound"), "morselightMakeAudioOutput"));
    if (!make)
        return std::make_unique<NoAudioOutput>(
            QStringLiteral("No sound: the program's sound module could not be loaded."));
    return std::unique_ptr<AudioOutput>(make());
}

AudioOutput& machineOutput() {
    static const std::unique_ptr<AudioOutput> output = makeMachineOutput();
    return *output;
}
} // namespace

AudioOutput& AudioOutput::current() {
    return g_installed ? *g_installed : machineOutput();
}

void AudioOutput::install(AudioOutput* output) {
    g_installed = output;
}

} // namespace platform
