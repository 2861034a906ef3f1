#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLocalSocket;

namespace platform {

// Lets one run of the program at a time use a per-user folder, so that two runs never overwrite
// each other's settings. The first run holds a lock file in the folder and listens on a local
// socket named after it; a later start finds the lock, asks the first run through the socket to
// bring its window to the front, and is refused. A lock left by a run that crashed is taken over.
class ProgramInstanceGuard : public QObject {
    Q_OBJECT

public:
    enum class Claim {
        // This run holds the folder.
        Taken,
        // Another run holds it and was asked to come to the front.
        HeldElsewhereAndAsked,
        // Another run holds it and could not be reached.
        HeldElsewhere,
        // The lock could not be made (for example in a read-only folder); nothing guards the run.
        Unguarded,
    };

    explicit ProgramInstanceGuard(const QString& folder, QObject* parent = nullptr);
    ~ProgramInstanceGuard() override;

    Claim claim();

    // The socket's name, the same for every run on the same folder.
    static QString serverNameFor(const QString& folder);

signals:
    // A later start on the same folder asked this run to show its window.
    void comeToTheFrontRequested();

private:
    void listen();
    bool askHolderToComeToTheFront();
    void takeRequests();
    void readRequests(QLocalSocket& socket);

    QString m_folder;
    QLockFile m_lock;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace platform
