#include "platform/QtAudioOutput.h"

// The entry of the sound module: the machine's sound output through Qt Multimedia.
extern "C" Q_DECL_EXPORT platform::AudioOutput* morselightMakeAudioOutput() {
    return new platform::QtAudioOutput();
}
