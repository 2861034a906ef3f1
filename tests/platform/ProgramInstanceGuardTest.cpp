/*
 * Checks how runs of one program that share a folder settle which of them holds it. Each guard
 * object plays one run, so a second claim() in this same process must be refused as another
 * program's would be. A refused run leaves a request for the holder, which reports it later
 * through comeToTheFrontRequested; the tests therefore attach a spy before the second claim and
 * then let the event loop run.
 */
#include "platform/ProgramInstanceGuard.h"

#include <QFile>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/wait.h>
#include <unistd.h>

using platform::ProgramInstanceGuard;
using Claim = ProgramInstanceGuard::Claim;

Q_DECLARE_METATYPE(ProgramInstanceGuard::Claim)

namespace {

// Appended straight to a folder path, hence the slash. The name has to match the file the guard
// locks, or the tests that prepare a lock by hand would prepare one the guard does not look at.
const QString kLockFileName = QStringLiteral("/Morselight.lock");

// The id of a process that has ended: a child that exits at once, reaped.
qint64 idOfAnEndedProcess() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    // Until it is waited for, an ended child keeps its entry in the process table, and its id
    // would still count as existing.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// Leaves the lock file a run leaves when it crashes: written by the lock itself, naming a
// process that no longer runs.
bool leaveLockOfACrashedRun(const QString& folder) {
    const QString path = folder + kLockFileName;
    // Declared outside the block because the lock's destructor removes the file: the text is read
    // while the lock is held and written back after it is gone.
    QByteArray contents;
    {
        QLockFile lock(path);
        if (!lock.tryLock(0))
            return false;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        contents = file.readAll();
    }
    // The first line of the lock file is the process id. Just that line is replaced, so
    // "4321\n..." becomes "4400\n..." and the lines after it stay as the lock wrote them.
    const qsizetype endOfId = contents.indexOf('\n');
    if (endOfId < 0)
        return false;
    contents.replace(0, endOfId, QByteArray::number(idOfAnEndedProcess()));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

} // namespace

class ProgramInstanceGuardTest : public QObject {
    Q_OBJECT

private slots:
    void aSecondStartIsRefusedAndTheFirstIsAskedToComeToTheFront() {
        QTemporaryDir folder;
        ProgramInstanceGuard first(folder.path());
        QCOMPARE(first.claim(), Claim::Taken);
        QSignalSpy asked(&first, &ProgramInstanceGuard::comeToTheFrontRequested);

        ProgramInstanceGuard second(folder.path());
        QCOMPARE(second.claim(), Claim::HeldElsewhereAndAsked);

        QVERIFY(asked.wait(5000));
        QCOMPARE(asked.count(), 1);
    }

    void everyLaterStartIsRefusedWhileTheFirstRuns() {
        QTemporaryDir folder;
        ProgramInstanceGuard first(folder.path());
        QCOMPARE(first.claim(), Claim::Taken);
        QSignalSpy asked(&first, &ProgramInstanceGuard::comeToTheFrontRequested);

        for (int start = 0; start < 3; ++start) {
            ProgramInstanceGuard later(folder.path());
            QCOMPARE(later.claim(), Claim::HeldElsewhereAndAsked);
        }
        // The guards that asked are already destroyed here, yet each of the three requests must
        // still arrive. They may come in separate rounds of the event loop, so the count is
        // polled.
        QTRY_COMPARE_WITH_TIMEOUT(asked.count(), 3, 5000);
    }

    void theFolderIsFreeAgainOnceTheFirstRunHasEnded() {
        QTemporaryDir folder;
        {
            ProgramInstanceGuard first(folder.path());
            QCOMPARE(first.claim(), Claim::Taken);
        }
        ProgramInstanceGuard next(folder.path());
        QCOMPARE(next.claim(), Claim::Taken);
        ProgramInstanceGuard later(folder.path());
        QCOMPARE(later.claim(), Claim::HeldElsewhereAndAsked);
    }

