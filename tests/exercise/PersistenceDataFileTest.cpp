/*
 * Exercises saving, loading and cleaning up the player's data file in temporary folders, then
 * checks the bytes on disk, the warnings and the text of the diagnostic panel. A test that touches
 * the file first builds an IsolatedPlatform or boots a ProgramFixture, because the static
 * PersistentDataManager calls are given no folder of their own. It then plants bytes or saves a
 * record, calls the manager, and reads the folder back directly instead of trusting the return
 * value alone. Where a failure is needed, the test and the platform share one FailingFileSystem,
 * so the failure can be switched on midway. Expected warnings are registered before the call that
 * emits them.
 */
#include "ProgramFixture.h"
#include "RecordSamples.h"
#include "TestFiles.h"
#include "exercise/DataFileWriter.h"
#include "exercise/PersistentDataManager.h"
#include "exercise/PlayerDataFile.h"
#include "platform/LocalFileSystem.h"
#include "platform/Platform.h"
#include "platform/Stage.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <memory>
#include <semaphore>
#include <unistd.h>

// Lets a PlayerData travel through the QVariant-like storage behind QTest::addColumn and QFETCH.
// It specialises a Qt template, so it has to stay at global scope, outside the unnamed namespace
// below.
Q_DECLARE_METATYPE(PlayerData)

namespace {

// Spelled out here instead of being taken from dataFilePath(), so that a change of the name on
// disk makes the comparisons fail.
const QString kDataFileName = QStringLiteral("MCPlayerData.dat");
// A wildcard for QDir name filters, not a regular expression; keptAsideWarning() writes the same
// name in regular expression form, so the two have to change together.
const QString kKeptAsidePattern = QStringLiteral("MCPlayerData.dat.damaged-*");

// The machine's files, with the failures a folder's permissions give an ordinary user made to
// happen on demand, for a process running as root as well.
class FailingFileSystem : public platform::LocalFileSystem {
public:
    // The switches start off, so a test can prepare its files normally and then turn one on
    // through the pointer it shares with the platform. They are plain members without a lock;
    // change them while no queued save is running.
    bool refuseOpening = false;   // as an unreadable file
    bool refuseMoving = false;    // as a folder whose entries cannot change
    bool refuseReplacing = false; // as a read-only folder
    QString refuseRemoving;       // the one file that cannot be removed

    Contents readAll(const QString& path) const override {
        // An empty optional with a reason is how a failed read differs from an empty file, which
        // would carry an empty byte array.
        if (refuseOpening)
            return {std::nullopt, QStringLiteral("cannot be opened: Permission denied")};
        return LocalFileSystem::readAll(path);
    }
    QString rename(const QString& from, const QString& to) override {
        if (refuseMoving)
            return QStringLiteral("Permission denied");
        return LocalFileSystem::rename(from, to);
    }
    QString remove(const QString& path) override {
        // The check for an empty name is needed because endsWith() is true for an empty suffix:
        // without it, a switch left unset would refuse each removal. Matching the end lets a test
        // give a bare file name while the path arrives in full.
        if (!refuseRemoving.isEmpty() && path.endsWith(refuseRemoving))
            return QStringLiteral("Operation not permitted");
        return LocalFileSystem::remove(path);
    }
    QString replaceWhole(const QString& path, const QByteArray& bytes) override {
        // Returns before the base class is reached, so nothing has been written when the refusal
        // is reported and the old file keeps its bytes.
        if (refuseReplacing)
            return QStringLiteral("cannot create a replacement for %1 (Permission denied)").arg(path);
        return LocalFileSystem::replaceWhole(path, bytes);
    }
};

// A platform of its own, with an empty per-user folder and settings file, for the tests that
// need the data file but not the whole program.
class IsolatedPlatform {
public:
    // A test that wants failures passes its own file system and keeps a second pointer to it.
    explicit IsolatedPlatform(std::shared_ptr<platform::FileSystem> files = nullptr) {
        platform::Platform::Options options;
        options.files = std::move(files);
        options.contentFolder = QStringLiteral(MORSELIGHT_CONTENT_DIR);
        options.dataFolder = m_root.path() + QStringLiteral("/user");
        // Calling settingsFile() before m_platform exists works because it reads m_root alone;
        // dataFolder() would dereference a null pointer here.
        options.settingsFile = settingsFile();
        options.displays = QList<QSize>{QSize(1920, 1080)};
        options.quit = [] {};
        m_platform = std::make_unique<platform::Platform>(options);
    }

