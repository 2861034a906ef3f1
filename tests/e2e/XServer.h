#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A private X server (Xvfb) for one end-to-end run: a display number no other server holds, an
// authority file with a fresh cookie, so that nothing else on the machine draws into it or
// reads from it, and no TCP listener.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Starts the server with one screen of `size` (for example "1280x720"); false, with the
    // reason in error(), when none could be started.
    bool start(const QString& size);
    void stop();

    // ":<number>"
    QString display() const { return m_display; }
    QString authorityFile() const { return m_folder.filePath(QStringLiteral("Xauthority")); }
    QString error() const { return m_error; }

private:
    bool startOn(int number, const QString& size);
    bool answers() const;

    QTemporaryDir m_folder;
    QProcess m_server;
    QString m_display;
    QString m_error;
};
