/*
 * Boots the program under different layouts, platforms, displays and stored settings, and checks
 * which canvas shows and where the window opens. Each test fills a setup, builds the fixture from
 * it, boots, and reads the window's geometry; the environment variable and the stored place have
 * to be in position before boot. One test also restarts the program to see the window's place
 * survive, with the displays changed in between for some rows.
 */
#include "ProgramFixture.h"
#include "platform/Stage.h"
#include "platform/WindowPlace.h"
#include "ui/layout/LayoutManager.h"

#include <QDebug>
#include <QSettings>
#include <QTest>
#include <QWidget>
#include <cstdlib>

// Lets the enum travel through the QVariant-based columns of the test tables.
Q_DECLARE_METATYPE(LayoutModes)
Q_DECLARE_METATYPE(platform::PlatformKind)

namespace {
// The test platform puts a thin frame around a window, which may shift it by the frame's width.
constexpr int kFrameWidth = 2;

// The size has to match exactly, the position within 2 pixels on either axis: for an expected
// corner of (320, 180), (322, 179) passes and (323, 180) does not.
bool liesAt(const QRect& window, const QRect& expected) {
    const QPoint shift = window.topLeft() - expected.topLeft();
    return window.size() == expected.size() && std::abs(shift.x()) <= kFrameWidth &&
           std::abs(shift.y()) <= kFrameWidth;
}
} // namespace

