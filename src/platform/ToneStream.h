#pragma once

#include "platform/AudioOutput.h"
#include "platform/ToneSamples.h"

#include <QMutex>
#include <vector>

namespace platform {

// A keyed tone played as a stream: the key's edges come stamped with the frame time at which
// the light changed, and each lands in the stream as far after the previous one as it came
// after it on the frame clock, so every element keeps its length. The first edge after a
// silence is placed just after the samples already handed to the output, which keeps the tone
// within the output's buffer of the light. The output may ask for samples from another thread.
class ToneStream : public SampleSource {
public:
    // How far after the last sample handed out a fresh edge lands: room for the next request
    // of the output, so that the edges after it need not be moved.
    static constexpr double kLeadSeconds = 0.004;
    // After this much silence the next edge is placed afresh.
    static constexpr double kFreshAfterSeconds = 1.0;

    void begin(int sampleRate) override;
    void render(qint16* out, qint64 count) override;

    // The key went down (true) or up at frame time `time`; the same state twice is one edge.
    void key(bool down, double time);
    // Takes effect from the next tone, so that a sounding one never jumps.
    void setVoice(const ToneVoice& voice);

    int sampleRate() const;
    // Samples handed to the output so far.
    qint64 rendered() const;
    // The edges not yet played out, in the stream's samples.
    std::vector<ToneEdge> edges() const;

private:
    qint64 placeEdge(double time);
    void forgetPlayedTones();

    mutable QMutex m_mutex;
    int m_sampleRate = 48000;
    qint64 m_rendered = 0;
    std::vector<ToneEdge> m_edges;
    bool m_down = false;
    ToneVoice m_voice;
    ToneVoice m_nextVoice;
    // The frame time and the stream sample that stand for the same moment.
    bool m_anchored = false;
    double m_anchorTime = 0.0;
    qint64 m_anchorSample = 0;
    double m_lastEdgeTime = 0.0;
};

} // namespace platform
