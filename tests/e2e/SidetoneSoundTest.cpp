// The sidetone of the release program as a student hears it: the program plays on a private
// sound server, whose sink is recorded, while it flashes a message in a real X server. The
// recording is set beside the light's rhythm, as the program's own log tells it.
#include "MorseHand.h"
#include "RealWindowSession.h"
#include "SoundServer.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int kRate = SoundServer::kSampleRate;
const QString kText = QStringLiteral("TEN");
constexpr int kPitchHz = 600;
// Louder than this is sound; the null sink's silence is exactly zero.
constexpr int kSoundLevel = 1000;
// A tone's length and each gap's may differ from the light's by a frame or two of the program
// and a period of the sound output; a dot lasts 120 ms at the program's first speed.
constexpr double kToleranceSeconds = 0.035;
// The tones have ended once the sink has been silent this long after the last of them.
constexpr double kTailSeconds = 0.5;
// A tone eases in and out over 5 ms, partly below kSoundLevel.
constexpr qint64 kRampMargin = kRate * 6 / 1000;
constexpr int kRecordingDeadlineMs = 30'000;
constexpr int kPollMs = 50;

struct Span {
    double start = 0.0;
    double end = 0.0;
    double length() const { return end - start; }
};

// The stretches of the recording that sound, parted where it stays silent longer than 5 ms
// (the ramps of a tone are shorter).
QList<Span> tonesIn(const std::vector<qint16>& samples) {
    constexpr qint64 kGap = kRate / 200;
    QList<Span> tones;
    qint64 lastSound = -kGap - 1;
    qint64 first = 0;
    for (qint64 i = 0; i < qint64(samples.size()); ++i) {
        if (std::abs(int(samples[std::size_t(i)])) < kSoundLevel)
            continue;
        if (i - lastSound > kGap) {
            if (lastSound >= 0)
                tones.append({double(first) / kRate, double(lastSound + 1) / kRate});
            first = i;
        }
        lastSound = i;
    }
    if (lastSound >= 0)
        tones.append({double(first) / kRate, double(lastSound + 1) / kRate});
    return tones;
}

// The light's flashes, from the flash player's line at the start of each element: a dot or a
// dash lasts until the next element begins.
QList<Span> flashesIn(const QString& log) {
    static const QRegularExpression element(
        QStringLiteral("^\\s*([0-9.]+) morselight\\.morse: Num: \\d+ Index: (\\w+)$"),
        QRegularExpression::MultilineOption);
    QList<Span> flashes;
    bool lit = false;
    for (auto it = element.globalMatch(log); it.hasNext();) {
        const QRegularExpressionMatch line = it.next();
        const double time = line.captured(1).toDouble();
        if (lit)
            flashes.last().end = time;
        lit = line.captured(2) == QStringLiteral("dot") || line.captured(2) == QStringLiteral("dash");
        if (lit)
            flashes.append({time, -1.0});
    }
    if (lit)
        flashes.removeLast();
    return flashes;
}

qsizetype elementsOf(const QString& text) {
    qsizetype count = 0;
    for (const QChar character : text)
        count += MorseHand::codeOf(character).size();
    return count;
}

