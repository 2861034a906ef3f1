#include "ExerciseScene.h"
#include "TestFiles.h"
#include "exercise/GameManager.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QtTest>

Q_DECLARE_METATYPE(platform::PlatformKind)

namespace {

using TestFiles::readFile;
using TestFiles::writeFile;

QByteArray dataFile(const QString& name) {
    return readFile(QStringLiteral(MORSELIGHT_TEST_DATA "/nrbf/") + name);
}

} // namespace

// A stored file goes through the whole trainer: it is loaded into the controller, pushed into
// the layout's controls and written again from both. Every setting takes that road, so a setting
// dropped, swapped or converted wrongly on the way changes the bytes written.
class StoredFixturesTest : public QObject {
    Q_OBJECT
private slots:
    void aStoredFileIsWrittenAgainByteForByte_data();
    void aStoredFileIsWrittenAgainByteForByte();
};

void StoredFixturesTest::aStoredFileIsWrittenAgainByteForByte_data() {
    QTest::addColumn<platform::PlatformKind>("platform");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("written");

    // The defaults are what the trainer itself writes, so they come back unchanged. The new
    // record and the varied one hold values that loading corrects (a speed of 0, indexes that
    // the controls do not offer, a background a layout does not show): the files under saved/
    // are what the trainer writes for them.
    const auto desktop = platform::PlatformKind::LinuxDesktop;
    const auto phone = platform::PlatformKind::Android;
    QTest::newRow("defaults, standard layout")
        << desktop << QStringLiteral("ii_defaults.dat") << QStringLiteral("ii_defaults.dat");
    QTest::newRow("defaults, mobile layout")
        << phone << QStringLiteral("ii_defaults.dat") << QStringLiteral("ii_defaults.dat");
    QTest::newRow("new record, standard layout")
        << desktop << QStringLiteral("i_zero.dat") << QStringLiteral("saved/i_zero.standard.dat");
    QTest::newRow("new record, mobile layout")
        << phone << QStringLiteral("i_zero.dat") << QStringLiteral("saved/i_zero.mobile.dat");
    QTest::newRow("varied, standard layout")
        << desktop << QStringLiteral("iii_varied.dat") << QStringLiteral("saved/iii_varied.standard.dat");
    QTest::newRow("varied, mobile layout")
        << phone << QStringLiteral("iii_varied.dat") << QStringLiteral("saved/iii_varied.mobile.dat");
}

void StoredFixturesTest::aStoredFileIsWrittenAgainByteForByte() {
    QFETCH(platform::PlatformKind, platform);
    QFETCH(QString, stored);
    QFETCH(QString, written);

    ProgramFixture::Setup setup;
    setup.platformKind = platform;
    ExerciseScene scene(setup);
    const QByteArray storedBytes = dataFile(stored);
    const QByteArray expected = dataFile(written);
    QVERIFY2(!storedBytes.isEmpty() && !expected.isEmpty(), "fixture file missing");
    QVERIFY(writeFile(scene.dataFilePath(), storedBytes));

    scene.boot();
    // Loading stores nothing; the next save writes the record from the settings and the controls.
    QCOMPARE(readFile(scene.dataFilePath()), storedBytes);
    scene.game().SavePlayerPrefs();
    QCOMPARE(readFile(scene.dataFilePath()).toHex(' '), expected.toHex(' '));
}

QTEST_MAIN(StoredFixturesTest)
#include "StoredFixturesTest.moc"
