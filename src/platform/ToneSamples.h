#pragma once

#include <QtGlobal>
#include <vector>

namespace platform {

// What a keyed tone sounds like: its pitch and its loudness as a share of full scale.
struct ToneVoice {
    double frequencyHz = 600.0;
    double volume = 0.5;
};

// The key going down (the tone starts) or coming up (it stops) at a sample of the stream.
struct ToneEdge {
    qint64 sample = 0;
    bool keyDown = false;
};

// The shape of a keyed tone: each edge eases in or out over a raised-cosine ramp, so the
// waveform never jumps and the loudspeaker never clicks. Between elements it is silent.
namespace tone {

inline constexpr double kRampSeconds = 0.005;
// The loudest a tone gets, leaving headroom below the 16-bit limit.
inline constexpr double kFullScale = 30000.0;

int rampSamples(int sampleRate);

// Writes samples [first, first + count) of the tone keyed at `edges` into `out`. The edges are
// in order of their samples and the stream is silent before the first of them. The phase of
// the wave runs on from the first edge, so a tone that starts again before it has died away
// goes on smoothly.
void render(const ToneVoice& voice, int sampleRate, const std::vector<ToneEdge>& edges, qint64 first,
            qint64 count, qint16* out);
std::vector<qint16> render(const ToneVoice& voice, int sampleRate, const std::vector<ToneEdge>& edges,
                           qint64 first, qint64 count);

// The sample from which on the tone has died away for good, or -1 while it sounds or is still
// fading: everything before the returned sample can be forgotten.
qint64 silentFrom(int sampleRate, const std::vector<ToneEdge>& edges);

} // namespace tone
} // namespace platform
