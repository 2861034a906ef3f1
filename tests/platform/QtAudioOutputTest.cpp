#include "platform/QtAudioOutput.h"

#include "LoggedLines.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSoundEffect>
#include <QTest>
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

private:
    std::unique_ptr<LoggedLines> m_log;
};

QTEST_GUILESS_MAIN(QtAudioOutputTest)
#include "QtAudioOutputTest.moc"
