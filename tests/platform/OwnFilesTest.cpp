/*
 * Runs the operations and checks of OwnFiles against real entries in temporary folders: files
 * below, at and above a size limit, links, pipes and folders. A slot ending in _data lists rows,
 * and the slot of the same name without that ending runs once for each of them, builds the entry
 * with makeEntry() or chmod() and compares the answer, and often the state left on disk, with the
 * row. Each run works in its own temporary folder, so no row depends on another. The file mask
 * belongs to the whole process, so the one test that clears it restores it before its first check.
 */
#include "platform/OwnFiles.h"

#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

using platform::OwnFiles;

namespace {

// makeEntry() sizes its files from this, 16 bytes for the row that is read and 17 for the one that
// is not, so the rows stay on either side of the limit if it changes. It must not fall below 5,
// the length of "short".
constexpr qint64 kLimit = 16;

// True only if the whole of `bytes` was accepted. The file closes on return, so the caller finds
// the contents on disk.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// lstat() describes a link itself, not its target. The mask drops the file type and keeps the
// permission, set-id and sticky bits. A failed call gives 0, which never equals the 0700 expected
// below, so a missing folder fails the comparison.
mode_t modeOf(const QString& path) {
    struct stat entry {};
    return ::lstat(QFile::encodeName(path).constData(), &entry) == 0 ? (entry.st_mode & 07777) : 0;
}

// Puts at `path` the kind of entry the row names; a link points at a small plain file beside it.
bool makeEntry(const QString& kind, const QString& path) {
    if (kind == QLatin1String("small file"))
        return writeFile(path, "short");
    if (kind == QLatin1String("file at the limit"))
        return writeFile(path, QByteArray(kLimit, 'x'));
    if (kind == QLatin1String("file over the limit"))
        return writeFile(path, QByteArray(kLimit + 1, 'x'));
    // The target is a readable file within the limit, so a refusal can only come from the entry
    // being a link.
    if (kind == QLatin1String("link to a small file"))
        return writeFile(path + QStringLiteral(".target"), "short") &&
               QFile::link(path + QStringLiteral(".target"), path);
    if (kind == QLatin1String("pipe"))
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (kind == QLatin1String("folder"))
        return QDir().mkdir(path);
    // A kind misspelt in a row fails the QVERIFY around makeEntry() instead of passing as an entry
    // rightly refused.
    return false;
}

} // namespace

