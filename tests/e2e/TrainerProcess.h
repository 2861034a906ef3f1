#pragma once

#include "ProgramLog.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class XServer;

// The release program as a student starts it, on a private X server, with a per-user folder of
// its own (HOME and the XDG folders point into a temporary folder, so nothing of the developer's
// is read or written) and its diagnostic log in a file.
class TrainerProcess {
public:
    TrainerProcess();
    ~TrainerProcess();
    TrainerProcess(const TrainerProcess&) = delete;
    TrainerProcess& operator=(const TrainerProcess&) = delete;

    // Starts `program` with `arguments` on `display` with the log categories of `loggingRules`
    // turned on; false, with the reason in error(), when it did not start.
    bool start(const QString& program, const XServer& display, const QString& loggingRules,
               const QStringList& arguments = {});
    void stop();
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    qint64 processId() const { return m_process.processId(); }

    const ProgramLog& log() const { return m_log; }
    QString error() const { return m_error; }
    QString home() const { return m_home.path(); }

private:
    QTemporaryDir m_home;
    QProcess m_process;
    ProgramLog m_log;
    QString m_error;
};
