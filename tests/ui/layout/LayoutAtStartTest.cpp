/*
 * Boots the program once for each row of a table and checks the layout it picks, the window's size
 * and minimum size, and that the matching canvas is visible. The layout request comes from the
 * setup, from an environment variable or from the platform. The variable belongs to the whole
 * process, so it is set before the fixture is built and removed after each row.
 */
#include "ProgramFixture.h"
#include "ui/layout/LayoutManager.h"

#include <QTest>
#include <QWidget>

Q_DECLARE_METATYPE(LayoutModes)
Q_DECLARE_METATYPE(platform::PlatformKind)

// The layout a run is started in, and the window it opens: a phone's portrait for the touch
// layout on a desktop, the desktop's own window otherwise.
class LayoutAtStartTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every row, even a failed one. Without it a row with an empty
    // environment would inherit the value of an earlier row.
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
        QTest::newRow("mobile on the command line of a desktop")
            << LayoutModes::MOBILE << QString() << platform::PlatformKind::LinuxDesktop << LayoutModes::MOBILE
            << phone << QSize(360, 640);
        QTest::newRow("mobile through the environment of a desktop")
            << LayoutModes::NONE << "mobile" << platform::PlatformKind::LinuxDesktop << LayoutModes::MOBILE
            << phone << QSize(360, 640);
        // Both sources are filled with different layouts, so the result shows which one wins.
        QTest::newRow("the command line's standard over the environment's mobile")
            << LayoutModes::STANDARD << "mobile" << platform::PlatformKind::LinuxDesktop
            << LayoutModes::STANDARD << desktop << QSize(800, 600);
        // Nothing is requested here: the platform alone leads to the touch layout, yet the window
        // keeps the desktop sizes.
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
        // An empty column leaves the variable unset instead of setting it to an empty value.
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
        QWidget* shown = expected == LayoutModes::MOBILE ? LayoutManager::instance->mobileCanvas.data()
                                                         : LayoutManager::instance->standardCanvas.data();
        // isVisible also requires every parent to be shown, so this covers the window as well.
        QVERIFY(shown->isVisible());
    }
};

QTEST_MAIN(LayoutAtStartTest)
#include "LayoutAtStartTest.moc"