double rms(const std::vector<qint16>& samples, qint64 from, qint64 to) {
    double sum = 0.0;
    from = std::clamp<qint64>(from, 0, qint64(samples.size()));
    to = std::clamp<qint64>(to, from, qint64(samples.size()));
    for (qint64 i = from; i < to; ++i)
        sum += double(samples[std::size_t(i)]) * double(samples[std::size_t(i)]);
    return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

int peak(const std::vector<qint16>& samples, qint64 from, qint64 to) {
    int loudest = 0;
    for (qint64 i = std::max<qint64>(0, from); i < std::min<qint64>(to, qint64(samples.size())); ++i)
        loudest = std::max(loudest, std::abs(int(samples[std::size_t(i)])));
    return loudest;
}

// The pitch, from the rising zero crossings within a tone.
double pitchOf(const std::vector<qint16>& samples, const Span& tone) {
    const qint64 from = qint64(tone.start * kRate);
    const qint64 to = std::min<qint64>(qint64(tone.end * kRate), qint64(samples.size()));
    qint64 firstCrossing = -1;
    qint64 lastCrossing = -1;
    int crossings = 0;
    for (qint64 i = from + 1; i < to; ++i) {
        if (samples[std::size_t(i - 1)] < 0 && samples[std::size_t(i)] >= 0) {
            if (firstCrossing < 0)
                firstCrossing = i;
            lastCrossing = i;
            ++crossings;
        }
    }
    if (crossings < 2)
        return 0.0;
    return double(crossings - 1) * kRate / double(lastCrossing - firstCrossing);
}

QString spans(const QList<Span>& list) {
    QStringList parts;
    for (const Span& span : list)
        parts << QStringLiteral("%1..%2").arg(span.start, 0, 'f', 3).arg(span.end, 0, 'f', 3);
    return parts.join(QLatin1Char(' '));
}

} // namespace

class SidetoneSoundTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SoundServer> m_sound;

    // A sound server of the test's own, which the program under test inherits and no other.
    bool startSoundServer(SoundServer::Sink sink) {
        m_sound = std::make_unique<SoundServer>();
        if (!m_sound->start(sink))
            return false;
        qputenv("PULSE_SERVER", m_sound->address().toLocal8Bit());
        return true;
    }

    // Waits until the recording holds `count` tones and the silence after them.
    std::vector<qint16> recordingOfTones(qsizetype count) {
        const QDeadlineTimer deadline(kRecordingDeadlineMs);
        std::vector<qint16> samples;
        while (!deadline.hasExpired()) {
            samples = m_sound->recorded();
            const QList<Span> tones = tonesIn(samples);
            if (tones.size() >= count && double(samples.size()) / kRate - tones.last().end >= kTailSeconds)
                return samples;
            QThread::msleep(kPollMs);
        }
        return samples;
    }

