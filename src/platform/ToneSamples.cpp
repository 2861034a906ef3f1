#include "platform/ToneSamples.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::tone {

namespace {

// The ramp's level at progress x in [0, 1]: 0 at the start, 1 at the end, with no slope at either.
double raisedCosine(double x) {
    return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(x, 0.0, 1.0));
}

// The progress at which the ramp has reached `level`.
double progressAt(double level) {
    return std::acos(std::clamp(1.0 - 2.0 * level, -1.0, 1.0)) / std::numbers::pi;
}

// An edge with the envelope's level at the moment it comes: a ramp starts from where the
// previous one had got to.
struct Segment {
    qint64 start = 0;
    bool keyDown = false;
    double startProgress = 0.0; // where on the ramp the segment begins
};

double levelIn(const Segment& segment, qint64 sample, int ramp) {
    const double elapsed = double(sample - segment.start) / double(ramp);
    if (segment.keyDown)
        return raisedCosine(segment.startProgress + elapsed);
    return raisedCosine(segment.startProgress - elapsed);
}

std::vector<Segment> segmentsOf(const std::vector<ToneEdge>& edges, int ramp) {
    std::vector<Segment> segments;
    segments.reserve(edges.size());
    double level = 0.0;
    for (const ToneEdge& edge : edges) {
        if (!segments.empty())
            level = levelIn(segments.back(), edge.sample, ramp);
        // A rising ramp that starts at level L goes on from where a ramp would stand at L; a
        // falling one as well, run backwards.
        segments.push_back({edge.sample, edge.keyDown, progressAt(level)});
    }
    return segments;
}

} // namespace

int rampSamples(int sampleRate) {
    return std::max(1, int(std::lround(kRampSeconds * sampleRate)));
}

void render(const ToneVoice& voice, int sampleRate, const std::vector<ToneEdge>& edges, qint64 first,
            qint64 count, qint16* out) {
    std::fill(out, out + count, qint16(0));
    if (edges.empty() || sampleRate <= 0)
        return;
    const int ramp = rampSamples(sampleRate);
    const std::vector<Segment> segments = segmentsOf(edges, ramp);
    const qint64 phaseOrigin = edges.front().sample;
    const double radiansPerSample = 2.0 * std::numbers::pi * voice.frequencyHz / double(sampleRate);
    const double amplitude = kFullScale * std::clamp(voice.volume, 0.0, 1.0);
    auto segment = std::upper_bound(segments.begin(), segments.end(), first,
                                    [](qint64 sample, const Segment& s) { return sample < s.start; });
    for (qint64 i = 0; i < count; ++i) {
        const qint64 sample = first + i;
        while (segment != segments.end() && segment->start <= sample)
            ++segment;
        if (segment == segments.begin())
            continue; // before the first edge
        const double level = levelIn(*std::prev(segment), sample, ramp);
        if (level <= 0.0)
            continue;
        const double wave = std::sin(radiansPerSample * double(sample - phaseOrigin));
        out[i] = qint16(std::lround(amplitude * level * wave));
    }
}

std::vector<qint16> render(const ToneVoice& voice, int sampleRate, const std::vector<ToneEdge>& edges,
                           qint64 first, qint64 count) {
    std::vector<qint16> samples(std::size_t(std::max<qint64>(0, count)));
    render(voice, sampleRate, edges, first, qint64(samples.size()), samples.data());
    return samples;
}

qint64 silentFrom(int sampleRate, const std::vector<ToneEdge>& edges) {
    if (edges.empty())
        return 0;
    if (edges.back().keyDown)
        return -1;
    const int ramp = rampSamples(sampleRate);
    const std::vector<Segment> segments = segmentsOf(edges, ramp);
    const Segment& last = segments.back();
    // The falling ramp ends once its progress has run back to 0.
    return last.start + qint64(std::ceil(last.startProgress * ramp));
}

} // namespace platform::tone
