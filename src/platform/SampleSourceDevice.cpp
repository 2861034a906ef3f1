/*
 * Adapts a sample source to the byte reads of an audio sink.
 */
#include "platform/SampleSourceDevice.h"

namespace platform {

namespace {
constexpr qint64 kAlwaysReadable = 1 << 16;
} // namespace

SampleSourceDevice::SampleSourceDevice(SampleSource& source, QObject* parent)
    : QIODevice(parent)
    , m_source(source) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 SampleSourceDevice::bytesAvailable() const {
    // The constant keeps the count above zero even when the base class holds nothing.
    return kAlwaysReadable + QIODevice::bytesAvailable();
}

qint64 SampleSourceDevice::readData(char* data, qint64 maxSize) {
    // Whole samples only: a request for 5 bytes renders 2 samples and returns 4.
    const qint64 count = maxSize / qint64(sizeof(qint16));
    m_source.render(reinterpret_cast<qint16*>(data), count);
    return count * qint64(sizeof(qint16));
}

qint64 SampleSourceDevice::writeData(const char* /*data*/, qint64 /*maxSize*/) {
    return -1;
}

} // namespace platform
