#pragma once

#include "platform/OwnFiles.h"

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QFileSystemWatcher;

namespace platform {

class StudentNotices;

// Lets one run of the program at a time use a per-user folder, so that two runs never overwrite
// each other's settings. The first run holds a lock file in the folder and watches a folder of
// requests beside it; a later start finds the lock, leaves a request there for the first run to
// bring its window to the front, and is refused. A lock left by a run that has ended is taken
// over.
//
// The requests go through the per-user folder itself rather than a socket: it is the user's own
// and needs nothing beyond the files, where a local socket would load the whole network stack
// into every run.
//
// Only what is the user's own and closed to others is used: a per-user folder, lock or request
// folder that another user owns, that others may change, or that is a link, is refused and told
// to the student with what to do, and nothing in it is touched. Of the request folder only the
// requests the program names its own way are ever removed, and a link is never followed.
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
        // The folder or what stands at the lock's place is not one this run may trust or take
        // over; the student was told what to do, nothing was touched, and nothing guards the run.
        Refused,
    };

    ProgramInstanceGuard(const QString& folder, StudentNotices& notices, QObject* parent = nullptr);
    // `owner` stands for the user the folder must belong to.
    ProgramInstanceGuard(const QString& folder, StudentNotices& notices, const OwnFiles& owner,
                         QObject* parent = nullptr);
    ~ProgramInstanceGuard() override;

    Claim claim();

    // Where later starts leave their requests for the run that holds `folder`; the run that holds
    // it watches this folder.
    static QString requestFolderFor(const QString& folder);
    // Whether a run holds `folder` and watches for later starts.
    static bool isWatched(const QString& folder);
    // Whether `name` is one the program gives its requests.
    static bool isRequestName(const QString& name);

    // The largest request read; anything larger is not one.
    static constexpr qint64 kLargestRequestBytes = 256;

signals:
    // A later start on the same folder asked this run to show its window.
    void comeToTheFrontRequested();

private:
    Claim refuse(const QString& line);
    QString whyTheLockCannotBeTaken() const;
    void watchForRequests();
    bool askHolderToComeToTheFront();
    void takeRequests();
    void removeOwnRequests() const;

    QString m_folder;
    StudentNotices& m_notices;
    OwnFiles m_owner;
    QLockFile m_lock;
    std::unique_ptr<QFileSystemWatcher> m_watcher;
};

} // namespace platform
