/*
 * Plays several runs of the program inside one process by making two or more ProgramInstanceGuard
 * objects on the same temporary folder. The first claim() takes the lock file and watches a
 * request folder; a later one finds the lock held and leaves a request there, which reaches the
 * first as comeToTheFrontRequested through the event loop, so the tests wait for it. Other tests
 * put foreign files, links or loose permissions in the way, record the tree with contentsUnder()
 * and demand it unchanged after the guard is gone. Guards end with their C++ scope, and the inner
 * blocks mark where a run ends.
 */
#include "platform/ProgramInstanceGuard.h"

#include "platform/StudentNotices.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::OwnFiles;
using platform::ProgramInstanceGuard;
using Claim = ProgramInstanceGuard::Claim;

Q_DECLARE_METATYPE(ProgramInstanceGuard::Claim)

namespace {

// The slash lets it be appended straight to a folder path. It has to match the name the guard
// uses, or the tests that prepare something at this path would miss the lock.
const QString kLockFileName = QStringLiteral("/Morselight.lock");

// The id of a process that has ended: a child that exits at once, reaped.
qint64 idOfAnEndedProcess() {
    // The child leaves through _exit(), which skips exit handlers and does not flush output
    // buffers copied from the parent, so no test output is written twice.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    // Until it is waited for, an ended child stays in the process table and its id still looks
    // alive to a check for a running process.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// Leaves the lock file a run leaves when it crashes: written by the lock itself, naming a
// process that no longer runs.
bool leaveLockOfACrashedRun(const QString& folder) {
    // QLockFile deletes its file when it is destroyed, so the contents are read while the lock is
    // held and written back once the block has ended.
    const QString path = folder + kLockFileName;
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
    // The first line is the process id. For contents starting "4242\n" this is 4, and only those
    // four digits are replaced. The other lines stay as QLockFile wrote them, so the lock still
    // looks like one made on this computer.
    const qsizetype endOfId = contents.indexOf('\n');
    if (endOfId < 0)
        return false;
    contents.replace(0, endOfId, QByteArray::number(idOfAnEndedProcess()));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// Shaped like the names of the program's own requests, so a guard that clears requests from a
// folder it should leave alone would delete it and be noticed.
const QString kOwnRequestName = QStringLiteral("5d1c7e0a-3b2f-4c8d-9e6a-1f0b2c3d4e5f.request");

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// chmod() sets the mode exactly, whatever the file mask, and follows links, so callers pass real
// files and folders.
bool setMode(const QString& path, mode_t mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// A link is not followed, and failure gives 0, which matches neither of the modes compared below.
mode_t modeOf(const QString& path) {
    struct stat entry {};
    return ::lstat(QFile::encodeName(path).constData(), &entry) == 0 ? (entry.st_mode & 07777) : 0;
}

// Every file under `folder` with its bytes, links not followed, to compare before and after.
QMap<QString, QByteArray> contentsUnder(const QString& folder) {
    // The map sorts by relative path, so two snapshots compare equal whatever order the folder was
    // listed in, and keys() comes out sorted. Permissions are not recorded.
    QMap<QString, QByteArray> contents;
    // Hidden and System bring in dot files, pipes and dangling links, so a change to one of them
    // would show as well.
    QDirIterator entries(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        const QFileInfo entry = entries.fileInfo();
        const QString name = QDir(folder).relativeFilePath(path);
        // Asked before isDir(), which follows links: a link to a folder would otherwise be
        // recorded as a plain folder and a changed target would go unseen.
        if (entry.isSymLink())
            contents.insert(name, "-> " + QFile::encodeName(entry.symLinkTarget()));
        else if (entry.isDir())
            contents.insert(name, "folder");
        else {
            QFile file(path);
            contents.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable"));
        }
    }
    return contents;
}

// A folder with files and a folder of files in it, one named as a request of the program's.
bool fillWithTheStudentsFiles(const QString& folder) {
    // mkpath() also creates `folder` itself, so callers may pass a path that does not exist yet.
    return QDir().mkpath(folder + QStringLiteral("/letters")) &&
           writeFile(folder + QStringLiteral("/notes.txt"), "my notes") &&
           writeFile(folder + QStringLiteral("/letters/first.txt"), "dear") &&
           writeFile(folder + QLatin1Char('/') + kOwnRequestName, "come to the front\n");
}

// The highest the memory of this process has ever been, in kilobytes.
long peakMemoryKilobytes() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    // This is a high-water mark that never falls, so the difference between two readings shows a
    // large buffer even if it was freed in between.
    return usage.ru_maxrss;
}

} // namespace

// The guards in the slots are local and hold their notices by way of m_notices, which outlives
// them and collects what each one tells the student.
class ProgramInstanceGuardTest : public QObject {
    Q_OBJECT

    platform::StudentNotices m_notices;

private slots:
    // Runs before each test and each data row, so a count of one notice means one from that row
    // alone.
    void init() { m_notices.dismissAll(); }

    void aSecondStartIsRefusedAndTheFirstIsAskedToComeToTheFront() {
        QTemporaryDir folder;
        ProgramInstanceGuard first(folder.path(), m_notices);
        QCOMPARE(first.claim(), Claim::Taken);
        // Connected before the second claim, so no signal can slip by unseen.
        QSignalSpy asked(&first, &ProgramInstanceGuard::comeToTheFrontRequested);

        ProgramInstanceGuard second(folder.path(), m_notices);
        QCOMPARE(second.claim(), Claim::HeldElsewhereAndAsked);

        // wait() answers true only for a signal emitted while it runs, so this also shows that the
        // request arrives through the event loop after claim() has returned.
        QVERIFY(asked.wait(5000));
        QCOMPARE(asked.count(), 1);
    }

    void everyLaterStartIsRefusedWhileTheFirstRuns() {
        QTemporaryDir folder;
        ProgramInstanceGuard first(folder.path(), m_notices);
        QCOMPARE(first.claim(), Claim::Taken);
        QSignalSpy asked(&first, &ProgramInstanceGuard::comeToTheFrontRequested);

        for (int start = 0; start < 3; ++start) {
            // Each later guard is destroyed before the event loop runs, so its request has to
            // outlast it.
            ProgramInstanceGuard later(folder.path(), m_notices);
            QCOMPARE(later.claim(), Claim::HeldElsewhereAndAsked);
        }
        // The requests may arrive in several batches and wait() would return at the first, so the
        // count is polled until it reaches 3.
        QTRY_COMPARE_WITH_TIMEOUT(asked.count(), 3, 5000);
    }

    void theFolderIsFreeAgainOnceTheFirstRunHasEnded() {
        QTemporaryDir folder;
        {
            ProgramInstanceGuard first(folder.path(), m_notices);
            QCOMPARE(first.claim(), Claim::Taken);
        }
        // The third guard shows that the second truly holds the lock and watches for requests,
        // rather than that any claim now succeeds.
        ProgramInstanceGuard next(folder.path(), m_notices);
        QCOMPARE(next.claim(), Claim::Taken);
        ProgramInstanceGuard later(folder.path(), m_notices);
        QCOMPARE(later.claim(), Claim::HeldElsewhereAndAsked);
    }

    void theLockOfACrashedRunIsTakenOver() {
        QTemporaryDir folder;
        QVERIFY(leaveLockOfACrashedRun(folder.path()));
        // Without the leftover lock the claim would succeed on an empty folder and prove nothing
        // about taking over.
        QVERIFY(QFile::exists(folder.path() + kLockFileName));

        ProgramInstanceGuard next(folder.path(), m_notices);
        QCOMPARE(next.claim(), Claim::Taken);
        QSignalSpy asked(&next, &ProgramInstanceGuard::comeToTheFrontRequested);
        // A lock taken over must work as fully as a fresh one: it refuses the next start and hears
        // its request.
        ProgramInstanceGuard later(folder.path(), m_notices);
        QCOMPARE(later.claim(), Claim::HeldElsewhereAndAsked);
        QVERIFY(asked.wait(5000));
    }

    void runsOnDifferentFoldersDoNotMeet() {
        QTemporaryDir oneFolder;
        QTemporaryDir otherFolder;
        ProgramInstanceGuard one(oneFolder.path(), m_notices);
        ProgramInstanceGuard other(otherFolder.path(), m_notices);
        QCOMPARE(one.claim(), Claim::Taken);
        QCOMPARE(other.claim(), Claim::Taken);
        QSignalSpy oneAsked(&one, &ProgramInstanceGuard::comeToTheFrontRequested);
        QSignalSpy otherAsked(&other, &ProgramInstanceGuard::comeToTheFrontRequested);
        ProgramInstanceGuard later(otherFolder.path(), m_notices);
        QCOMPARE(later.claim(), Claim::HeldElsewhereAndAsked);
        QVERIFY(otherAsked.wait(5000));
        // Checked after the other signal has come, when the event loop has run and a request gone
        // astray would have had its chance to be delivered.
        QCOMPARE(oneAsked.count(), 0);
    }

    void aRequestThatIsNotOneIsIgnoredAndRemoved() {
        QTemporaryDir folder;
        ProgramInstanceGuard first(folder.path(), m_notices);
        QCOMPARE(first.claim(), Claim::Taken);
        QSignalSpy asked(&first, &ProgramInstanceGuard::comeToTheFrontRequested);
        // The name has the form of a real request, so only the contents can give it away. It is
        // written after the claim, because a claim clears requests left from before.
        const QString stray = ProgramInstanceGuard::requestFolderFor(folder.path()) +
                              QStringLiteral("/0f6a4c2e-9b1d-4e7a-8c3f-2d5b6a7e8f90.request");
        {
            QFile file(stray);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("something else\n");
        }
        // A genuine request follows the stray one, so there is a signal to wait for; a count of 1
        // for two files then shows that the stray was not obeyed.
        ProgramInstanceGuard later(folder.path(), m_notices);
        QCOMPARE(later.claim(), Claim::HeldElsewhereAndAsked);
        QVERIFY(asked.wait(5000));
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(stray), 5000);
        QCOMPARE(asked.count(), 1);
    }

    void aHolderThatWatchesForNothingCannotBeReached() {
        QTemporaryDir folder;
        // A bare QLockFile holds the lock but makes no request folder, as a holder that never
        // watches would.
        QLockFile lockedByAnother(folder.path() + kLockFileName);
        QVERIFY(lockedByAnother.tryLock(0));
        ProgramInstanceGuard later(folder.path(), m_notices);
        // The message must be announced before claim(), and the test fails if the warning does not
        // come, so this checks the warning as well as hiding it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot be reached")));
        QCOMPARE(later.claim(), Claim::HeldElsewhere);
    }

    void theRequestsOfARunGoWithIt() {
        QTemporaryDir folder;
        {
            ProgramInstanceGuard first(folder.path(), m_notices);
            QCOMPARE(first.claim(), Claim::Taken);
            QVERIFY(ProgramInstanceGuard::isWatched(folder.path()));
        }
        // The request folder held nothing else, so it goes too; one with foreign files in it
        // stays, as a later test shows.
        QVERIFY(!QFileInfo::exists(ProgramInstanceGuard::requestFolderFor(folder.path())));
        QVERIFY(!ProgramInstanceGuard::isWatched(folder.path()));
    }

    void aFolderThatCannotHoldTheLockLeavesTheRunUnguarded() {
        QTemporaryDir root;
        // Two levels are missing and the guard is not expected to make them. The answer is
        // Unguarded, unlike Refused, which the tests below expect for a folder that exists but is
        // unfit.
        ProgramInstanceGuard guard(root.path() + QStringLiteral("/missing/folder"), m_notices);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Cannot lock the per-user folder")));
        QCOMPARE(guard.claim(), Claim::Unguarded);
    }
    void aFolderThatIsNotTheUsersOwnAndClosedIsRefusedAndNothingInItIsTouched_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("told");
        QTest::newRow("made by another user") << "another user"
                                              << "belongs to another user";
        QTest::newRow("others may change it") << "mode 0777"
                                              << "can be changed by other users";
        QTest::newRow("its group may change it") << "mode 0770"
                                                 << "can be changed by other users";
        QTest::newRow("a link to a folder") << "link"
                                            << "is a link";
    }
    void aFolderThatIsNotTheUsersOwnAndClosedIsRefusedAndNothingInItIsTouched() {
        QFETCH(QString, how);
        QFETCH(QString, told);
        QTemporaryDir root;
        const QString real = root.path() + QStringLiteral("/real");
        QVERIFY(QDir().mkdir(real));
        // The files lie where the guard would look for old requests, one of them named like a
        // request, so cleaning up before checking the folder would change the snapshot.
        QVERIFY(fillWithTheStudentsFiles(ProgramInstanceGuard::requestFolderFor(real)));
        QString folder = real;
        OwnFiles owner = OwnFiles::ofThisUser();
        // The expected user is shifted by one instead of changing the folder's owner, which would
        // need special rights.
        if (how == QLatin1String("another user"))
            owner = OwnFiles(::geteuid() + 1);
        else if (how == QLatin1String("link")) {
            // The link leads to a folder that would pass by itself, so only the link can be the
            // reason for refusal.
            folder = root.path() + QStringLiteral("/linked");
            QVERIFY(QFile::link(real, folder));
        } else
            QVERIFY(setMode(real, how == QLatin1String("mode 0777") ? 0777 : 0770));
        // Taken after the link and the modes are set up, so any later difference is the guard's
        // doing.
        const QMap<QString, QByteArray> before = contentsUnder(root.path());

        {
            // The guard is destroyed before the comparison, so the snapshot covers its clean-up at
            // the end as well as its claim.
            ProgramInstanceGuard guard(folder, m_notices, owner);
            QCOMPARE(guard.claim(), Claim::Refused);
        }

        QCOMPARE(contentsUnder(root.path()), before);
        QCOMPARE(m_notices.lines().size(), 1);
        // The notice must name the folder as it was given: in the link row that is the link's
        // path, not the real folder's.
        QVERIFY2(m_notices.newest().contains(folder) && m_notices.newest().contains(told),
                 qPrintable(m_notices.newest()));
    }

