#include "platform/ProgramIdentity.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

namespace {

// The value of `key` in the launcher entry's [Desktop Entry] group, or a null string.
QString launcherEntryValue(const QString& key) {
    QFile file(QStringLiteral(MORSELIGHT_DESKTOP_FILE));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inEntry = line == QStringLiteral("[Desktop Entry]");
        else if (inEntry && line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    return {};
}

} // namespace

// Docks, task bars and phone shells tie the program's window to its launcher entry and show its
// icon; the settings store and the per-user folder are found under the program's names.
class ProgramIdentityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // No icon theme: the window's icon is the program's own drawing, as in a run from the build.
        QIcon::setThemeSearchPaths({m_noThemes.path()});
        platform::ProgramIdentity::nameTheApplication();
    }

    void theLauncherEntryNamesTheWindowsClassItsIdAndItsIcon() {
        QVERIFY2(QFileInfo::exists(QStringLiteral(MORSELIGHT_DESKTOP_FILE)), MORSELIGHT_DESKTOP_FILE);
        // X11 docks match the launcher entry's StartupWMClass against the window's class, which
        // is the application's name.
        QCOMPARE(launcherEntryValue(QStringLiteral("StartupWMClass")), QCoreApplication::applicationName());
        // Wayland and phone shells match the window's application id against the entry's file name.
        QCOMPARE(QGuiApplication::desktopFileName() + QStringLiteral(".desktop"),
                 QFileInfo(QStringLiteral(MORSELIGHT_DESKTOP_FILE)).fileName());
        QCOMPARE(launcherEntryValue(QStringLiteral("Icon")), platform::ProgramIdentity::iconName());
        QCOMPARE(launcherEntryValue(QStringLiteral("Exec")), QStringLiteral("morselight"));
    }

    void everyWindowHasTheProgramsIconWithoutAnIconTheme() {
        const QWidget window;
        QVERIFY(!window.windowIcon().isNull());
        const QPixmap shown = window.windowIcon().pixmap(48, 48);
        QVERIFY(!shown.isNull());
        // The drawing, not a blank square: it has lit and unlit pixels alike.
        const QImage picture = shown.toImage();
        QSet<QRgb> colours;
        for (int y = 0; y < picture.height(); y += 4)
            for (int x = 0; x < picture.width(); x += 4)
                colours.insert(picture.pixel(x, y));
        QVERIFY2(colours.size() > 2, qPrintable(QString::number(colours.size())));
    }

    // A student's stored settings and data are found again only under the same names; the README
    // and the manual page name these two places.
    void theSettingsAndThePerUserFolderLieWhereTheStudentIsToldTheyDo() {
        const QTemporaryDir home;
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
        QCOMPARE(QSettings().fileName(), home.path() + QStringLiteral("/config/Morselight/Morselight.conf"));
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                 home.path() + QStringLiteral("/data/Morselight/Morselight"));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral(MORSELIGHT_VERSION));
    }

private:
    QTemporaryDir m_noThemes;
};

QTEST_MAIN(ProgramIdentityTest)
#include "ProgramIdentityTest.moc"
