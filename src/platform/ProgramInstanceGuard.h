#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QFileSystemWatcher;

namespace platform {

// Lets one run of the program at a time use a per-user folder, so that two runs never overwrite
// each other's settings. The first run holds a lock file in the folder and watches a folder of
// requests beside it; a later start finds the lock, leaves a request there for the first run to
// bring its window to the front, and is refused. A lock left by a run that crashed is taken over.
//
// The requests go through the per-user folder itself rather than a socket: it is the user's own
// and needs nothing beyond the files, where a local socket would load the whole network stack
// into every run.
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

    // Where later starts leave their requests for the run that holds `folder`; the run that holds
    // it watches this folder.
    static QString requestFolderFor(const QString& folder);
    // Whether a run holds `folder` and watches for later starts.
    static bool isWatched(const QString& folder);

signals:
    // A later start on the same folder asked this run to show its window.
    void comeToTheFrontRequested();

private:
    void watchForRequests();
    bool askHolderToComeToTheFront();
    void takeRequests();

    QString m_folder;
    QLockFile m_lock;
    std::unique_ptr<QFileSystemWatcher> m_watcher;
};

} // namespace platform
