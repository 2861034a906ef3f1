#include "platform/ToneStream.h"

#include <QTest>
#include <cmath>
#include <vector>

using platform::ToneEdge;
using platform::ToneStream;

namespace {

constexpr int kRate = 48000;
const qint64 kLead = std::lround(ToneStream::kLeadSeconds * kRate);

// An output that asks for a piece of samples at each moment it is given.
std::vector<qint16> pull(ToneStream& stream, qint64 count) {
    std::vector<qint16> samples(static_cast<std::size_t>(count));
    stream.render(samples.data(), count);
    return samples;
}

// The first sample from `from` on that is not silent.
qint64 firstSound(const std::vector<qint16>& samples, qint64 from = 0) {
    for (qint64 i = from; i < qint64(samples.size()); ++i) {
        if (samples[std::size_t(i)] != 0)
            return i;
    }
    return -1;
}

} // namespace

class ToneStreamTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_stream = std::make_unique<ToneStream>();
        m_stream->begin(kRate);
    }

    // The first edge lands just after what the output has already been given; the next ones
    // keep their distances on the frame clock, whenever they come in between the requests.
    void the_edges_keep_the_distances_of_the_frame_clock() {
        pull(*m_stream, 480);
        m_stream->key(true, 10.0);
        pull(*m_stream, 480);
        m_stream->key(false, 10.06);
        pull(*m_stream, 2000);
        m_stream->key(true, 10.12);
        m_stream->key(false, 10.30);
        const std::vector<ToneEdge> edges = m_stream->edges();
        QCOMPARE(edges.size(), std::size_t(4));
        QCOMPARE(edges[0].sample, 480 + kLead);
        QCOMPARE(edges[1].sample - edges[0].sample, qint64(0.06 * kRate));
        QCOMPARE(edges[2].sample - edges[0].sample, qint64(0.12 * kRate));
        QCOMPARE(edges[3].sample - edges[2].sample, qint64(0.18 * kRate));
    }

    void the_same_key_state_twice_is_one_edge() {
        m_stream->key(true, 1.0);
        m_stream->key(true, 1.02);
        m_stream->key(false, 1.05);
        m_stream->key(false, 1.06);
        QCOMPARE(m_stream->edges().size(), std::size_t(2));
    }

    // An output that has asked for more than the lead since the anchor was set gets a late edge
    // at once rather than in samples it already has.
    void an_edge_that_would_land_in_samples_already_given_comes_at_once() {
        m_stream->key(true, 5.0);
        pull(*m_stream, 4800); // 100 ms given while the frame clock moved 10 ms
        m_stream->key(false, 5.01);
        const std::vector<ToneEdge> edges = m_stream->edges();
        QCOMPARE(edges.back().sample, qint64(4800));
        QVERIFY(!edges.back().keyDown);
    }

    // After a long silence the next edge is placed afresh, just after the samples given, so the
    // tone stays near the light whatever the two clocks did meanwhile.
    void after_a_long_silence_the_next_edge_is_placed_afresh() {
        m_stream->key(true, 1.0);
        m_stream->key(false, 1.1);
        pull(*m_stream, 10 * qint64(kRate));
        m_stream->key(true, 30.0);
        const std::vector<ToneEdge> edges = m_stream->edges();
        QCOMPARE(edges.size(), std::size_t(1));
        QCOMPARE(edges.front().sample, 10 * qint64(kRate) + kLead);
    }

    void the_stream_plays_the_tone_between_its_edges() {
        m_stream->setVoice({600.0, 0.5});
        m_stream->key(true, 2.0);
        m_stream->key(false, 2.05);
        const std::vector<qint16> samples = pull(*m_stream, kRate / 5);
        // The wave starts from nothing at its edge.
        const qint64 first = firstSound(samples);
        QVERIFY2(first > kLead && first < kLead + 10, qPrintable(QString::number(first)));
        const qint64 off = kLead + qint64(0.05 * kRate);
        QVERIFY(firstSound(samples, off + platform::tone::rampSamples(kRate)) < 0);
    }

    // A new pitch or volume waits for the tone to end, so a sounding tone never jumps.
    void a_new_voice_takes_effect_from_the_next_tone() {
        m_stream->setVoice({600.0, 0.2});
        m_stream->key(true, 0.0);
        pull(*m_stream, 1000);
        m_stream->setVoice({600.0, 1.0});
        const std::vector<qint16> during = pull(*m_stream, 2000);
        int largest = 0;
        for (qint16 sample : during)
            largest = std::max(largest, std::abs(int(sample)));
        QVERIFY(largest <= platform::tone::kFullScale * 0.2 + 1);
        m_stream->key(false, 0.06);
        pull(*m_stream, kRate);
        m_stream->key(true, 0.5);
        const std::vector<qint16> next = pull(*m_stream, kRate / 10);
        largest = 0;
        for (qint16 sample : next)
            largest = std::max(largest, std::abs(int(sample)));
        QVERIFY(largest > platform::tone::kFullScale * 0.9);
    }

    void a_key_held_while_the_stream_starts_sounds_from_its_start() {
        m_stream->key(true, 3.0);
        m_stream->begin(kRate);
        const std::vector<ToneEdge> edges = m_stream->edges();
        QCOMPARE(edges.size(), std::size_t(1));
        QCOMPARE(edges.front().sample, qint64(0));
        QVERIFY(edges.front().keyDown);
    }

private:
    std::unique_ptr<ToneStream> m_stream;
};

QTEST_GUILESS_MAIN(ToneStreamTest)
#include "ToneStreamTest.moc"