    void aRequestFolderThatIsNotTheRunsOwnIsLeftWholeAndTheStudentIsTold_data() {
        QTest::addColumn<bool>("isLink");
        QTest::newRow("a link to a folder of the student's") << true;
        QTest::newRow("a folder others may change") << false;
    }
    void aRequestFolderThatIsNotTheRunsOwnIsLeftWholeAndTheStudentIsTold() {
        QFETCH(bool, isLink);
        QTemporaryDir root;
        const QString folder = root.path() + QStringLiteral("/user");
        const QString elsewhere = root.path() + QStringLiteral("/documents");
        const QString requests = ProgramInstanceGuard::requestFolderFor(folder);
        QVERIFY(QDir().mkdir(folder));
        // In the link row the target is an ordinary folder with a file named like a request, which
        // would be lost if the guard followed the link while clearing.
        if (isLink) {
            QVERIFY(fillWithTheStudentsFiles(elsewhere));
            QVERIFY(QFile::link(elsewhere, requests));
        } else {
            QVERIFY(fillWithTheStudentsFiles(requests));
            QVERIFY(setMode(requests, 0777));
        }
        const QMap<QString, QByteArray> before = contentsUnder(root.path());

        {
            ProgramInstanceGuard first(folder, m_notices);
            // The lock itself is sound, so the run still takes it; it only goes without watching,
            // and a later start is therefore refused without being able to ask.
            QCOMPARE(first.claim(), Claim::Taken);
            QVERIFY(!ProgramInstanceGuard::isWatched(folder));
            ProgramInstanceGuard later(folder, m_notices);
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot be reached")));
            QCOMPARE(later.claim(), Claim::HeldElsewhere);
        }

        QMap<QString, QByteArray> after = contentsUnder(root.path());
        // The lock file is the one entry a run may add here. Removing a key that is absent does
        // nothing, so the comparison holds whether or not the file outlives the guard.
        after.remove(QStringLiteral("user/Morselight.lock"));
        QCOMPARE(after, before);
        // Two guards claimed but one line is expected: the later start adds no notice of its own.
        QCOMPARE(m_notices.lines().size(), 1);
        QVERIFY2(m_notices.newest().contains(requests), qPrintable(m_notices.newest()));
    }

