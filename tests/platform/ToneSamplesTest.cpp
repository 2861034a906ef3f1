#include "platform/ToneSamples.h"

#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using platform::ToneEdge;
Q_DECLARE_METATYPE(std::vector<platform::ToneEdge>)
using platform::ToneVoice;
namespace tone = platform::tone;

namespace {

constexpr int kRate = 48000;
const qint64 kRamp = tone::rampSamples(kRate); // 240 samples

std::vector<ToneEdge> element(qint64 start, qint64 length) {
    return {{start, true}, {start + length, false}};
}

// Rising crossings of zero in [from, to), counted where a sample is negative and the next is not.
int risingCrossings(const std::vector<qint16>& samples, qint64 from, qint64 to) {
    int crossings = 0;
    for (qint64 i = std::max<qint64>(from, 1); i < to; ++i) {
        if (samples[std::size_t(i - 1)] < 0 && samples[std::size_t(i)] >= 0)
            ++crossings;
    }
    return crossings;
}

int peak(const std::vector<qint16>& samples, qint64 from, qint64 to) {
    int largest = 0;
    for (qint64 i = from; i < to; ++i)
        largest = std::max(largest, std::abs(int(samples[std::size_t(i)])));
    return largest;
}

int largestStep(const std::vector<qint16>& samples, qint64 from, qint64 to) {
    int largest = 0;
    for (qint64 i = std::max<qint64>(from, 1); i < to; ++i)
        largest =
            std::max(largest, std::abs(int(samples[std::size_t(i)]) - int(samples[std::size_t(i - 1)])));
    return largest;
}

} // namespace

class ToneSamplesTest : public QObject {
    Q_OBJECT

private slots:
    void the_tone_has_the_chosen_pitch_data() {
        QTest::addColumn<double>("frequency");
        QTest::newRow("lowest, 300 Hz") << 300.0;
        QTest::newRow("default, 600 Hz") << 600.0;
        QTest::newRow("between, 750 Hz") << 750.0;
        QTest::newRow("highest, 1200 Hz") << 1200.0;
    }
    void the_tone_has_the_chosen_pitch() {
        QFETCH(double, frequency);
        // One second of steady tone, past the rising ramp.
        const std::vector<qint16> samples =
            tone::render({frequency, 0.5}, kRate, element(0, 2 * qint64(kRate)), 0, 2 * qint64(kRate));
        const int crossings = risingCrossings(samples, kRamp, kRamp + kRate);
        QVERIFY2(std::abs(crossings - int(frequency)) <= 1,
                 qPrintable(QStringLiteral("%1 crossings in a second").arg(crossings)));
    }

    void the_volume_sets_the_height_of_the_wave_data() {
        QTest::addColumn<double>("volume");
        QTest::newRow("silent") << 0.0;
        QTest::newRow("a quarter") << 0.25;
        QTest::newRow("full") << 1.0;
        QTest::newRow("beyond full is full") << 1.5;
    }
    void the_volume_sets_the_height_of_the_wave() {
        QFETCH(double, volume);
        const std::vector<qint16> samples = tone::render({600.0, volume}, kRate, element(0, kRate), 0, kRate);
        const double expected = tone::kFullScale * std::min(volume, 1.0);
        QVERIFY(std::abs(peak(samples, kRamp, kRate) - expected) <= expected * 0.01 + 1.0);
    }

    // The envelope rises and falls as a raised cosine over 5 ms: half way at 2.5 ms, whole at 5 ms.
    void each_edge_eases_in_and_out_over_a_raised_cosine_ramp() {
        QCOMPARE(kRamp, qint64(240));
        const ToneVoice voice{1000.0, 1.0};
        const qint64 on = 1000;
        const qint64 off = on + kRate / 10;
        const std::vector<qint16> samples =
            tone::render(voice, kRate, element(on, off - on), 0, off + 2 * kRamp);

        QCOMPARE(peak(samples, 0, on), 0);
        // Over each millisecond of the ramp the wave reaches at most the envelope's level there.
        for (int ms = 0; ms < 5; ++ms) {
            const double level = 0.5 - 0.5 * std::cos(M_PI * (ms + 1) / 5.0);
            const int reached = peak(samples, on + qint64(ms) * 48, on + qint64(ms + 1) * 48);
            QVERIFY2(reached <= tone::kFullScale * level + 1.0,
                     qPrintable(QStringLiteral("ms %1: %2").arg(ms).arg(reached)));
        }
        // The wave of 1 kHz peaks within each millisecond, so the envelope shows in the peaks.
        QVERIFY(peak(samples, on + 144, on + 192) > tone::kFullScale * 0.6);
        QVERIFY(peak(samples, on + kRamp, on + kRamp + 48) > tone::kFullScale * 0.99);
        QVERIFY(peak(samples, off - 48, off) > tone::kFullScale * 0.99);
        QVERIFY(peak(samples, off + 96, off + 144) < tone::kFullScale * 0.7);
        QCOMPARE(peak(samples, off + kRamp, off + 2 * kRamp), 0);
    }

