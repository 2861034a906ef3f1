#include "platform/ToneStream.h"

#include <QMutexLocker>
#include <cmath>

namespace platform {

void ToneStream::begin(int sampleRate) {
    QMutexLocker lock(&m_mutex);
    m_sampleRate = sampleRate;
    m_rendered = 0;
    m_edges.clear();
    m_anchored = false;
    // A key held while the stream starts sounds from the start.
    if (m_down)
        m_edges.push_back({0, true});
}

void ToneStream::render(qint16* out, qint64 count) {
    QMutexLocker lock(&m_mutex);
    forgetPlayedTones();
    tone::render(m_voice, m_sampleRate, m_edges, m_rendered, count, out);
    m_rendered += count;
    forgetPlayedTones();
}

void ToneStream::key(bool down, double time) {
    QMutexLocker lock(&m_mutex);
    if (down == m_down)
        return;
    m_down = down;
    forgetPlayedTones();
    const qint64 sample = placeEdge(time);
    m_edges.push_back({sample, down});
}

// Later edges keep their distance from the anchor; one that would land in samples already
// handed out comes as soon as it can, and the stream is anchored there from then on.
qint64 ToneStream::placeEdge(double time) {
    const qint64 lead = qint64(std::lround(kLeadSeconds * m_sampleRate));
    if (!m_anchored || time - m_lastEdgeTime > kFreshAfterSeconds || time < m_lastEdgeTime) {
        m_anchored = true;
        m_anchorTime = time;
        m_anchorSample = m_rendered + lead;
    }
    m_lastEdgeTime = time;
    qint64 sample = m_anchorSample + qint64(std::llround((time - m_anchorTime) * m_sampleRate));
    if (!m_edges.empty())
        sample = std::max(sample, m_edges.back().sample);
    if (sample < m_rendered) {
        sample = m_rendered;
        m_anchorTime = time;
        m_anchorSample = sample;
    }
    return sample;
}

// Once a tone has died away and played out, its edges say nothing about what comes next, and
// the next tone may take the voice chosen meanwhile.
void ToneStream::forgetPlayedTones() {
    const qint64 silent = tone::silentFrom(m_sampleRate, m_edges);
    if (silent >= 0 && silent <= m_rendered)
        m_edges.clear();
    if (m_edges.empty())
        m_voice = m_nextVoice;
}

void ToneStream::setVoice(const ToneVoice& voice) {
    QMutexLocker lock(&m_mutex);
    m_nextVoice = voice;
    forgetPlayedTones();
}

int ToneStream::sampleRate() const {
    QMutexLocker lock(&m_mutex);
    return m_sampleRate;
}

qint64 ToneStream::rendered() const {
    QMutexLocker lock(&m_mutex);
    return m_rendered;
}

std::vector<ToneEdge> ToneStream::edges() const {
    QMutexLocker lock(&m_mutex);
    return m_edges;
}

} // namespace platform
