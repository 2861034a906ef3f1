/*
 * Runs a pulseaudio child process in a temporary folder, questions it through short pactl runs and
 * records its sink's monitor with parec into a raw file. Server, pactl and parec share one
 * environment, so that they meet at the same socket. start() returns once the server has answered,
 * and startRecording() needs the server and its sink to be there already. recorded() reads the
 * file afresh on each call, also while parec is still writing it. The methods that return false
 * leave the reason in m_error.
 */
#include "SoundServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QtEndian>
#include <unistd.h>

namespace {

constexpr int kStartDeadlineMs = 20'000;
constexpr int kPollMs = 50;
// The name ties three places together: the module's sink_name, the search in hasSink() and the
// device that parec records, which PulseAudio names after the sink with ".monitor" added.
const QString kSink = QStringLiteral("morselight_test");

// start() hands this text over whole, as the one argument of -L, while addSink() cuts it at its
// spaces for pactl. No value in it may therefore hold a space.
QString sinkModule() {
    return QStringLiteral("module-null-sink sink_name=%1 rate=%2 channels=1")
        .arg(kSink)
        .arg(SoundServer::kSampleRate);
}

} // namespace

SoundServer::SoundServer() = default;

// Both processes end before the members are destroyed, and so before m_folder removes the files
// that they use.
SoundServer::~SoundServer() {
    stop();
}

QString SoundServer::address() const {
    return QStringLiteral("unix:") + socketPath();
}

// The server's folders and cookie all lie in the private folder; its clients find it by address.
QProcessEnvironment SoundServer::environment() const {
    // The inherited environment stays as the base, so that PATH still finds the tools; the entries
    // below replace what would lead to the user's own sound server.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QDir folder(m_folder.path());
    environment.insert(QStringLiteral("HOME"), folder.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("PULSE_RUNTIME_PATH"), folder.filePath(QStringLiteral("pulse")));
    environment.insert(QStringLiteral("PULSE_STATE_PATH"), folder.filePath(QStringLiteral("state")));
    environment.insert(QStringLiteral("PULSE_SERVER"), address());
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return environment;
}

bool SoundServer::start(Sink sink) {
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("no temporary folder for the sound server");
        return false;
    }
    // The socket accepts clients without a cookie (auth-anonymous=1), so access to it rests on the
    // folder, which is open to its owner alone.
    QFile::setPermissions(m_folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_server.setProcessEnvironment(environment());
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    // The server logs to stderr, which the merged channels carry into this file; the error for a
    // server that ended at start quotes it.
    m_server.setStandardOutputFile(m_folder.filePath(QStringLiteral("pulseaudio.log")));
    // A per-user server refuses nothing to root; --system would need the machine's own set-up.
    // No shared memory and no default script: only the sink and the socket named here.
    QStringList arguments = {
        QStringLiteral("-n"),
        QStringLiteral("--daemonize=no"),
        QStringLiteral("--exit-idle-time=-1"),
        QStringLiteral("--disallow-exit"),
        QStringLiteral("--disable-shm"),
        QStringLiteral("--use-pid-file=no"),
        QStringLiteral("--log-target=stderr"),
        QStringLiteral("-L"),
        QStringLiteral("module-native-protocol-unix socket=%1 auth-anonymous=1").arg(socketPath()),
    };
    // With Sink::Later the server starts without this module, and addSink() loads the same one
    // while it runs.
    if (sink == Sink::Present)
        arguments << QStringLiteral("-L") << sinkModule();
    m_server.start(QStringLiteral("pulseaudio"), arguments);
    if (!m_server.waitForStarted()) {
        m_error = QStringLiteral("pulseaudio did not start: %1").arg(m_server.errorString());
        return false;
    }
    // The deadline is looked at between the polls, so a slow pactl run can carry the wait beyond
    // it.
    const QDeadlineTimer deadline(kStartDeadlineMs);
    while (!deadline.hasExpired()) {
        if (m_server.state() != QProcess::Running) {
            QFile log(m_folder.filePath(QStringLiteral("pulseaudio.log")));
            log.open(QIODevice::ReadOnly);
            m_error = QStringLiteral("pulseaudio (user %1) ended at start:\n%2")
                          .arg(getuid())
                          .arg(QString::fromLocal8Bit(log.readAll()));
            return false;
        }
        // An answer is enough for Sink::Later, whose list of sinks is still empty. Otherwise the
        // sink must be listed too, so that a caller can play or record at once.
        if (answers() && (sink == Sink::Later || hasSink()))
            return true;
        QThread::msleep(kPollMs);
    }
    m_error = QStringLiteral("pulseaudio did not answer within %1 s").arg(kStartDeadlineMs / 1000);
    stop();
    return false;
}