    // A step from silence to the full wave is a click; the ramps keep every step at an edge no
    // larger than the steady wave's own.
    void no_edge_steps_further_than_the_steady_wave_does_data() {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<qint64>("onAt");
        QTest::newRow("600 Hz, from a sample") << 600.0 << qint64(0);
        QTest::newRow("1200 Hz, at an odd sample") << 1200.0 << qint64(4801);
        QTest::newRow("300 Hz") << 300.0 << qint64(333);
    }
    void no_edge_steps_further_than_the_steady_wave_does() {
        QFETCH(double, frequency);
        QFETCH(qint64, onAt);
        // The key comes up at a peak of the wave, where a cut would jump the furthest.
        const qint64 quarterWave = qint64(std::lround(kRate / frequency / 4.0));
        const qint64 off = onAt + qint64(kRate / frequency) * 30 + quarterWave;
        const std::vector<qint16> samples =
            tone::render({frequency, 1.0}, kRate, element(onAt, off - onAt), 0, off + 2 * kRamp);
        const int steady = largestStep(samples, onAt + kRamp, off);
        const double sineStep = tone::kFullScale * 2.0 * M_PI * frequency / kRate;
        QVERIFY(steady <= sineStep + 1.0);
        QVERIFY(largestStep(samples, 0, onAt + kRamp) <= steady + 1);
        QVERIFY(largestStep(samples, off, off + 2 * kRamp) <= steady + 1);
    }

    void the_gaps_between_elements_are_silent() {
        // A dot, a gap, a dash and a gap at 20 WPM: 60 ms units.
        const qint64 unit = kRate * 6 / 100;
        const std::vector<ToneEdge> edges{{0, true}, {unit, false}, {2 * unit, true}, {5 * unit, false}};
        const std::vector<qint16> samples = tone::render({600.0, 0.8}, kRate, edges, 0, 7 * unit);
        QCOMPARE(peak(samples, unit + kRamp, 2 * unit), 0);
        QVERIFY(peak(samples, 2 * unit + kRamp, 5 * unit) > 0);
        QCOMPARE(peak(samples, 5 * unit + kRamp, 7 * unit), 0);
    }

    // The output asks for samples in pieces of its own size; the pieces make the whole.
    void a_tone_rendered_in_pieces_equals_the_whole() {
        const std::vector<ToneEdge> edges{{100, true}, {3000, false}, {3100, true}, {9000, false}};
        const ToneVoice voice{700.0, 0.6};
        const std::vector<qint16> whole = tone::render(voice, kRate, edges, 0, 10000);
        std::vector<qint16> pieces;
        for (qint64 first = 0; first < 10000; first += 333) {
            const std::vector<qint16> piece =
                tone::render(voice, kRate, edges, first, std::min<qint64>(333, 10000 - first));
            pieces.insert(pieces.end(), piece.begin(), piece.end());
        }
        QCOMPARE(pieces, whole);
    }

    // A press shorter than the ramp, and a new press while the last one fades, never jump.
    void short_presses_and_quick_repeats_stay_smooth() {
        const std::vector<ToneEdge> edges{{0, true}, {60, false}, {120, true}, {kRamp * 4, false}};
        const std::vector<qint16> samples = tone::render({600.0, 1.0}, kRate, edges, 0, kRamp * 6);
        const double sineStep = tone::kFullScale * 2.0 * M_PI * 600.0 / kRate;
        QVERIFY(largestStep(samples, 0, kRamp * 6) <= sineStep + 1.0);
        QVERIFY(peak(samples, 0, 60) < tone::kFullScale * 0.2);
        QCOMPARE(peak(samples, kRamp * 5, kRamp * 6), 0);
    }

    void the_tone_is_silent_for_good_once_its_last_ramp_has_ended_data() {
        QTest::addColumn<std::vector<ToneEdge>>("edges");
        QTest::addColumn<qint64>("silentFrom");
        QTest::newRow("nothing keyed") << std::vector<ToneEdge>{} << qint64(0);
        QTest::newRow("key held") << std::vector<ToneEdge>{{10, true}} << qint64(-1);
        QTest::newRow("a whole element") << element(10, 1000) << qint64(1010 + kRamp);
        QTest::newRow("a press shorter than the ramp") << element(10, kRamp / 2) << qint64(10 + kRamp);
    }
    void the_tone_is_silent_for_good_once_its_last_ramp_has_ended() {
        QFETCH(std::vector<ToneEdge>, edges);
        QFETCH(qint64, silentFrom);
        QCOMPARE(tone::silentFrom(kRate, edges), silentFrom);
    }
};

QTEST_GUILESS_MAIN(ToneSamplesTest)
#include "ToneSamplesTest.moc"