// The layout a run is started in, and the window it opens: a phone's portrait for the touch
// layout on a desktop, the desktop's own window otherwise.
class LayoutAtStartTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after each row, failed ones included, so that a layout set for one row does not reach
    // the next.
    void cleanup() { qunsetenv("MORSELIGHT_LAYOUT"); }

    void theLayoutAskedForAtStartOpensItsWindow_data() {
        QTest::addColumn<LayoutModes>("commandLine");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<platform::PlatformKind>("platform");
        QTest::addColumn<LayoutModes>("expected");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QSize>("smallest");

        const QSize phone(412, 915);
        const QSize desktop(1280, 720);
        // NONE on the command line and an empty environment both mean that nothing was asked for
        // there.
        QTest::newRow("mobile on the command line of a desktop")
            << LayoutModes::MOBILE << QString() << platform::PlatformKind::LinuxDesktop << LayoutModes::MOBILE
            << phone << QSize(360, 640);
        QTest::newRow("mobile through the environment of a desktop")
            << LayoutModes::NONE << "mobile" << platform::PlatformKind::LinuxDesktop << LayoutModes::MOBILE
            << phone << QSize(360, 640);
        QTest::newRow("the command line's standard over the environment's mobile")
            << LayoutModes::STANDARD << "mobile" << platform::PlatformKind::LinuxDesktop
            << LayoutModes::STANDARD << desktop << QSize(800, 600);
        // Nothing is asked for, so the platform decides on the touch layout. The window still
        // keeps the desktop's size and minimum, unlike the touch layout on a desktop.
        QTest::newRow("a phone's shell sizes the window itself")
            << LayoutModes::NONE << QString() << platform::PlatformKind::Android << LayoutModes::MOBILE
            << desktop << QSize(800, 600);
    }

    void theLayoutAskedForAtStartOpensItsWindow() {
        QFETCH(LayoutModes, commandLine);
        QFETCH(QString, environment);
        QFETCH(platform::PlatformKind, platform);
        QFETCH(LayoutModes, expected);
        QFETCH(QSize, window);
        QFETCH(QSize, smallest);
        if (!environment.isEmpty())
            qputenv("MORSELIGHT_LAYOUT", environment.toUtf8());
        ProgramFixture::Setup setup;
        setup.platformKind = platform;
        setup.layout = commandLine;
        ProgramFixture fixture(setup);
        fixture.boot();

        QCOMPARE(LayoutManager::instance->currentLayout(), expected);
        QCOMPARE(fixture.window().size(), window);
        QCOMPARE(fixture.window().minimumSize(), smallest);
        // Only the canvas of the expected layout is looked at. isVisible is true only if its
        // parents are shown too.
        QWidget* shown = expected == LayoutModes::MOBILE ? LayoutManager::instance->mobileCanvas.data()
                                                         : LayoutManager::instance->standardCanvas.data();
        QVERIFY(shown->isVisible());
    }

    void theWindowOpensAtAShareOfItsDisplaySuitedToTheScreen_data() {
        QTest::addColumn<QSize>("display");
        QTest::addColumn<LayoutModes>("layout");
        QTest::addColumn<QRect>("window");
        // Two thirds of 1920 x 1080 is 1280 x 720. Centred, that leaves (1920 - 1280) / 2 = 320 on
        // the left and (1080 - 720) / 2 = 180 above.
        QTest::newRow("full HD") << QSize(1920, 1080) << LayoutModes::STANDARD << QRect(320, 180, 1280, 720);
        QTest::newRow("3840 x 2160") << QSize(3840, 2160) << LayoutModes::STANDARD
                                     << QRect(640, 360, 2560, 1440);
        // Two thirds of it would be smaller than the size the interface is drawn for.
        QTest::newRow("1366 x 768") << QSize(1366, 768) << LayoutModes::STANDARD << QRect(43, 24, 1280, 720);
        // Two thirds would be about 1066 wide, below 1280, so the window takes 1280 x 720 and is
        // centred: (1600 - 1280) / 2 = 160 and (1200 - 720) / 2 = 240.
        QTest::newRow("a tall 4:3 display")
            << QSize(1600, 1200) << LayoutModes::STANDARD << QRect(160, 240, 1280, 720);
        // The display cannot hold 1280 x 720, so the window shrinks to its minimum and fills it.
        QTest::newRow("as small as the window allows")
            << QSize(800, 600) << LayoutModes::STANDARD << QRect(0, 0, 800, 600);
        // Centred without scaling: (3840 - 412) / 2 = 1714, and (2160 - 915) / 2 = 622.5 is cut to
        // 622.
        QTest::newRow("the touch layout keeps its phone on a large desktop")
            << QSize(3840, 2160) << LayoutModes::MOBILE << QRect(1714, 622, 412, 915);
    }

    void theWindowOpensAtAShareOfItsDisplaySuitedToTheScreen() {
        QFETCH(QSize, display);
        QFETCH(LayoutModes, layout);
        QFETCH(QRect, window);
        ProgramFixture::Setup setup;
        setup.displays = {display};
        setup.layout = layout;
        ProgramFixture fixture(setup);
        fixture.boot();

        QVERIFY2(liesAt(fixture.window().geometry(), window),
                 qPrintable(QDebug::toString(fixture.window().geometry())));
    }

    void theWindowReopensWhereTheStudentLeftIt_data() {
        QTest::addColumn<QList<QSize>>("displaysAtRestart");
        QTest::addColumn<QRect>("left");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<QRect>("reopened");
        // The same pair the program first runs with, so rows using it restart on unchanged
        // displays. The second display begins at x = 1920, which puts a window at x = 2000 on it.
        const QList<QSize> two{QSize(1920, 1080), QSize(2560, 1440)};
        QTest::newRow("moved and resized")
            << two << QRect(100, 50, 1500, 900) << false << QRect(100, 50, 1500, 900);
        QTest::newRow("on the second display")
            << two << QRect(2000, 100, 2000, 1100) << false << QRect(2000, 100, 2000, 1100);
        QTest::newRow("maximised, reopened so with its size before")
            << two << QRect(100, 50, 1500, 900) << true << QRect(100, 50, 1500, 900);
        // The stored place lies on no display now, so the window opens as on a first run on the
        // one that is left.
        QTest::newRow("on a display unplugged since")
            << QList<QSize>{QSize(1920, 1080)} << QRect(2000, 100, 2000, 1100) << false
            << QRect(320, 180, 1280, 720);
        // 2000 x 1100 no longer fits on 1280 x 1024, so the window is cut to that display and
        // moved to its corner at (1920, 0).
        QTest::newRow("on a display that became smaller")
            << QList<QSize>{QSize(1920, 1080), QSize(1280, 1024)} << QRect(2000, 100, 2000, 1100) << false
            << QRect(1920, 0, 1280, 1024);
    }

    void theWindowReopensWhereTheStudentLeftIt() {
        QFETCH(QList<QSize>, displaysAtRestart);
        QFETCH(QRect, left);
        QFETCH(bool, maximised);
        QFETCH(QRect, reopened);
        ProgramFixture::Setup setup;
        setup.displays = {QSize(1920, 1080), QSize(2560, 1440)};
        ProgramFixture fixture(setup);
        fixture.boot();
        // Comes before maximising, so that the window has a normal size to go back to.
        fixture.window().setGeometry(left);
        if (maximised)
            fixture.window().showMaximized();

        // The setup is changed before the restart, so that the second start finds the new
        // displays.
        fixture.setup().displays = displaysAtRestart;
        fixture.restart();

        // Fetched again after the restart instead of keeping a reference from before it. The cast
        // relies on the fixture's window being a Stage.
        auto& window = static_cast<platform::Stage&>(fixture.window());
        QCOMPARE(window.isMaximized(), maximised);
        // A maximised window's geometry is the area it fills; normalGeometry is the place it
        // returns to.
        const QRect geometry = maximised ? window.normalGeometry() : window.geometry();
        QVERIFY2(liesAt(geometry, reopened), qPrintable(QDebug::toString(geometry)));
    }

    void aDamagedOrForeignStoredPlaceOpensTheWindowAsOnAFirstRun_data() {
        QTest::addColumn<LayoutModes>("layout");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QRect>("window");
        // The first-run place on a display of 1920 x 1080, which the fixture has to provide here,
        // as no displays are set.
        const QRect suited(320, 180, 1280, 720);
        // A usable place. The damaged variants below change one entry each, so a row fails for
        // that entry alone.
        const QVariantMap fine{{"x", 10}, {"y", 20}, {"width", 900}, {"height", 700}};
        QVariantMap noWidth = fine;
        noWidth.remove("width");
        QVariantMap huge = fine;
        huge["height"] = 1'000'000;
        QVariantMap words = fine;
        words["x"] = "left";
        QTest::newRow("no width") << LayoutModes::STANDARD << QVariant(noWidth) << suited;
        QTest::newRow("an impossible height") << LayoutModes::STANDARD << QVariant(huge) << suited;
        QTest::newRow("not a number") << LayoutModes::STANDARD << QVariant(words) << suited;
        QTest::newRow("not a place at all") << LayoutModes::STANDARD << QVariant("somewhere") << suited;
        // This place is readable, so its corner is kept and just the size is raised to the minimum
        // of 800 x 600.
        QTest::newRow("too small for the window")
            << LayoutModes::STANDARD
            << QVariant(QVariantMap{{"x", 10}, {"y", 20}, {"width", 300}, {"height", 200}})
            << QRect(10, 20, 800, 600);
        QTest::newRow("the touch layout keeps its phone")
            << LayoutModes::MOBILE << QVariant(fine) << QRect(754, 82, 412, 915);
    }

    void aDamagedOrForeignStoredPlaceOpensTheWindowAsOnAFirstRun() {
        QFETCH(LayoutModes, layout);
        QFETCH(QVariant, stored);
        QFETCH(QRect, window);
        ProgramFixture::Setup setup;
        setup.layout = layout;
        ProgramFixture fixture(setup);
        {
            // The inner scope destroys the QSettings object before boot, which writes the value to
            // the file the program is about to read.
            QSettings settings(fixture.settingsFile(), QSettings::IniFormat);
            settings.setValue(platform::WindowPlace::settingsKey(), stored);
        }
        fixture.boot();

        QVERIFY2(liesAt(fixture.window().geometry(), window),
                 qPrintable(QDebug::toString(fixture.window().geometry())));
        // The touch layout leaves the desktop's stored place as it was.
        if (layout == LayoutModes::MOBILE) {
            // Shut down first, so that anything the program stores on its way out is in the file
            // before it is read.
            fixture.shutdown();
            QSettings settings(fixture.settingsFile(), QSettings::IniFormat);
            QCOMPARE(settings.value(platform::WindowPlace::settingsKey()), stored);
        }
    }
};

QTEST_MAIN(LayoutAtStartTest)
#include "LayoutAtStartTest.moc"
