/*
 * Launches a program as a child process inside a throwaway home and stops it again. start() makes
 * the folders, lays its own variables over the system environment and sends the child's output to
 * the log file in that home. It returns once the process exists, which says nothing about a window
 * being up. stop() asks first and kills after a deadline.
 */
#include "TrainerProcess.h"

#include "XServer.h"

#include <QDir>
#include <QFile>

TrainerProcess::TrainerProcess()
    : m_log(m_home.filePath(QStringLiteral("program.log"))) {}

// Ends the child while m_home still exists: the folder is removed with the members, after this
// body.
TrainerProcess::~TrainerProcess() {
    stop();
}

bool TrainerProcess::start(const QString& program, const XServer& display, const QString& loggingRules,
                           const QStringList& arguments) {
    if (!m_home.isValid()) {
        m_error = QStringLiteral("no temporary per-user folder");
        return false;
    }
    const QDir home(m_home.path());
    home.mkpath(QStringLiteral(".config"));
    home.mkpath(QStringLiteral(".local/share"));
    home.mkpath(QStringLiteral("runtime"));
    // The XDG rules want the runtime folder open to its owner alone, mode 0700.
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display.display());
    environment.insert(QStringLiteral("XAUTHORITY"), display.authorityFile());
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), loggingRules);
    // One line per message with its time since the start, then the category.
    environment.insert(QStringLiteral("QT_MESSAGE_PATTERN"),
                       QStringLiteral("%{time process} %{category}: %{message}"));
    // Either of these could lead the child to the developer's own desktop session, which DISPLAY
    // alone does not rule out.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("SESSION_MANAGER"));
    m_process.setProcessEnvironment(environment);
    m_process.setWorkingDirectory(home.path());
    // Qt writes its messages to standard error by default; merging the channels brings them into
    // the file.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setStandardOutputFile(m_log.path());
    m_process.start(program, arguments);
    if (!m_process.waitForStarted()) {
        m_error = QStringLiteral("%1 did not start: %2").arg(program, m_process.errorString());
        return false;
    }
    return true;
}

void TrainerProcess::stop() {
    // Lets the destructor call this again after an explicit stop().
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}
