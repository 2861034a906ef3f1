// The sidetone against the light: plays keyed messages through the tone stream as the program
// does, with frames on a 60 Hz clock and a sound device that tops up its buffer at its own
// period, both with jitter, and measures in the generated samples how long after each light
// edge the tone's edge is heard, how far each tone's length strays from the light's, and the
// largest step between two samples at an edge against the steady wave's. Prints figures,
// asserts none.
#include "QuickRun.h"
#include "platform/ToneSamples.h"
#include "platform/ToneStream.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr double kFrame = 1.0 / 60.0;

struct Case {
    const char* name;
    double frequencyHz;
    double bufferMs; // how far ahead of playing the device keeps its samples
    double periodMs; // how often it tops them up
    double jitterMs; // of both the frames and the device's wake-ups
};

// The light of "PARIS" groups at 20 WPM, as frame times: each edge on the frame nearest its
// ideal time, as the flash player's timeline places it.
std::vector<std::pair<double, bool>> lightEdges(int groups) {
    const double unit = 1.2 / 20.0;
    // P A R I S in units: lit and dark lengths in turn, starting lit.
    const std::vector<int> paris = {1, 1, 3, 1, 3, 1, 1, 3, 1, 1, 3, 3, 1, 1,
                                    3, 1, 1, 3, 1, 1, 1, 3, 1, 1, 1, 1, 1, 7};
    std::vector<std::pair<double, bool>> edges;
    double ideal = 0.5;
    for (int group = 0; group < groups; ++group) {
        bool lit = true;
        for (int units : paris) {
            edges.emplace_back(std::round(ideal / kFrame) * kFrame, lit);
            ideal += units * unit;
            lit = !lit;
        }
    }
    return edges;
}

struct Figures {
    std::vector<double> onDelays;
    std::vector<double> offDelays;
    double largestEdgeStep = 0.0;
    double steadyStep = 0.0;
};

double median(std::vector<double> values) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double largest(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

Figures run(const Case& c, int groups, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> jitter(0.0, c.jitterMs / 1000.0);
    platform::ToneStream stream;
    stream.begin(kRate);
    stream.setVoice({c.frequencyHz, 0.8});
    const auto light = lightEdges(groups);
    const double end = light.back().first + 1.0;
    const qint64 buffer = qint64(c.bufferMs / 1000.0 * kRate);
    std::vector<qint16> played;
    // Sample n is heard at n / kRate: the device started playing at time 0.
    const auto topUp = [&](double now) {
        const qint64 wanted = qint64(now * kRate) + buffer;
        if (wanted <= qint64(played.size()))
            return;
        const qint64 have = qint64(played.size());
        played.resize(std::size_t(wanted));
        stream.render(played.data() + have, wanted - have);
    };
    // The frames and the device's wake-ups in the order they come; a frame's logic runs a little
    // after its frame time, the device's top-up a little after its period.
    std::size_t next = 0;
    double nextWake = 0.0;
    const auto frames = static_cast<long>(std::ceil(end / kFrame));
    for (long step = 0; step < frames; ++step) {
        const double frame = double(step) * kFrame;
        const double frameRuns = frame + jitter(random);
        while (nextWake < frameRuns) {
            topUp(nextWake);
            nextWake += c.periodMs / 1000.0 + jitter(random) * 0.2;
        }
        while (next < light.size() && light[next].first <= frame + 1e-9) {
            stream.key(light[next].second, light[next].first);
            ++next;
        }
    }
    topUp(end);

    // The tone edges in the samples: the first sound after a silence, and the start of the
    // falling ramp, a ramp before the last sound.
    Figures figures;
    const int ramp = platform::tone::rampSamples(kRate);
    std::vector<std::pair<qint64, qint64>> tones;
    qint64 lastSound = -kRate;
    for (qint64 i = 0; i < qint64(played.size()); ++i) {
        if (played[std::size_t(i)] == 0)
            continue;
        if (i - lastSound > kRate / 1000)
            tones.emplace_back(i, i);
        tones.back().second = i;
        lastSound = i;
    }
    std::size_t tone = 0;
    for (std::size_t e = 0; e + 1 < light.size() && tone < tones.size(); e += 2, ++tone) {
        const double heardOn = double(tones[tone].first) / kRate;
        const double heardOff = double(tones[tone].second + 1 - ramp) / kRate;
        figures.onDelays.push_back((heardOn - light[e].first) * 1000.0);
        figures.offDelays.push_back((heardOff - light[e + 1].first) * 1000.0);
        const auto stepAround = [&](qint64 at) {
            double step = 0.0;
            for (qint64 i = std::max<qint64>(1, at - ramp);
                 i < std::min<qint64>(qint64(played.size()), at + ramp); ++i)
                step = std::max(
                    step, std::abs(double(played[std::size_t(i)]) - double(played[std::size_t(i - 1)])));
            return step;
        };
        figures.largestEdgeStep = std::max(
            {figures.largestEdgeStep, stepAround(tones[tone].first), stepAround(tones[tone].second - ramp)});
    }
    figures.steadyStep = platform::tone::kFullScale * 0.8 * 2.0 * M_PI * c.frequencyHz / kRate;
    if (tones.size() * 2 != light.size())
        std::printf("warning case=%s tones=%zu light_edges=%zu\n", c.name, tones.size(), light.size());
    return figures;
}

} // namespace

int main(int argc, char* argv[]) {
    const bool quick = isQuickRun(argc, argv);
    const std::vector<Case> cases = quick ? std::vector<Case>{{"small-buffer", 600.0, 10.0, 5.0, 2.0}}
                                          : std::vector<Case>{{"small-buffer", 600.0, 10.0, 5.0, 2.0},
                                                              {"small-buffer-low", 300.0, 10.0, 5.0, 2.0},
                                                              {"small-buffer-high", 1200.0, 10.0, 5.0, 2.0},
                                                              {"steady-frames", 600.0, 10.0, 5.0, 0.0},
                                                              {"device-period-10ms", 600.0, 10.0, 10.0, 2.0},
                                                              {"device-buffer-20ms", 600.0, 20.0, 10.0, 2.0}};
    const int groups = quick ? 2 : 20;
    const int seeds = quick ? 1 : 10;
    for (const Case& c : cases) {
        std::vector<double> onDelays;
        std::vector<double> offDelays;
        double edgeStep = 0.0;
        double steadyStep = 0.0;
        for (int seed = 0; seed < seeds; ++seed) {
            const Figures f = run(c, groups, unsigned(seed + 1));
            onDelays.insert(onDelays.end(), f.onDelays.begin(), f.onDelays.end());
            offDelays.insert(offDelays.end(), f.offDelays.begin(), f.offDelays.end());
            edgeStep = std::max(edgeStep, f.largestEdgeStep);
            steadyStep = f.steadyStep;
        }
        std::printf("case=%s frequency_hz=%.0f buffer_ms=%.0f period_ms=%.0f jitter_ms=%.1f edges=%zu "
                    "tone_on_delay_ms_median=%.2f tone_on_delay_ms_max=%.2f tone_off_delay_ms_median=%.2f "
                    "tone_off_delay_ms_max=%.2f largest_edge_step=%.0f steady_wave_step=%.0f\n",
                    c.name, c.frequencyHz, c.bufferMs, c.periodMs, c.jitterMs, onDelays.size(),
                    median(onDelays), largest(onDelays), median(offDelays), largest(offDelays), edgeStep,
                    steadyStep);
    }
    return 0;
}