private slots:
    // The test cannot be passed by a machine that lacks a tool: ./dev installs them all.
    void initTestCase() {
        for (const char* tool : {"Xvfb", "xauth", "xdotool", "pulseaudio", "pactl", "parec"}) {
            QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                     qPrintable(QStringLiteral("%1 is not installed (./dev test installs it)").arg(tool)));
        }
    }

    void cleanup() { m_sound.reset(); }

    void theToneSoundsWhileTheLightIsOnAndIsSilentWhileItIsOff() {
        QVERIFY2(startSoundServer(SoundServer::Sink::Present), qPrintable(m_sound->error()));
        RealWindowSession s;
        QVERIFY2(s.open(), qPrintable(s.failure()));
        const qsizetype switched = s.log().mark();
        QVERIFY2(s.click(QStringLiteral("sidetoneOn")), qPrintable(s.failure()));
        QVERIFY2(s.expect(QRegularExpression(QStringLiteral("The sidetone sounds at %1 Hz").arg(kPitchHz)),
                          switched, QStringLiteral("the sidetone turned on")),
                 qPrintable(s.failure()));
        const qsizetype chosen = s.log().mark();
        QVERIFY2(s.chooseLastOption(QStringLiteral("trainingModeDropdown")) &&
                     s.log().waitForPlace(QStringLiteral("customTextInput"),
                                          RealWindowSession::kStepDeadlineMs, chosen) &&
                     s.replaceText(QStringLiteral("customTextInput"), kText),
                 qPrintable(s.failure()));

        QVERIFY2(m_sound->startRecording(), qPrintable(m_sound->error()));
        const qsizetype started = s.log().mark();
        QVERIFY2(s.click(QStringLiteral("transmit")), qPrintable(s.failure()));
        QCOMPARE(s.practiceMessage(started), std::optional<QString>(kText));
        const std::vector<qint16> samples = recordingOfTones(elementsOf(kText));
        m_sound->stopRecording();

        const QList<Span> tones = tonesIn(samples);
        const QList<Span> flashes = flashesIn(s.log().text().mid(started));
        const QString seen = QStringLiteral("light %1\ntones %2").arg(spans(flashes), spans(tones));
        QCOMPARE(flashes.size(), elementsOf(kText));
        QVERIFY2(tones.size() == flashes.size(), qPrintable(seen));
        double lit = 0.0;
        double dark = 0.0;
        for (qsizetype i = 0; i < tones.size(); ++i) {
            QVERIFY2(
                std::abs(tones[i].length() - flashes[i].length()) <= kToleranceSeconds,
                qPrintable(QStringLiteral("flash %1 lasts otherwise than its tone\n%2").arg(i).arg(seen)));
            if (i > 0) {
                const double toneGap = tones[i].start - tones[i - 1].end;
                const double lightGap = flashes[i].start - flashes[i - 1].end;
                QVERIFY2(std::abs(toneGap - lightGap) <= kToleranceSeconds,
                         qPrintable(QStringLiteral("the gap before flash %1 differs\n%2").arg(i).arg(seen)));
            }
            QVERIFY2(std::abs(pitchOf(samples, tones[i]) - kPitchHz) <= 5.0,
                     qPrintable(QStringLiteral("tone %1 at %2 Hz").arg(i).arg(pitchOf(samples, tones[i]))));
            lit = std::max(lit, rms(samples, qint64(tones[i].start * kRate), qint64(tones[i].end * kRate)));
        }
        // Before the first flash, between the flashes and after the last, the sink is silent.
        const auto startOf = [](const Span& tone) { return qint64(tone.start * kRate) - kRampMargin; };
        const auto endOf = [](const Span& tone) { return qint64(tone.end * kRate) + kRampMargin; };
        dark = std::max(dark, double(peak(samples, 0, startOf(tones.first()))));
        for (qsizetype i = 1; i < tones.size(); ++i)
            dark = std::max(dark, double(peak(samples, endOf(tones[i - 1]), startOf(tones[i]))));
        dark = std::max(dark, double(peak(samples, endOf(tones.last()), qint64(samples.size()))));
        qInfo("%s", qPrintable(seen));
        qInfo("Recorded: the loudest tone at %.0f RMS (of 32767), the light off at a peak of %.0f", lit,
              dark);
        // The tone at half volume, as set: half of the tone's full scale, an RMS of some 10,600.
        QVERIFY2(lit > 5000.0, qPrintable(seen));
        QCOMPARE(dark, 0.0);
    }

    // A headset plugged in after the program found no device: the sound server tells nothing
    // of it, and the student's next touch of the switch finds it.
    void aTouchOfTheSwitchFindsADevicePluggedInAfterNoneWasFound() {
        QVERIFY2(startSoundServer(SoundServer::Sink::Later), qPrintable(m_sound->error()));
        RealWindowSession s;
        QVERIFY2(s.open(), qPrintable(s.failure()));
        const qsizetype first = s.log().mark();
        QVERIFY2(s.click(QStringLiteral("sidetoneOn")), qPrintable(s.failure()));
        QVERIFY2(s.expect(QRegularExpression(QStringLiteral("No audio output device")), first,
                          QStringLiteral("no device found")),
                 qPrintable(s.failure()));
        QCOMPARE(m_sound->streamsPlaying(), 0);

        QVERIFY2(m_sound->addSink(), qPrintable(m_sound->error()));
        const qsizetype again = s.log().mark();
        QVERIFY2(s.click(QStringLiteral("sidetoneOn")), qPrintable(s.failure()));
        QVERIFY2(s.expect(QRegularExpression(QStringLiteral("The sidetone sounds at %1 Hz").arg(kPitchHz)),
                          again, QStringLiteral("the sidetone turned on at the second touch")),
                 qPrintable(s.failure()));
        QCOMPARE(m_sound->streamsPlaying(), 1);
    }
};

QTEST_GUILESS_MAIN(SidetoneSoundTest)
#include "SidetoneSoundTest.moc"
