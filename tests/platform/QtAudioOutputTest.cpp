#include "platform/QtAudioOutput.h"

#include "LoggedLines.h"
#include "platform/SampleSourceDevice.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSoundEffect>
#include <QTest>
#include <QtEndian>
#include <memory>

using platform::QtAudioOutput;

namespace {

int linesAboutAMissingDevice() {
    return LoggedLines::containing(QStringLiteral("No audio output device"));
}

class Silence : public platform::SampleSource {
public:
    void begin(int) override { ++begun; }
    void render(qint16* out, qint64 count) override { std::fill(out, out + count, qint16(0)); }
    int begun = 0;
};

// Counts on from 0, one number a sample, and keeps the size of every request.
class Counting : public platform::SampleSource {
public:
    void begin(int) override {}
    void render(qint16* out, qint64 count) override {
        requests.append(count);
        for (qint64 i = 0; i < count; ++i)
            out[i] = qint16(next++);
    }
    QList<qint64> requests;
    int next = 0;
};

const QUrl kSomeSound(QStringLiteral("qrc:/nowhere/click.wav"));

} // namespace

// The machine's sound output on a machine without a device; the probe stands in for the sound
// system, so no test ever opens a device.
class QtAudioOutputTest : public QObject {
    Q_OBJECT

private slots:
    // The lines about the device are information, which a run shows only when asked.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("morselight.platform.info=true")); }
    void cleanupTestCase() { QLoggingCategory::setFilterRules(QString()); }
    void init() { m_log = std::make_unique<LoggedLines>(); }
    void cleanup() { m_log.reset(); }

    void nothing_asks_the_sound_system_before_a_sound_is_wanted() {
        int probes = 0;
        QtAudioOutput output([&probes] {
            ++probes;
            return false;
        });
        QCOMPARE(probes, 0);
        QVERIFY(!output.missingDevice().isEmpty());
        QVERIFY(!output.missingDevice().isEmpty());
        QCOMPARE(probes, 1);
    }

    // Every switch that clicks, and the tone too, meet the same missing device: it is told once.
    void a_missing_device_is_logged_once_however_many_sounds_go_unheard() {
        QtAudioOutput output([] { return false; });
        for (int click = 0; click < 5; ++click)
            output.playSound(kSomeSound, 0.5);
        Silence tone;
        QVERIFY(!output.startStream(tone));
        QVERIFY(!output.streaming());
        QCOMPARE(tone.begun, 0);
        QCOMPARE(output.missingDevice(),
                 QStringLiteral("No sound: this computer has no audio output device."));
        QCOMPARE(linesAboutAMissingDevice(), 1);
        // No sound effect was made for a sound that cannot be heard.
        QVERIFY(QCoreApplication::instance()->findChildren<QSoundEffect*>().isEmpty());
    }

    void a_device_that_is_there_is_not_reported_missing() {
        QtAudioOutput output([] { return true; });
        QVERIFY(output.missingDevice().isEmpty());
        QCOMPARE(linesAboutAMissingDevice(), 0);
    }

    // A device plugged in after none was found is found by looking again; a device still
    // missing is not told again.
    void looking_again_finds_a_device_that_came_and_tells_of_a_missing_one_once() {
        bool plugged = false;
        int probes = 0;
        QtAudioOutput output([&] {
            ++probes;
            return plugged;
        });
        output.lookAgainForDevice();
        QCOMPARE(probes, 1);
        QVERIFY(!output.missingDevice().isEmpty());
        output.lookAgainForDevice();
        QCOMPARE(probes, 2);
        QVERIFY(!output.missingDevice().isEmpty());
        QCOMPARE(linesAboutAMissingDevice(), 1);

        plugged = true;
        QVERIFY(!output.missingDevice().isEmpty()); // nothing told of it yet
        output.lookAgainForDevice();
        QVERIFY(output.missingDevice().isEmpty());
        QCOMPARE(LoggedLines::containing(QStringLiteral("An audio output device is there again")), 1);
    }

    // A sink reads a period at a time; each read renders that much and no more, so that what
    // the source has handed out is what the sink plays next.
    void each_read_of_the_sink_renders_just_the_samples_it_asks_for_data() {
        QTest::addColumn<QList<qint64>>("reads");
        QTest::addColumn<QList<qint64>>("rendered");
        QTest::newRow("periods of 20 ms at 48 kHz")
            << QList<qint64>{1920, 1920, 1920} << QList<qint64>{960, 960, 960};
        QTest::newRow("one sample, then a buffer's worth")
            << QList<qint64>{2, 5760} << QList<qint64>{1, 2880};
        QTest::newRow("half a sample is left for later") << QList<qint64>{7, 4} << QList<qint64>{3, 2};
    }
    void each_read_of_the_sink_renders_just_the_samples_it_asks_for() {
        QFETCH(QList<qint64>, reads);
        QFETCH(QList<qint64>, rendered);
        Counting source;
        platform::SampleSourceDevice device(source, nullptr);
        QVERIFY(device.isOpen());
        QVERIFY(device.bytesAvailable() > 0);
        QList<qint16> played;
        for (const qint64 bytes : reads) {
            QByteArray read(bytes, Qt::Uninitialized);
            QCOMPARE(device.read(read.data(), bytes), bytes / 2 * 2);
            for (qint64 i = 0; i + 1 < bytes; i += 2)
                played.append(qFromLittleEndian<qint16>(read.constData() + i));
        }
        QCOMPARE(source.requests, rendered);
        // The samples come in the order they were made, none left out or twice.
        for (qsizetype i = 0; i < played.size(); ++i)
            QCOMPARE(played[i], qint16(i));
    }

private:
    std::unique_ptr<LoggedLines> m_log;
};

QTEST_GUILESS_MAIN(QtAudioOutputTest)
#include "QtAudioOutputTest.moc"
