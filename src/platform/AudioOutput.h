#pragma once

#include "platform/Event.h"

#include <QString>
#include <QUrl>
#include <QtGlobal>

namespace platform {

// Samples that the sound output asks for as it plays them: mono, 16-bit.
class SampleSource {
public:
    virtual ~SampleSource() = default;
    // Before the first request: the rate at which the output plays.
    virtual void begin(int sampleRate) = 0;
    // The next `count` samples, in the order they are played.
    virtual void render(qint16* out, qint64 count) = 0;
};

// The machine's sound, as the program uses it: whether there is a device to play on, one
// stream of samples made by the program, and short recorded sounds. Looking for a device may
// load the sound system, which a program that plays nothing never needs: nothing here does so
// before it is asked.
class AudioOutput {
public:
    // Inline, so that the sound module, which holds the machine's output, needs nothing else of
    // the program.
    virtual ~AudioOutput() = default;

    // The program's sound output: the one a test has installed, otherwise the machine's own.
    static AudioOutput& current();
    // Puts `output` in place of the machine's until it is uninstalled; null puts the machine's back.
    static void install(AudioOutput* output);

    // Empty when a device is there to play on; otherwise, in words for the student, why not.
    virtual QString missingDevice() = 0;
    // Asks the machine again for a device, for a student who has plugged one in: not every
    // sound system tells of a device that comes.
    virtual void lookAgainForDevice() = 0;
    // Plays what `source` renders until stopStream(); false, with nothing started, without a device.
    virtual bool startStream(SampleSource& source) = 0;
    virtual void stopStream() = 0;
    virtual bool streaming() const = 0;
    // Plays a short sound; the sound of one source is loaded once and shared by all who play it.
    // Without a device nothing is heard.
    virtual void playSound(const QUrl& source, double volume) = 0;

    // Raised when a device comes or goes, once the sound system has been asked about devices.
    Event<> devicesChanged;
};

} // namespace platform
