#pragma once

#include "platform/AudioOutput.h"

#include <QIODevice>

namespace platform {

// Hands a sound sink what a sample source renders, as bytes of 16-bit mono, opened for reading
// as it is made. Each read renders just the samples asked for, when they are asked for: the
// source places a key's edge just after the samples it has handed out, which must be the ones
// the sink is about to play, not ones rendered far ahead into a read buffer.
class SampleSourceDevice : public QIODevice {
public:
    SampleSourceDevice(SampleSource& source, QObject* parent);

    bool isSequential() const override { return true; }
    // A tone never runs dry: there is always more to read.
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    SampleSource& m_source;
};

} // namespace platform
