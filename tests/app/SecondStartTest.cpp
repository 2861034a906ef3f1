/*
 * Starts the built program as child processes and checks how starts on one per-user folder treat
 * each other. A ProgramRun points its child at a temporary home through environment variables, so
 * two runs given the same home meet on one data folder. The tests learn how far a child has come
 * in two ways: by probing the folder through listensFor, and by searching the log text collected
 * in output(). A run has to be seen watching the folder before the next step, since a started
 * process may not have reached that point yet.
 */
#include "platform/ProgramInstanceGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// The program as a student starts it, on a per-user folder and settings of its own.
class ProgramRun {
public:
    // The child is launched from the constructor, which does not wait for it; callers use
    // waitForStarted and then poll. The logging rule decides which lines output() can find.
    explicit ProgramRun(const QString& home,
                        const QString& logging = QStringLiteral("morselight.platform.info=true")) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), logging);
        m_process.setProcessEnvironment(environment);
        // Qt usually logs to standard error, while readAll reads standard output; merging the two
        // lets one read see both.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral(MORSELIGHT_PROGRAM), QStringList());
    }
    // A failed check returns from the test early, so the child is ended here. Runs are declared
    // after their temporary folder and therefore die before it is removed.
    ~ProgramRun() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    QProcess& process() { return m_process; }
    // Everything the run has written so far.
    QString output() {
        // Reading drains the process buffer, so the text is gathered in m_output; repeated polls
        // then still find a line that came with an earlier read.
        m_output += QString::fromUtf8(m_process.readAll());
        return m_output;
    }

private:
    QProcess m_process;
    QString m_output;
};

QString dataFolderOf(const QString& home) {
    return home + QStringLiteral("/data/Morselight/Morselight");
}

// Whether a run watches for later starts on the folder; the probe itself asks for nothing.
bool listensFor(const QString& folder) {
    return platform::ProgramInstanceGuard::isWatched(folder);
}

} // namespace

class SecondStartTest : public QObject {
    Q_OBJECT

private slots:
    void aSecondStartBringsTheRunningWindowToTheFrontAndExits() {
        QTemporaryDir home;
        ProgramRun first(home.path());
        QVERIFY(first.process().waitForStarted(10000));
        // Without this wait the second start could reach the folder first and become the running
        // one.
        QTRY_VERIFY_WITH_TIMEOUT(listensFor(dataFolderOf(home.path())), 30000);

        ProgramRun second(home.path());
        QVERIFY(second.process().waitForFinished(30000));

        QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process().exitCode(), 0);
        QVERIFY2(
            second.output().contains(QStringLiteral("already running; its window was brought to the front")),
            qPrintable(second.output()));
        // The first run handles the request in its own process, so its line may come after the
        // second has already exited.
        QTRY_VERIFY_WITH_TIMEOUT(
            first.output().contains(QStringLiteral("A later start asked for the window.")), 10000);
        QCOMPARE(first.process().state(), QProcess::Running);
        QVERIFY(!QFile::exists(dataFolderOf(home.path()) + QStringLiteral("/MCPlayerData.dat")));
    }

    void aStartAfterACrashTakesTheFolderOver() {
        QTemporaryDir home;
        {
            ProgramRun crashed(home.path());
            QVERIFY(crashed.process().waitForStarted(10000));
            QTRY_VERIFY_WITH_TIMEOUT(listensFor(dataFolderOf(home.path())), 30000);
            // A kill gives the program no chance to clean up, which is what leaves the lock file
            // behind.
            crashed.process().kill();
            QVERIFY(crashed.process().waitForFinished(10000));
        }
        QVERIFY(QFile::exists(dataFolderOf(home.path()) + QStringLiteral("/Morselight.lock")));

        ProgramRun next(home.path());
        QVERIFY(next.process().waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(listensFor(dataFolderOf(home.path())), 30000);
        QCOMPARE(next.process().state(), QProcess::Running);
    }

    // A folder where the lock goes tells nothing of a run: the window opens and says what to remove.
    void aFolderWhereTheLockGoesOpensTheWindowWithWhatToRemove() {
        QTemporaryDir home;
        const QString lock = dataFolderOf(home.path()) + QStringLiteral("/Morselight.lock");
        // mkpath makes the parent folders too, and the last part becomes a folder under the lock
        // file's name.
        QVERIFY(QDir().mkpath(lock));
        // The platform's debug lines tell where the window's controls can be clicked, once it shows.
        ProgramRun run(home.path(), QStringLiteral("morselight.platform.debug=true"));
        QVERIFY(run.process().waitForStarted(10000));

        QTRY_VERIFY_WITH_TIMEOUT(run.output().contains(QStringLiteral("Told the student: Cannot tell whether "
                                                                      "Morselight already runs: ") +
                                                       lock),
                                 30000);
        QTRY_VERIFY_WITH_TIMEOUT(run.output().contains(QStringLiteral("Control \"")), 30000);
        QCOMPARE(run.process().state(), QProcess::Running);
        QVERIFY(QFileInfo(lock).isDir());
    }
};

QTEST_GUILESS_MAIN(SecondStartTest)
#include "SecondStartTest.moc"