    void whatStandsWhereTheLockGoesIsToldAndLeftAlone_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("told");
        QTest::newRow("a folder") << "folder"
                                  << "is a folder";
        QTest::newRow("a link to a file") << "link"
                                          << "is a link";
        QTest::newRow("a file that cannot be read as a lock") << "garbage"
                                                              << "cannot be read as a lock";
        QTest::newRow("a lock others may change") << "open lock"
                                                  << "can be changed by other users";
    }
    void whatStandsWhereTheLockGoesIsToldAndLeftAlone() {
        QFETCH(QString, what);
        QFETCH(QString, told);
        QTemporaryDir root;
        const QString folder = root.path() + QStringLiteral("/user");
        const QString lock = folder + kLockFileName;
        QVERIFY(QDir().mkdir(folder));
        // The file inside shows that the folder was not emptied to make room for the lock.
        if (what == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(lock));
            QVERIFY(writeFile(lock + QStringLiteral("/inside.txt"), "kept"));
        } else if (what == QLatin1String("link")) {
            QVERIFY(writeFile(root.path() + QStringLiteral("/target.txt"), "kept"));
            QVERIFY(QFile::link(root.path() + QStringLiteral("/target.txt"), lock));
        } else {
            // Both remaining rows hold the same bytes and differ only in mode, yet expect
            // different reasons, so the open one must be told for its permissions. The unreadable
            // row relies on a usual file mask that keeps others from writing.
            QVERIFY(writeFile(lock, "not a lock\n"));
            if (what == QLatin1String("open lock"))
                QVERIFY(setMode(lock, 0666));
        }
        const QMap<QString, QByteArray> before = contentsUnder(root.path());

        {
            ProgramInstanceGuard guard(folder, m_notices);
            QCOMPARE(guard.claim(), Claim::Refused);
        }

        QCOMPARE(contentsUnder(root.path()), before);
        QCOMPARE(m_notices.lines().size(), 1);
        const QString line = m_notices.newest();
        // The line has to say what to do as well as what is wrong, with the full path of the entry
        // to remove.
        QVERIFY2(line.contains(told) && line.contains(QStringLiteral("remove ") + lock), qPrintable(line));
    }

    void onlyTheRequestsTheProgramNamedAreRemovedAtStartAndAtTheEnd() {
        QTemporaryDir root;
        const QString folder = root.path() + QStringLiteral("/user");
        const QString requests = ProgramInstanceGuard::requestFolderFor(folder);
        QVERIFY(QDir().mkpath(requests));
        const QString outside = root.path() + QStringLiteral("/outside.txt");
        QVERIFY(writeFile(outside, "come to the front\n"));
        // Both endings the program uses, a finished request and an unfinished one, under names of
        // its own form; these are the files that must go.
        const QStringList leftByACrashedRun{
            QStringLiteral("9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d.request"),
            QStringLiteral("1a2b3c4d-5e6f-4a1b-9c2d-3e4f5a6b7c8d.unfinished")};
        for (const QString& name : leftByACrashedRun)
            QVERIFY(writeFile(requests + QLatin1Char('/') + name, "come to the front\n"));
        // These must stay: a foreign file, a request ending on a name of the wrong form, a folder
        // with its file, and a well-formed name that is really a link.
        const QStringList others{QStringLiteral("notes.txt"), QStringLiteral("x.request"),
                                 QStringLiteral("sub"), QStringLiteral("sub/first.txt"),
                                 QStringLiteral("0b1c2d3e-4f5a-4b6c-8d7e-9f0a1b2c3d4e.request")};
        QVERIFY(writeFile(requests + QStringLiteral("/notes.txt"), "mine"));
        QVERIFY(writeFile(requests + QStringLiteral("/x.request"), "come to the front\n"));
        QVERIFY(QDir().mkdir(requests + QStringLiteral("/sub")));
        QVERIFY(writeFile(requests + QStringLiteral("/sub/first.txt"), "mine"));
        // A link named as a request is no request the program wrote.
        QVERIFY(QFile::link(outside, requests + QLatin1Char('/') + others.last()));
        // contentsUnder() gives its names sorted, so the expected list is sorted to match.
        QStringList stay = others;
        stay.sort();

        {
            ProgramInstanceGuard first(folder, m_notices);
            QCOMPARE(first.claim(), Claim::Taken);
            // Checked straight after the claim, before any event is handled, so the clearing has
            // to happen within claim() itself.
            QCOMPARE(QStringList(contentsUnder(requests).keys()), stay);
            QSignalSpy asked(&first, &ProgramInstanceGuard::comeToTheFrontRequested);
            ProgramInstanceGuard later(folder, m_notices);
            QCOMPARE(later.claim(), Claim::HeldElsewhereAndAsked);
            QVERIFY(asked.wait(5000));
            // The link leads to the text of a valid request, so following it would raise a second
            // signal.
            QCOMPARE(asked.count(), 1);
        }

        // The later start's request is gone too, while the foreign entries keep the request folder
        // itself in place.
        QCOMPARE(QStringList(contentsUnder(requests).keys()), stay);
        QCOMPARE(contentsUnder(root.path()).value(QStringLiteral("outside.txt")), "come to the front\n");
        QVERIFY(m_notices.lines().isEmpty());
    }

    void aRequestTooLargeToBeOneIsRemovedUnread() {
        QTemporaryDir folder;
        ProgramInstanceGuard first(folder.path(), m_notices);
        QCOMPARE(first.claim(), Claim::Taken);
        QSignalSpy asked(&first, &ProgramInstanceGuard::comeToTheFrontRequested);
        // Made after the claim, so it is met as a new request and not cleared with the old ones.
        const QString large = ProgramInstanceGuard::requestFolderFor(folder.path()) +
                              QStringLiteral("/7e6d5c4b-3a2f-4e1d-8c0b-9a8f7e6d5c4b.request");
        constexpr qint64 kLargeBytes = qint64(512) * 1024 * 1024;
        const long peakBefore = peakMemoryKilobytes();
        {
            // Sparse: as large as the one a tester left, without the disk to hold it.
            QFile file(large);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // It begins with the text of a real request, so a reader that looked only at the start
            // would accept it. The size has to be what rules it out.
            QVERIFY(file.write("come to the front\n") > 0);
            QVERIFY(file.resize(kLargeBytes));
        }

        ProgramInstanceGuard later(folder.path(), m_notices);
        QCOMPARE(later.claim(), Claim::HeldElsewhereAndAsked);
        QVERIFY(asked.wait(5000));
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(large), 5000);

        // Two requests were left and one signal came, the one for the later start.
        QCOMPARE(asked.count(), 1);
        const long grownKilobytes = peakMemoryKilobytes() - peakBefore;
        // Reading the file whole would add about 524288 kB. The bound of 65536 kB is an eighth of
        // that, which leaves room for ordinary growth without hiding such a read.
        QVERIFY2(grownKilobytes < 64L * 1024,
                 qPrintable(QStringLiteral("grew by %1 kB").arg(grownKilobytes)));
    }

    void theRequestFolderIsOpenToItsUserAloneWhateverTheMask() {
        QTemporaryDir folder;
        // With no mask the modes below are exactly those the guard asks for, not ones narrowed by
        // the user's settings.
        const mode_t mask = ::umask(0);
        ProgramInstanceGuard first(folder.path(), m_notices);
        // The answer is kept and compared only once the mask is back, because a failing QCOMPARE
        // leaves the slot at once and later tests would run with the mask cleared.
        const Claim claimed = first.claim();
        ::umask(mask);
        QCOMPARE(claimed, Claim::Taken);
        QCOMPARE(modeOf(ProgramInstanceGuard::requestFolderFor(folder.path())), mode_t(0700));
        QCOMPARE(modeOf(folder.path() + kLockFileName), mode_t(0600));
        // What the first run made must also pass the checks of the next start, or that start would
        // be refused without being able to ask.
        ProgramInstanceGuard later(folder.path(), m_notices);
        QCOMPARE(later.claim(), Claim::HeldElsewhereAndAsked);
    }
};

// Makes a QCoreApplication, which gives the guards an event loop without needing a display.
QTEST_GUILESS_MAIN(ProgramInstanceGuardTest)
#include "ProgramInstanceGuardTest.moc"