    QString root() const { return m_root.path(); }
    QString dataFolder() const { return m_platform->dataFolder(); }
    QString settingsFile() const { return m_root.path() + QStringLiteral("/settings.ini"); }

private:
    // The order of these two matters. The folder is made before the constructor body uses its
    // path, and since members are destroyed in reverse, the platform goes first and the folder is
    // deleted after it.
    QTemporaryDir m_root;
    std::unique_ptr<platform::Platform> m_platform;
};

using TestFiles::readFile;
using TestFiles::writeFile;

// Hidden entries and folders are listed too, so a temporary file with a leading dot would make an
// exact comparison fail. The result is sorted by name. A link whose target exists is listed like
// the file it points to.
QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

QStringList keptAsideFiles(const QString& folder) {
    return QDir(folder).entryList({kKeptAsidePattern}, QDir::Files, QDir::Name);
}

// The warning that names the kept file and the reason the decoder gave.
QRegularExpression keptAsideWarning(const QString& folder, const QString& reason) {
    // The reason and the folder are escaped because they may hold brackets, dots or other
    // characters with a meaning in a pattern. The digits match a stamp such as 20261201-101010.
    // Nothing anchors the end, so a name that continues after the stamp matches as well.
    return QRegularExpression(QStringLiteral("is damaged \\(") + QRegularExpression::escape(reason) +
                              QStringLiteral("\\); kept it as ") + QRegularExpression::escape(folder) +
                              QStringLiteral("/MCPlayerData\\.dat\\.damaged-\\d{8}-\\d{6}"));
}

// Runs the decoder on the same bytes the manager will meet, so the tests can expect its exact
// wording without copying it. The decoded record is dropped; the text stays empty if the decoder
// reports nothing.
QString decodeFailureReason(const QByteArray& bytes) {
    QString reason;
    PlayerDataFile::decode(bytes, &reason);
    return reason;
}

// Absent and empty texts must come back as they went in; the file tells them apart.
PlayerData absentAndEmptyTexts() {
    // Starts from a filled record so that the fields not named below still carry values. Fields
    // set to nullopt sit beside fields holding an empty text, and since an optional with an empty
    // text is not equal to nullopt, a file format that merged the two would fail the comparison.
    PlayerData data = RecordSamples::varied();
    data.savedValue = std::nullopt;
    data.ConversationModeType = QString(QLatin1String(""));
    data.instructionalSection = std::nullopt;
    data.ProSignsChecked = QString(QLatin1String(""));
    data.DifficultCharList = std::nullopt;
    data.gameMode = GameModes::PRACTICE_XMIT;
    data.trainingMode = TrainingModes::INSTRUCTIONAL;
    data.BackgroundEnvironment = Background::LCS_FREEDOM;
    return data;
}

// Writes the length in groups of seven bits, lowest group first, with the top bit set while more
// follow. A length of 200 gives 0xC8 (72 with the top bit) and then 0x01; a length of 66 fits in
// the single byte 0x42.
void writeLengthPrefixedString(QDataStream& out, const QByteArray& utf8) {
    quint32 length = static_cast<quint32>(utf8.size());
    // The body runs at least once, so an empty text still gets its length byte of 0.
    do {
        quint8 chunk = length & 0x7F;
        length >>= 7;
        if (length)
            chunk |= 0x80;
        out << chunk;
    } while (length);
    // Raw writing is needed because streaming a QByteArray with << would put Qt's own four-byte
    // length in front of the text.
    out.writeRawData(utf8.constData(), static_cast<int>(utf8.size()));
}

// A well-formed MS-NRBF stream of another program's settings class, as a data file copied in
// from elsewhere would be.
QByteArray foreignNrbfFile() {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // QDataStream is big-endian unless told otherwise, while this format stores its integers low
    // byte first: qint32(1) has to come out as 01 00 00 00.
    out.setByteOrder(QDataStream::LittleEndian);
    // The stream header names object 1 as the root, and the class record below carries that same
    // id. In the same way the library record's id 2 is repeated after the member types. The ids
    // have to agree, or the stream would be malformed and no longer test a valid file of a foreign
    // class.
    out << quint8(0x00) << qint32(1) << qint32(-1) << qint32(1) << qint32(0);
    out << quint8(0x0C) << qint32(2);
    writeLengthPrefixedString(out, "Harbour.Log, Version=2.1.0.0, Culture=neutral, PublicKeyToken=null");
    out << quint8(0x05) << qint32(1);
    writeLengthPrefixedString(out, "Harbour.Log.Settings");
    out << qint32(1);
    writeLengthPrefixedString(out, "volume");
    // The single member is declared as a primitive of type Int32, belongs to library 2 and has the
    // value 7. The byte 0x0B after it ends the message.
    out << quint8(0x00) << quint8(0x08) << qint32(2) << qint32(7);
    out << quint8(0x0B);
    return bytes;
}

QByteArray seededRandomBytes(qsizetype count) {
    // The fixed seed yields the same bytes on each run, so a failure can be repeated and the
    // decoder's reason stays the same between runs.
    QRandomGenerator generator(0x4D4C);
    // The array starts with undefined contents; the loop has to fill it to the end before it is
    // returned. bounded(256) gives 0 to 255, so each byte value can occur.
    QByteArray bytes(count, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = static_cast<char>(generator.bounded(256));
    return bytes;
}

// Searches by object name through the whole interface layer and finds hidden widgets as well.
// Returns null if there is none. Look the panel up again after a restart instead of keeping the
// pointer.
QWidget* diagnosticPanel(ProgramFixture& fixture) {
    return fixture.program().stage().interfaceLayer()->findChild<QWidget*>(QStringLiteral("PlayerDataPrefs"));
}

QString panelLabelText(ProgramFixture& fixture) {
    QWidget* panel = diagnosticPanel(fixture);
    auto* label = panel ? panel->findChild<QLabel*>(QStringLiteral("value2")) : nullptr;
    return label ? label->text() : QStringLiteral("<no value2 label>");
}

// Types into the panel's field and presses its button as a user would. The result tells that both
// controls were found and the click was sent, not that a record was written, so callers load the
// record afterwards. The text has to be set before the click, which runs directly connected
// handlers before it returns.
bool storeThroughPanel(ProgramFixture& fixture, const QString& text) {
    QWidget* panel = diagnosticPanel(fixture);
    if (!panel)
        return false;
    auto* input = panel->findChild<QLineEdit*>(QStringLiteral("userInput"));
    auto* store = panel->findChild<QPushButton*>(QStringLiteral("storeButton"));
    if (!input || !store)
        return false;
    input->setText(text);
    store->click();
    return true;
}

// Records made here differ in savedValue alone, which lets a test tell from one text which of
// several saves reached the end.
PlayerData recordSaying(const QString& value) {
    PlayerData record = RecordSamples::varied();
    record.savedValue = value;
    return record;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name. QVERIFY and QCOMPARE leave the slot at the first failure, so the
// platform, fixture and other locals are cleaned up by their destructors. QTest::ignoreMessage
// also demands: a registered warning that does not arrive fails the test, and each registration
// covers one message.
class PersistenceDataFileTest : public QObject {
    Q_OBJECT

private slots:
    void aSavedRecordLoadsBackFieldForField_data() {
        QTest::addColumn<PlayerData>("record");
        QTest::newRow("every field set") << RecordSamples::varied();
        QTest::newRow("absent and empty texts") << absentAndEmptyTexts();
        // A default record covers the values a student has before anything was chosen.
        QTest::newRow("a new record") << PlayerData{};
    }
    void aSavedRecordLoadsBackFieldForField() {
        QFETCH(PlayerData, record);
        IsolatedPlatform platform;
        QVERIFY(PersistentDataManager::SaveGame(record));
        // Ties the manager's path to the platform built above; without this check the round trip
        // could pass in some other folder.
        QCOMPARE(PersistentDataManager::dataFilePath(),
                 platform.dataFolder() + QLatin1Char('/') + kDataFileName);
        const std::optional<PlayerData> loaded = PersistentDataManager::LoadGame();
        QVERIFY(loaded.has_value());
        QVERIFY(*loaded == record);
    }

    void withoutADataFileThereIsNoRecordAndNothingIsWritten() {
        IsolatedPlatform platform;
        QVERIFY(!PersistentDataManager::LoadGame().has_value());
        // Looking for a record must not create one: an empty file left by the load would count as
        // damaged the next time.
        QCOMPARE(entriesOf(platform.dataFolder()), QStringList());
    }

    void aDamagedFileLoadsAsNoRecordAndIsKeptAsideForTheNextSave_data() {
        QTest::addColumn<QByteArray>("damaged");
        const QByteArray valid = PlayerDataFile::encode(RecordSamples::varied());
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("random bytes") << seededRandomBytes(700);
        // The rows cover different ways to be unreadable: no bytes, no recognisable structure, a
        // record cut 9 bytes short, a complete record with extra bytes after it, and a well-formed
        // stream of the wrong class. The row with junk needs a decoder that checks it has reached
        // the end of the input.
        QTest::newRow("truncated record") << valid.left(valid.size() - 9);
        QTest::newRow("record with trailing junk") << valid + QByteArrayLiteral("\r\njunk");
        QTest::newRow("another program's NRBF file") << foreignNrbfFile();
    }
    void aDamagedFileLoadsAsNoRecordAndIsKeptAsideForTheNextSave() {
        QFETCH(QByteArray, damaged);
        IsolatedPlatform platform;
        QVERIFY(writeFile(PersistentDataManager::dataFilePath(), damaged));
        const QString reason = decodeFailureReason(damaged);
        // Confirms that the decoder really rejects this row; with an empty reason the warning
        // expected below would say nothing.
        QVERIFY(!reason.isEmpty());

        QTest::ignoreMessage(QtWarningMsg, keptAsideWarning(platform.dataFolder(), reason));
        QVERIFY(!PersistentDataManager::LoadGame().has_value());

        const QStringList kept = keptAsideFiles(platform.dataFolder());
        QCOMPARE(kept.size(), 1);
        const QString keptPath = platform.dataFolder() + QLatin1Char('/') + kept.first();
        QCOMPARE(readFile(keptPath), damaged);
        // The original name has to be free again, otherwise the next save would find the damaged
        // file still there.
        QVERIFY(!QFile::exists(PersistentDataManager::dataFilePath()));

        const PlayerData fresh = absentAndEmptyTexts();
        QVERIFY(PersistentDataManager::SaveGame(fresh));
        const std::optional<PlayerData> loaded = PersistentDataManager::LoadGame();
        QVERIFY(loaded.has_value());
        QVERIFY(*loaded == fresh);
        // Read a second time because the save in between must not have touched the copy.
        QCOMPARE(readFile(keptPath), damaged);
    }

    void eachDamagedFileIsKeptUnderItsOwnName() {
        IsolatedPlatform platform;
        const QByteArray first = QByteArrayLiteral("first damaged file");
        // The first 40 bytes of a valid record, so the second file is damaged in another way and
        // can be told from the first by its contents.
        const QByteArray second = PlayerDataFile::encode(RecordSamples::varied()).left(40);
        for (const QByteArray& damaged : {first, second}) {
            QVERIFY(writeFile(PersistentDataManager::dataFilePath(), damaged));
            QTest::ignoreMessage(QtWarningMsg,
                                 keptAsideWarning(platform.dataFolder(), decodeFailureReason(damaged)));
            QVERIFY(!PersistentDataManager::LoadGame().has_value());
        }
        const QStringList kept = keptAsideFiles(platform.dataFolder());
        // The two loads follow each other so closely that both names may carry the same stamp. Two
        // entries here mean the second move did not take the name of the first.
        QCOMPARE(kept.size(), 2);
        QList<QByteArray> contents;
        for (const QString& name : kept)
            contents.append(readFile(platform.dataFolder() + QLatin1Char('/') + name));
        // Compared without regard to order, as the sorted names need not follow the order of the
        // loads.
        QVERIFY(contents.contains(first));
        QVERIFY(contents.contains(second));
    }

    void aDataFileThatCannotBeOpenedIsKeptAsideToo() {
        const auto files = std::make_shared<FailingFileSystem>();
        IsolatedPlatform platform(files);
        // The bytes are a valid record, which leaves the refused opening as the one reason to set
        // the file aside. Comparing them at the end shows that the move kept a file whose contents
        // could not be read.
        const QByteArray valid = PlayerDataFile::encode(RecordSamples::varied());
        QVERIFY(writeFile(PersistentDataManager::dataFilePath(), valid));
        files->refuseOpening = true;

        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral(
                                 "is damaged \\(cannot be opened: .+\\); kept it as .+damaged-")));
        QVERIFY(!PersistentDataManager::LoadGame().has_value());

        const QStringList kept = keptAsideFiles(platform.dataFolder());
        QCOMPARE(kept.size(), 1);
        QCOMPARE(readFile(platform.dataFolder() + QLatin1Char('/') + kept.first()), valid);
    }

    // Only moving fails, so a save that went ahead would overwrite the damaged file.
    void aDamagedFileThatCannotBeMovedIsNeverSavedOver() {
        const auto files = std::make_shared<FailingFileSystem>();
        IsolatedPlatform platform(files);
        const QByteArray damaged = QByteArrayLiteral("not a record");
        QVERIFY(writeFile(PersistentDataManager::dataFilePath(), damaged));
        files->refuseMoving = true;

        const QRegularExpression stuck(QStringLiteral("could not move it to .+, so it stays in place"));
        QTest::ignoreMessage(QtWarningMsg, stuck);
        QVERIFY(!PersistentDataManager::LoadGame().has_value());
        // The warning is registered again because the save makes its own attempt to move the file
        // and reports it anew, followed by the message that nothing was saved.
        QTest::ignoreMessage(QtWarningMsg, stuck);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^The settings were not saved: ")));
        QVERIFY(!PersistentDataManager::SaveGame(RecordSamples::varied()));
        QCOMPARE(readFile(PersistentDataManager::dataFilePath()), damaged);

        // With moving possible again, the save alone sets the damaged file aside and then writes
        // the record. No load is needed in between, so a failed move does not block saving for
        // good.
        files->refuseMoving = false;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("; kept it as .+damaged-")));
        QVERIFY(PersistentDataManager::SaveGame(RecordSamples::varied()));
        const QStringList kept = keptAsideFiles(platform.dataFolder());
        QCOMPARE(kept.size(), 1);
        QCOMPARE(readFile(platform.dataFolder() + QLatin1Char('/') + kept.first()), damaged);
    }

    // A file rewritten in place shows the new bytes through every link to it; a replaced one
    // leaves the old bytes to the link that still names the previous file.
    void aSaveReplacesTheWholeFileAndLeavesNoTemporaryFile() {
        IsolatedPlatform platform;
        const QString dataFile = PersistentDataManager::dataFilePath();
        QVERIFY(PersistentDataManager::SaveGame(RecordSamples::varied()));
        const QByteArray before = readFile(dataFile);
        const QString previous = platform.root() + QStringLiteral("/previous-record");
        // A hard link needs both names on one file system, which holds as both lie under the same
        // temporary root. It is placed outside the data folder so that the listing below still
        // expects one entry.
        QCOMPARE(::link(QFile::encodeName(dataFile).constData(), QFile::encodeName(previous).constData()), 0);

        const PlayerData next = absentAndEmptyTexts();
        QVERIFY(PersistentDataManager::SaveGame(next));

        QCOMPARE(readFile(previous), before);
        QCOMPARE(entriesOf(platform.dataFolder()), QStringList{kDataFileName});
        const std::optional<PlayerData> loaded = PersistentDataManager::LoadGame();
        QVERIFY(loaded.has_value());
        QVERIFY(*loaded == next);
    }

    void aSaveIntoAReadOnlyFolderFailsAndKeepsTheOldFile() {
        const auto files = std::make_shared<FailingFileSystem>();
        IsolatedPlatform platform(files);
        QVERIFY(PersistentDataManager::SaveGame(RecordSamples::varied()));
        const QByteArray before = readFile(PersistentDataManager::dataFilePath());
        // Switched on after the first save, which has to succeed so that there is an old file to
        // keep.
        files->refuseReplacing = true;

        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("^The settings were not saved: cannot create a "
                                                            "replacement for .+MCPlayerData\\.dat")));
        QVERIFY(!PersistentDataManager::SaveGame(absentAndEmptyTexts()));

        QCOMPARE(readFile(PersistentDataManager::dataFilePath()), before);
        QCOMPARE(entriesOf(platform.dataFolder()), QStringList{kDataFileName});
    }

    void aSaveIntoAMissingFolderFailsWithAWarning() {
        IsolatedPlatform platform;
        // The folder is removed after the platform was set up, so the save meets a real error from
        // the file system instead of a simulated one. The warning has to name the full path.
        QVERIFY(QDir(platform.dataFolder()).removeRecursively());
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression(QStringLiteral("^The settings were not saved: .*") +
                               QRegularExpression::escape(PersistentDataManager::dataFilePath())));
        QVERIFY(!PersistentDataManager::SaveGame(RecordSamples::varied()));
    }

    void aSaveKeepsTheAccessTheStudentGaveTheFile() {
        IsolatedPlatform platform;
        const QString path = PersistentDataManager::dataFilePath();
        QVERIFY(PersistentDataManager::SaveGame(RecordSamples::varied()));
        // Narrower than what a newly created file usually gets, so a replacement that did not take
        // over the old file's permissions would show.
        const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        QVERIFY(QFile::setPermissions(path, ownerOnly));

        QVERIFY(PersistentDataManager::SaveGame(absentAndEmptyTexts()));

        // Qt also reports what the current user may do, as separate ReadUser and WriteUser flags.
        // They are masked out because ownerOnly holds just the owner flags and the comparison is
        // exact.
        QCOMPARE(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), ownerOnly);
        QCOMPARE(entriesOf(platform.dataFolder()), QStringList{kDataFileName});
    }

    void aDataFileKeptElsewhereThroughALinkIsSavedThereAndTheLinkStays() {
        IsolatedPlatform platform;
        const QString elsewhere = platform.root() + QStringLiteral("/synced");
        QVERIFY(QDir().mkdir(elsewhere));
        const QString kept = elsewhere + QLatin1Char('/') + kDataFileName;
        // QFile::link takes the target first and the link's name second. The target does not exist
        // yet, so the save has to create the file through a dangling link instead of replacing the
        // link itself.
        QVERIFY(QFile::link(kept, PersistentDataManager::dataFilePath()));

        QVERIFY(PersistentDataManager::SaveGame(RecordSamples::varied()));

        QVERIFY(QFileInfo(PersistentDataManager::dataFilePath()).isSymLink());
        QCOMPARE(readFile(kept), PlayerDataFile::encode(RecordSamples::varied()));
        QCOMPARE(entriesOf(elsewhere), QStringList{kDataFileName});
    }

    // In a folder others can write to, a link where the data file goes could lead the save to
    // replace any file of the student's.
    void aLinkAnotherUserPutWhereTheDataFileGoesIsNeitherFollowedNorReplaced() {
        // The file system is told that the user's id is one above the real one, for example 1001
        // when the test runs as 1000. Links the test makes then count as another user's, without
        // needing a second account or root.
        IsolatedPlatform platform(
            std::make_shared<platform::LocalFileSystem>(platform::OwnFiles(::geteuid() + 1)));
        const QString students = platform.root() + QStringLiteral("/letter.txt");
        QVERIFY(writeFile(students, "dear"));
        QVERIFY(QFile::link(students, PersistentDataManager::dataFilePath()));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^The settings were not saved: cannot replace "
                                               ".+MCPlayerData\\.dat \\(it is a link another user made\\)")));
        QVERIFY(!PersistentDataManager::SaveGame(RecordSamples::varied()));

        QCOMPARE(readFile(students), QByteArray("dear"));
        // The refusal has to leave both ends alone: the letter keeps its text and the link stays
        // where it was put.
        QVERIFY(QFileInfo(PersistentDataManager::dataFilePath()).isSymLink());
        QCOMPARE(entriesOf(platform.dataFolder()), QStringList{kDataFileName});
    }

    void aFileOfTheStudentsNamedLikeACopyOfTheDataFileIsNeverRemoved_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("a backup") << QStringLiteral("MCPlayerData.dat.backup");
        // Six letters and digits are the kind of ending other programs give their own temporary
        // copies, so such a name does not prove that a save made the file.
        QTest::newRow("six letters and digits") << QStringLiteral("MCPlayerData.dat.a1B2c3");
        QTest::newRow("an older copy") << QStringLiteral("MCPlayerData.dat.before");
    }
    void aFileOfTheStudentsNamedLikeACopyOfTheDataFileIsNeverRemoved() {
        QFETCH(QString, name);
        IsolatedPlatform platform;
        const QString path = platform.dataFolder() + QLatin1Char('/') + name;
        QVERIFY(writeFile(path, "the student's copy"));

        // The return value counts the files removed; 0 together with the unchanged contents shows
        // that the file was not taken for a leftover.
        QCOMPARE(PersistentDataManager::RemoveStaleTemporaryFiles(), 0);

        QCOMPARE(readFile(path), QByteArray("the student's copy"));
    }

    void aReplacementThatCannotBeRemovedIsReportedAndTheOthersStillGo() {
        const auto files = std::make_shared<FailingFileSystem>();
        IsolatedPlatform platform(files);
        const QStringList replacements{QStringLiteral("MCPlayerData.dat.morselight-unsaved-aaaaaaaaaaaa"),
                                       QStringLiteral("MCPlayerData.dat.morselight-unsaved-bbbbbbbbbbbb"),
                                       QStringLiteral("MCPlayerData.dat.morselight-unsaved-cccccccccccc")};
        for (const QString& name : replacements)
            QVERIFY(writeFile(platform.dataFolder() + QLatin1Char('/') + name, "partial"));
        // The middle one of three is refused, so a clean-up that gave up at the first failure
        // would leave a further file behind and return less than 2.
        files->refuseRemoving = replacements.at(1);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                               "^Cannot remove the replacement of an interrupted "
                                               "save, .+bbbbbb \\(Operation not permitted\\)")));
        QCOMPARE(PersistentDataManager::RemoveStaleTemporaryFiles(), 2);
        QCOMPARE(entriesOf(platform.dataFolder()), QStringList{replacements.at(1)});
    }

    void theWriterThreadWritesTheFirstRecordAndThenOnlyTheNewestOfThoseThatWaited() {
        // The semaphores, the list and the mutex are declared outside the inner block because the
        // writer's callback uses them by reference; they have to outlive the writer, whose
        // destructor can still run the callback.
        std::binary_semaphore firstWriteMayEnd(0);
        std::binary_semaphore firstWriteBegan(0);
        QStringList written;
        std::mutex writtenMutex;
        {
            DataFileWriter writer([&](const PlayerData& record) {
                const QString value = record.savedValue.value_or(QString());
                // Holds the first write open until the test releases it. Meanwhile "second" and
                // "third" are queued, and the later one takes the place of the earlier, giving
                // "first", "third".
                if (value == QLatin1String("first")) {
                    firstWriteBegan.release();
                    firstWriteMayEnd.acquire();
                }
                const std::lock_guard lock(writtenMutex);
                written.append(value);
            });
            writer.queue(recordSaying(QStringLiteral("first")));
            // Without this wait "second" could arrive before the writer had picked up "first" and
            // replace it, and the expected list would depend on timing.
            firstWriteBegan.acquire();
            writer.queue(recordSaying(QStringLiteral("second")));
            writer.queue(recordSaying(QStringLiteral("third")));
            firstWriteMayEnd.release();
            writer.waitUntilWritten();
            // The list is read without the mutex because waitUntilWritten() has returned and
            // nothing is queued, so no callback is appending to it.
            QCOMPARE(written, (QStringList{QStringLiteral("first"), QStringLiteral("third")}));

            // Queued right before the writer goes out of scope and not waited for. The check after
            // the block passes if the destructor finishes pending work instead of dropping it.
            writer.queue(recordSaying(QStringLiteral("at the end")));
        }
        QCOMPARE(written.last(), QStringLiteral("at the end"));
    }

    void aQueuedSaveThatFailsRunsItsFailureCallAndOneThatSucceedsDoesNot() {
        const auto files = std::make_shared<FailingFileSystem>();
        IsolatedPlatform platform(files);
        // Atomic because the failure call may come from the thread that writes while the test
        // reads the count.
        std::atomic<int> failures = 0;
        const auto countFailure = [&failures] { ++failures; };
        PersistentDataManager::QueueSave(RecordSamples::varied(), countFailure);
        PersistentDataManager::WaitForQueuedSaves();
        QCOMPARE(failures.load(), 0);

        // Changed after the wait, so no queued save is reading the switch at that moment and the
        // first save cannot fail by it.
        files->refuseReplacing = true;
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^The settings were not saved")));
        PersistentDataManager::QueueSave(absentAndEmptyTexts(), countFailure);
        PersistentDataManager::WaitForQueuedSaves();
        QCOMPARE(failures.load(), 1);
    }

    void aLoadFindsTheRecordOfTheLastQueuedSave() {
        IsolatedPlatform platform;
        // No wait follows the loop on purpose: LoadGame() itself has to let queued saves finish.
        // Records in between may be skipped, but the last, numbered 19 because i starts at 0, must
        // be the one found.
        for (int i = 0; i < 20; ++i)
            PersistentDataManager::QueueSave(recordSaying(QString::number(i)));
        const std::optional<PlayerData> loaded = PersistentDataManager::LoadGame();
        QVERIFY(loaded);
        QCOMPARE(loaded->savedValue, std::optional<QString>(QStringLiteral("19")));
    }

    void storingTheMarkerPutsSetTempValueIntoTheSettingsFile() {
        IsolatedPlatform platform;
        PersistentDataManager::StoreTempValue();
        // Split into lines so that the entry has to match a complete line; a longer key or value
        // that merely contains this text would not count.
        const QStringList lines =
            QString::fromUtf8(readFile(platform.settingsFile())).split(QLatin1Char('\n'));
        QVERIFY2(lines.contains(QStringLiteral("SetTempValue=WTF")),
                 qPrintable(lines.join(QLatin1Char('|'))));
    }

    void theDiagnosticPanelIsHiddenAndSaysNoPersistentDataFoundWithoutAFile() {
        ProgramFixture fixture;
        fixture.boot();
        QWidget* panel = diagnosticPanel(fixture);
        QVERIFY(panel);
        // The panel exists and carries its text even while hidden, which is why the label can be
        // read without showing it.
        QVERIFY(panel->isHidden());
        QCOMPARE(panelLabelText(fixture), QStringLiteral("No Persistent Data Found"));
    }

    void theDiagnosticPanelStoresItsTextForTheNextRun() {
        ProgramFixture fixture;
        fixture.boot();
        const QString text = QStringLiteral("checked on the bridge");
        QVERIFY(storeThroughPanel(fixture, text));

        // With no earlier record, the panel is expected to save a default record with just the
        // text filled in. Comparing the whole record catches a field changed by accident.
        PlayerData expected;
        expected.savedValue = text;
        const std::optional<PlayerData> stored = PersistentDataManager::LoadGame();
        QVERIFY(stored.has_value());
        QVERIFY(*stored == expected);
        QVERIFY(
            QString::fromUtf8(readFile(fixture.settingsFile())).contains(QStringLiteral("SetTempValue=WTF")));

        // Booting again makes the panel read its text from the file, so the check does not rest on
        // what the old widgets still held.
        fixture.restart();
        QCOMPARE(panelLabelText(fixture), text);
    }

    void theDiagnosticPanelChangesOnlyTheFreeTextOfAStoredRecord() {
        ProgramFixture fixture;
        fixture.boot();
        const PlayerData original = RecordSamples::varied();
        QVERIFY(PersistentDataManager::SaveGame(original));
        // The record was saved behind the running program's back, so a restart is needed before
        // the panel shows it.
        fixture.restart();
        QCOMPARE(panelLabelText(fixture), *original.savedValue);

        QVERIFY(storeThroughPanel(fixture, QStringLiteral("second note")));
        PlayerData expected = original;
        expected.savedValue = QStringLiteral("second note");
        const std::optional<PlayerData> stored = PersistentDataManager::LoadGame();
        QVERIFY(stored.has_value());
        QVERIFY(*stored == expected);
    }

    void atStartTheReplacementsOfInterruptedSavesAreRemovedAndNothingElse() {
        ProgramFixture fixture;
        fixture.boot();
        const QString folder = fixture.program().platform().dataFolder();
        PlayerData stored = RecordSamples::storedDefaults();
        // Read back at the end to show that the clean-up left the real data file alone.
        stored.WPM = 17;
        QVERIFY(PersistentDataManager::SaveGame(stored));
        QStringList leftByInterruptedSaves{
            QStringLiteral("MCPlayerData.dat.morselight-unsaved-a1b2c3d4e5f6"),
            QStringLiteral("MCPlayerData.dat.morselight-unsaved-zzzzzzzzzzzz")};
        // Named the way a save names the replacement it writes beside the file.
        for (int left = 0; left < 3; ++left) {
            // Taking names from the function that makes them ties this test to the real naming: if
            // the scheme changed and the clean-up did not follow, these files would be left over.
            const QString replacement =
                platform::FileSystem::replacementPathFor(PersistentDataManager::dataFilePath());
            QVERIFY(writeFile(replacement, QByteArray(qsizetype(200) * 1024, 'r')));
            leftByInterruptedSaves.append(QFileInfo(replacement).fileName());
        }
        // Names a person or another program gives a copy of the file, the six letters that
        // other programs' replacements end in among them.
        const QStringList others{QStringLiteral("MCPlayerData.dat.damaged-20261201-101010"),
                                 QStringLiteral("MCPlayerData.dat.backup"),
                                 QStringLiteral("MCPlayerData.dat.a1B2c3"),
                                 QStringLiteral("MCPlayerData.dat.ZZZZZZ"),
                                 QStringLiteral("MCPlayerData.dat.abcde"),
                                 QStringLiteral("MCPlayerData.dat.abcdefg"),
                                 QStringLiteral("MCPlayerData.dat.ab-def"),
                                 QStringLiteral("MCPlayerData.dat.bak"),
                                 QStringLiteral("MCPlayerData.dat.morselight-unsaved-short"),
                                 QStringLiteral("MCPlayerData.dat.morselight-unsaved-A1B2C3D4E5F6"),
                                 QStringLiteral("MCPlayerData.dat.morselight-unsaved-a1b2c3d4e5f6g"),
                                 QStringLiteral("OtherData.dat.morselight-unsaved-a1b2c3d4e5f6"),
                                 QStringLiteral("notes.txt")};
        // The leftovers with fixed names and the files to be kept begin with the same partial
        // record, so the contents cannot decide which go; the name must. Adding the name to the
        // bytes makes each file distinct, which would reveal a swap.
        const QByteArray partialRecord = PlayerDataFile::encode(RecordSamples::varied()).left(200);
        // mid(0, 2) picks the two names written out above. The three made in the loop already have
        // their files of 204800 bytes.
        for (const QString& name : leftByInterruptedSaves.mid(0, 2) + others)
            QVERIFY(writeFile(folder + QLatin1Char('/') + name, partialRecord + name.toUtf8()));
        // A folder and a link of the same naming are not files the saves made.
        QVERIFY(QDir(folder).mkdir(QStringLiteral("MCPlayerData.dat.morselight-unsaved-f0lder000000")));
        // The link points to this file, so its contents show whether a removal went through the
        // link to the target.
        const QString outside = fixture.dataFolder() + QStringLiteral("/outside.txt");
        QVERIFY(writeFile(outside, "kept"));
        QVERIFY(QFile::link(outside,
                            folder + QStringLiteral("/MCPlayerData.dat.morselight-unsaved-l1nk00000000")));

        fixture.restart();

        const QStringList present = entriesOf(folder);
        for (const QString& name : leftByInterruptedSaves)
            QVERIFY2(!present.contains(name), qPrintable(name + QStringLiteral(" was left")));
        for (const QString& name : others)
            QCOMPARE(readFile(folder + QLatin1Char('/') + name), partialRecord + name.toUtf8());
        QVERIFY(present.contains(QStringLiteral("MCPlayerData.dat.morselight-unsaved-f0lder000000")));
        QVERIFY(present.contains(QStringLiteral("MCPlayerData.dat.morselight-unsaved-l1nk00000000")));
        QCOMPARE(readFile(outside), QByteArray("kept"));
        // The checks above looked in the folder noted before the restart; they mean something only
        // if the program still uses that folder.
        QCOMPARE(fixture.program().platform().dataFolder(), folder);
        const std::optional<PlayerData> loaded = PersistentDataManager::LoadGame();
        QVERIFY(loaded.has_value());
        QCOMPARE(loaded->WPM, 17);
    }

    void aDamagedFileAtStartUpIsKeptAsideAndThePanelFindsNoData() {
        ProgramFixture fixture;
        fixture.boot();
        const QString folder = fixture.program().platform().dataFolder();
        const QByteArray damaged = seededRandomBytes(96);
        // Planted after the first boot, so it is the restart that meets the damaged bytes, and the
        // single registered warning belongs to that start.
        QVERIFY(writeFile(PersistentDataManager::dataFilePath(), damaged));

        QTest::ignoreMessage(QtWarningMsg, keptAsideWarning(folder, decodeFailureReason(damaged)));
        fixture.restart();

        // The same text as with no file at all: a damaged file must not stop the program from
        // starting or leave half-read values in the panel.
        QCOMPARE(panelLabelText(fixture), QStringLiteral("No Persistent Data Found"));
        const QStringList kept = keptAsideFiles(folder);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(readFile(folder + QLatin1Char('/') + kept.first()), damaged);
    }
};

// Supplies main() with an application object that allows widgets, which the panel tests need. The
// .moc include after it is required because the Q_OBJECT class is defined in a .cpp file; its
// generated code, including the list of slots to run, comes in there.
QTEST_MAIN(PersistenceDataFileTest)
#include "PersistenceDataFileTest.moc"