    void theLockOfACrashedRunIsTakenOver() {
        QTemporaryDir folder;
        QVERIFY(leaveLockOfACrashedRun(folder.path()));
        // Without the file in place the claim below would succeed on an empty folder and prove
        // nothing about taking over.
        QVERIFY(QFile::exists(folder.path() + kLockFileName));

        ProgramInstanceGuard next(folder.path());
        QCOMPARE(next.claim(), Claim::Taken);
        QSignalSpy asked(&next, &ProgramInstanceGuard::comeToTheFrontRequested);
        ProgramInstanceGuard later(folder.path());
        QCOMPARE(later.claim(), Claim::HeldElsewhereAndAsked);
        QVERIFY(asked.wait(5000));
    }

    void runsOnDifferentFoldersDoNotMeet() {
        QTemporaryDir oneFolder;
        QTemporaryDir otherFolder;
        ProgramInstanceGuard one(oneFolder.path());
        ProgramInstanceGuard other(otherFolder.path());
        QCOMPARE(one.claim(), Claim::Taken);
        QCOMPARE(other.claim(), Claim::Taken);
        QSignalSpy oneAsked(&one, &ProgramInstanceGuard::comeToTheFrontRequested);
        QSignalSpy otherAsked(&other, &ProgramInstanceGuard::comeToTheFrontRequested);
        ProgramInstanceGuard later(otherFolder.path());
        QCOMPARE(later.claim(), Claim::HeldElsewhereAndAsked);
        QVERIFY(otherAsked.wait(5000));
        // Checked after the other guard has heard its request, so that a signal sent to the wrong
        // guard had time to arrive.
        QCOMPARE(oneAsked.count(), 0);
    }

    void aRequestThatIsNotOneIsIgnoredAndRemoved() {
        QTemporaryDir folder;
        ProgramInstanceGuard first(folder.path());
        QCOMPARE(first.claim(), Claim::Taken);
        QSignalSpy asked(&first, &ProgramInstanceGuard::comeToTheFrontRequested);
        const QString stray =
            ProgramInstanceGuard::requestFolderFor(folder.path()) + QStringLiteral("/x.request");
        {
            QFile file(stray);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("something else\n");
        }
        ProgramInstanceGuard later(folder.path());
        QCOMPARE(later.claim(), Claim::HeldElsewhereAndAsked);
        QVERIFY(asked.wait(5000));
        // The removal may come after the signal, so it is polled. The count of 1 below belongs to
        // the genuine request, which shows that the stray file raised none.
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(stray), 5000);
        QCOMPARE(asked.count(), 1);
    }

    void aHolderThatWatchesForNothingCannotBeReached() {
        QTemporaryDir folder;
        // A bare lock without a guard: the folder is held, but nobody watches for requests, so the
        // claim must not say that the holder was asked.
        QLockFile lockedByAnother(folder.path() + kLockFileName);
        QVERIFY(lockedByAnother.tryLock(0));
        ProgramInstanceGuard later(folder.path());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot be reached")));
        QCOMPARE(later.claim(), Claim::HeldElsewhere);
    }

    void theRequestsOfARunGoWithIt() {
        QTemporaryDir folder;
        {
            ProgramInstanceGuard first(folder.path());
            QCOMPARE(first.claim(), Claim::Taken);
            QVERIFY(ProgramInstanceGuard::isWatched(folder.path()));
        }
        QVERIFY(!QFileInfo::exists(ProgramInstanceGuard::requestFolderFor(folder.path())));
        QVERIFY(!ProgramInstanceGuard::isWatched(folder.path()));
    }

    void aFolderThatCannotHoldTheLockLeavesTheRunUnguarded() {
        QTemporaryDir root;
        ProgramInstanceGuard guard(root.path() + QStringLiteral("/missing/folder"));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Cannot lock the per-user folder")));
        QCOMPARE(guard.claim(), Claim::Unguarded);
    }
};

QTEST_GUILESS_MAIN(ProgramInstanceGuardTest)
#include "ProgramInstanceGuardTest.moc"
