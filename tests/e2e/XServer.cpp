#include "XServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>

namespace {

// Numbers far above those of a desktop session or of xvfb-run's default.
constexpr int kFirstDisplay = 180;
constexpr int kLastDisplay = 260;
constexpr int kStartDeadlineMs = 20'000;
constexpr int kPollMs = 50;
// A held key repeats only after a minute. The test keys with holds longer than a desktop's
// repeat delay (a dash at 5 WPM lasts 0.72 s), and Qt does not always mark the repeats of
// such a hold as repeats: each would then end the press early. The keying must be exactly what
// the test keyed.
const QString kRepeatDelayMs = QStringLiteral("60000");

QString freshCookie() {
    QString cookie;
    for (int i = 0; i < 4; ++i)
        cookie += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    return cookie;
}

bool isTaken(int number) {
    return QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)) ||
           QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number));
}

} // namespace

XServer::XServer() = default;

XServer::~XServer() {
    stop();
}

bool XServer::start(const QString& size) {
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("no temporary folder for the X authority file");
        return false;
    }
    for (int number = kFirstDisplay; number <= kLastDisplay; ++number) {
        // Another server may take a free number between the look and the start: try the next.
        if (!isTaken(number) && startOn(number, size))
            return true;
    }
    if (m_error.isEmpty())
        m_error =
            QStringLiteral("no free display number from :%1 to :%2").arg(kFirstDisplay).arg(kLastDisplay);
    return false;
}

bool XServer::startOn(int number, const QString& size) {
    m_display = QStringLiteral(":%1").arg(number);
    // xauth creates the file too, but says so on every first use.
    QFile(authorityFile()).open(QIODevice::WriteOnly | QIODevice::Append);
    const int added = QProcess::execute(
        QStringLiteral("xauth"), {QStringLiteral("-q"), QStringLiteral("-f"), authorityFile(),
                                  QStringLiteral("add"), m_display, QStringLiteral("."), freshCookie()});
    if (added != 0) {
        m_error = QStringLiteral("xauth could not write %1 (exit %2)").arg(authorityFile()).arg(added);
        return false;
    }
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    m_server.setStandardOutputFile(m_folder.filePath(QStringLiteral("xvfb.log")));
    m_server.start(QStringLiteral("Xvfb"),
                   {m_display, QStringLiteral("-screen"), QStringLiteral("0"), size + QStringLiteral("x24"),
                    QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-auth"),
                    authorityFile(), QStringLiteral("-ardelay"), kRepeatDelayMs});
    if (!m_server.waitForStarted()) {
        m_error = QStringLiteral("Xvfb did not start: %1").arg(m_server.errorString());
        return false;
    }
    const QDeadlineTimer deadline(kStartDeadlineMs);
    while (!deadline.hasExpired()) {
        if (m_server.state() != QProcess::Running) {
            m_error = QStringLiteral("Xvfb on %1 ended at start").arg(m_display);
            return false;
        }
        if (answers())
            return true;
        QThread::msleep(kPollMs);
    }
    m_error =
        QStringLiteral("Xvfb on %1 did not answer within %2 s").arg(m_display).arg(kStartDeadlineMs / 1000);
    stop();
    return false;
}

// The server answers once a client authorised by the cookie can query it.
bool XServer::answers() const {
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.insert(QStringLiteral("XAUTHORITY"), authorityFile());
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")});
    return probe.waitForFinished() && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

void XServer::stop() {
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    if (!m_server.waitForFinished(5000)) {
        m_server.kill();
        m_server.waitForFinished();
    }
}