class OwnFilesTest : public QObject {
    Q_OBJECT

private slots:
    void onlyAPlainFileWithinTheLimitIsRead_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("read");
        QTest::newRow("a small file") << "small file" << true;
        QTest::newRow("a file at the limit") << "file at the limit" << true;
        QTest::newRow("a file over the limit") << "file over the limit" << false;
        QTest::newRow("a link to a small file") << "link to a small file" << false;
        // Opening a pipe to read would wait for a writer that never comes.
        QTest::newRow("a pipe") << "pipe" << false;
        QTest::newRow("a folder") << "folder" << false;
    }
    void onlyAPlainFileWithinTheLimitIsRead() {
        QFETCH(QString, kind);
        QFETCH(bool, read);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("entry"));
        QVERIFY(makeEntry(kind, path));

        const std::optional<QByteArray> bytes = OwnFiles::readSmallPlainFile(path, kLimit);

        // QCOMPARE leaves the slot when it fails, so `bytes` is dereferenced below only when it
        // holds a value.
        QCOMPARE(bytes.has_value(), read);
        if (read) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(*bytes, file.readAll());
        }
    }

    void onlyAPlainFileIsRemovedAndALinkNeverLeadsToItsTarget_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("removed");
        QTest::newRow("a plain file") << "small file" << true;
        QTest::newRow("a link to a file") << "link to a small file" << false;
        QTest::newRow("a pipe") << "pipe" << false;
        QTest::newRow("a folder") << "folder" << false;
    }
    void onlyAPlainFileIsRemovedAndALinkNeverLeadsToItsTarget() {
        QFETCH(QString, kind);
        QFETCH(bool, removed);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("entry"));
        QVERIFY(makeEntry(kind, path));
        // QDir::System makes the pipe appear in the listing; without it the pipe row would compare
        // two empty lists and prove nothing. For a link the list holds both "entry" and
        // "entry.target", so losing either one fails the test.
        const QStringList before =
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);

        QCOMPARE(OwnFiles::removePlainFile(path), removed);

        QStringList expected = before;
        if (removed)
            expected.removeAll(QStringLiteral("entry"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 expected);
    }

    void aNewFileIsNeverWrittenThroughWhatIsAlreadyThere_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a plain file") << "small file";
        QTest::newRow("a link to a file") << "link to a small file";
    }
    void aNewFileIsNeverWrittenThroughWhatIsAlreadyThere() {
        QFETCH(QString, kind);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("entry"));
        QVERIFY(makeEntry(kind, path));

        QVERIFY(!OwnFiles::writeNewPlainFile(path, "written"));

        // Opening the path follows a link, so the link row reads the target's bytes. "short" in
        // both rows shows that neither an existing file nor a link's target was overwritten.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("short"));
    }

    void thePerUserFoldersThePlatformMakesAreOpenToTheUserAloneWhateverTheMask() {
        QTemporaryDir root;
        // None of the three levels under `root` exists yet, so each has to be made by the Platform
        // and its mode can be checked.
        const QString data = root.filePath(QStringLiteral("share/Morselight/Morselight"));
        platform::Platform::Options options;
        options.dataFolder = data;
        options.settingsFile = root.filePath(QStringLiteral("settings.ini"));
        options.contentFolder = root.path();
        options.displays = QList<QSize>{QSize(1920, 1080)};
        // With the mask at 0 nothing trims the mode a folder is created with, so 0700 below can
        // only come from the code that makes it. The mask is restored before the comparisons,
        // since a failing one leaves the slot at once.
        const mode_t mask = ::umask(0);
        { const platform::Platform platform(options); }
        ::umask(mask);

        for (const QString& made : {QStringLiteral("share"), QStringLiteral("share/Morselight"),
                                    QStringLiteral("share/Morselight/Morselight")})
            QCOMPARE(modeOf(root.filePath(made)), mode_t(0700));
        QVERIFY(OwnFiles::ofThisUser().whyNotAPrivateFolder(data).isEmpty());
    }

    void aFolderIsTrustedOnlyWhenItIsTheUsersOwnAndClosedToOthers_data() {
        // An empty `why` means the folder is accepted. Others may read it, as 0755 shows; the
        // write bit of the group (0770) or of everyone (0777) is what gets it refused.
        QTest::addColumn<mode_t>("mode");
        QTest::addColumn<bool>("ofAnotherUser");
        QTest::addColumn<QString>("why");
        QTest::newRow("the user's, closed") << mode_t(0700) << false << QString();
        QTest::newRow("the user's, readable by others") << mode_t(0755) << false << QString();
        QTest::newRow("the user's, its group may write")
            << mode_t(0770) << false << QStringLiteral("can be changed by other users");
        QTest::newRow("the user's, anyone may write")
            << mode_t(0777) << false << QStringLiteral("can be changed by other users");
        QTest::newRow("another user's, closed")
            << mode_t(0700) << true << QStringLiteral("belongs to another user");
    }
    void aFolderIsTrustedOnlyWhenItIsTheUsersOwnAndClosedToOthers() {
        QFETCH(mode_t, mode);
        QFETCH(bool, ofAnotherUser);
        QFETCH(QString, why);
        QTemporaryDir folder;
        QCOMPARE(::chmod(QFile::encodeName(folder.path()).constData(), mode), 0);
        // Giving a folder to another user needs special rights, so the expected user is shifted
        // instead: seen from the next user id, the folder just made belongs to someone else.
        const OwnFiles owner = ofAnotherUser ? OwnFiles(::geteuid() + 1) : OwnFiles::ofThisUser();

        QCOMPARE(owner.whyNotAPrivateFolder(folder.path()), why);
    }
};

QTEST_GUILESS_MAIN(OwnFilesTest)
#include "OwnFilesTest.moc"
