#include "platform/ServiceModule.h"

#include "LoggedLines.h"
#include "platform/AudioOutput.h"
#include "platform/HttpClient.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

using platform::AudioOutput;
using platform::HttpClient;
using platform::ServiceModule;

namespace {

// The lines logged about a module that could not be loaded.
int linesAbout(const QString& module) {
    return LoggedLines::containing(QStringLiteral("The %1 module could not be loaded").arg(module));
}

} // namespace

// The parts of the program that are loaded on first use: the modules the build made are found
// and give what they are for, and a module that is missing leaves the program a stand-in that
// says why, logged once.
class ServiceModuleTest : public QObject {
    Q_OBJECT

private slots:
    void init() { m_log = std::make_unique<LoggedLines>(); }
    void cleanup() {
        m_log.reset();
        ServiceModule::useFolder(QString());
    }

    // First: the machine's output is made once, at the first question.
    void a_program_without_its_sound_module_plays_nothing_and_says_why() {
        QTemporaryDir empty;
        ServiceModule::useFolder(empty.path());
        AudioOutput& output = AudioOutput::current();
        QCOMPARE(output.missingDevice(),
                 QStringLiteral("No sound: the program's sound module could not be loaded."));
        QVERIFY(!output.streaming());
        QCOMPARE(linesAbout(QStringLiteral("sound")), 1);
    }

    void a_missing_module_is_reported_once_and_its_entry_is_null() {
        QTemporaryDir empty;
        ServiceModule::useFolder(empty.path());
        const QString name = QStringLiteral("charts-that-never-were");
        QVERIFY(!ServiceModule::entry(name, "anything"));
        QVERIFY(!ServiceModule::entry(name, "anything"));
        QCOMPARE(linesAbout(name), 1);
        QVERIFY(ServiceModule::failureOf(name).contains(
            QStringLiteral("libmorselight-charts-that-never-were.so")));
        QVERIFY(ServiceModule::fileOf(name).startsWith(empty.path()));
    }

    void the_built_modules_make_the_machines_sound_output_and_network_client() {
        ServiceModule::useFolder(QStringLiteral(MORSELIGHT_MODULE_OUTPUT));
        using MakeAudio = AudioOutput* (*)();
        using MakeHttp = HttpClient* (*)();
        const auto makeAudio = reinterpret_cast<MakeAudio>(
            ServiceModule::entry(QStringLiteral("sound"), "morselightMakeAudioOutput"));
        const auto makeHttp = reinterpret_cast<MakeHttp>(
            ServiceModule::entry(QStringLiteral("network"), "morselightMakeHttpClient"));
        QVERIFY2(makeAudio, qPrintable(ServiceModule::failureOf(QStringLiteral("sound"))));
        QVERIFY2(makeHttp, qPrintable(ServiceModule::failureOf(QStringLiteral("network"))));
        const std::unique_ptr<AudioOutput> output(makeAudio());
        const std::unique_ptr<HttpClient> client(makeHttp());
        QVERIFY(!output->streaming());
        QVERIFY(ServiceModule::failureOf(QStringLiteral("sound")).isEmpty());
    }

private:
    std::unique_ptr<LoggedLines> m_log;
};

QTEST_GUILESS_MAIN(ServiceModuleTest)
#include "ServiceModuleTest.moc"