// What pactl answers, or nothing when it fails.
std::optional<QString> SoundServer::control(const QStringList& arguments) const {
    // Each question is a process of its own and blocks the caller until it ends. A pactl that
    // cannot start, does not finish in time, crashes or exits with an error gives nullopt, while a
    // success without output gives an empty string.
    QProcess pactl;
    pactl.setProcessEnvironment(environment());
    pactl.start(QStringLiteral("pactl"), arguments);
    if (!pactl.waitForFinished() || pactl.exitStatus() != QProcess::NormalExit || pactl.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(pactl.readAllStandardOutput());
}

// The server answers once a client can ask it for its sinks.
bool SoundServer::answers() const {
    // The look for the socket comes first and spares a pactl run while the server has not made it
    // yet. An empty list counts as an answer, since has_value() asks just whether pactl succeeded.
    return QFile::exists(socketPath()) &&
           control({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")}).has_value();
}

bool SoundServer::hasSink() const {
    const std::optional<QString> sinks =
        control({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")});
    return sinks && sinks->contains(kSink);
}

bool SoundServer::addSink() {
    QStringList arguments = {QStringLiteral("load-module")};
    // pactl takes the module and its settings as separate arguments: module-null-sink,
    // sink_name=morselight_test, rate=48000 and channels=1.
    arguments << sinkModule().split(QLatin1Char(' '));
    if (!control(arguments) || !hasSink()) {
        m_error = QStringLiteral("pactl could not add the sink");
        return false;
    }
    return true;
}

// The short list has one line for each stream, so the lines are counted. An empty list and a pactl
// that fails both give 0.
int SoundServer::streamsPlaying() const {
    const QString streams =
        control({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")})
            .value_or(QString());
    return int(streams.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
}

bool SoundServer::startRecording() {
    m_recorder.setProcessEnvironment(environment());
    // The file is emptied at each start, so a new recording replaces the last. With --raw it has
    // no header and its first byte belongs to a sample; parec's messages go to a file of their
    // own, for mixed in they would be read as sound.
    m_recorder.setStandardOutputFile(recordingPath());
    m_recorder.setStandardErrorFile(m_folder.filePath(QStringLiteral("parec.log")));
    m_recorder.start(QStringLiteral("parec"),
                     {QStringLiteral("--device=%1.monitor").arg(kSink), QStringLiteral("--format=s16le"),
                      QStringLiteral("--channels=1"), QStringLiteral("--rate=%1").arg(kSampleRate),
                      QStringLiteral("--raw"), QStringLiteral("--latency-msec=10")});
    if (!m_recorder.waitForStarted()) {
        m_error = QStringLiteral("parec did not start: %1").arg(m_recorder.errorString());
        return false;
    }
    return true;
}

std::vector<qint16> SoundServer::recorded() const {
    QFile file(recordingPath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // The division drops a last byte whose partner is not written yet: 5 bytes give 2 samples. The
    // next call reads the file again and finds that sample whole.
    std::vector<qint16> samples(std::size_t(bytes.size()) / sizeof(qint16));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = qFromLittleEndian<qint16>(bytes.constData() + 2 * i);
    return samples;
}

// Does nothing when no recorder runs, so it may be called twice. The file stays, and recorded()
// can still read it afterwards.
void SoundServer::stopRecording() {
    if (m_recorder.state() == QProcess::NotRunning)
        return;
    m_recorder.terminate();
    if (!m_recorder.waitForFinished(5000)) {
        m_recorder.kill();
        m_recorder.waitForFinished();
    }
}

void SoundServer::stop() {
    // The recorder is a client of the server and ends first, while its server is still there.
    stopRecording();
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    if (!m_server.waitForFinished(5000)) {
        m_server.kill();
        m_server.waitForFinished();
    }
}
