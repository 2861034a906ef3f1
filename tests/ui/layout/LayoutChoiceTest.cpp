/*
 * Checks the choice of layout as a plain calculation, with no window or program behind it. The
 * first table feeds chosen() two possible requests and three facts about the machine: a
 * command-line request beats the environment's, and the machine counts only when both are NONE.
 * The second table covers fromName, which turns a typed name into a layout or refuses it.
 */
#include "ui/layout/LayoutChoice.h"

#include <QtTest>

using platform::PlatformKind;

Q_DECLARE_METATYPE(LayoutModes)
Q_DECLARE_METATYPE(PlatformKind)

class LayoutChoiceTest : public QObject {
    Q_OBJECT

private slots:
    void theLayoutFollowsTheForcedChoiceFirstAndThenTheMachine_data() {
        QTest::addColumn<LayoutModes>("commandLine");
        QTest::addColumn<LayoutModes>("environment");
        QTest::addColumn<PlatformKind>("platform");
        QTest::addColumn<bool>("touchScreen");
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<LayoutModes>("expected");

        // NONE in the first two columns means that this source requests nothing.
        constexpr LayoutModes none = LayoutModes::NONE;
        constexpr LayoutModes mobile = LayoutModes::MOBILE;
        constexpr LayoutModes standard = LayoutModes::STANDARD;
        QTest::newRow("a desktop") << none << none << PlatformKind::LinuxDesktop << false << false
                                   << standard;
        // This row and the next give one sign of a phone each; on a Linux desktop platform neither
        // is enough without the other.
        QTest::newRow("a touch screen lying wide (a laptop)")
            << none << none << PlatformKind::LinuxDesktop << true << false << standard;
        QTest::newRow("an upright display without touch (a turned monitor)")
            << none << none << PlatformKind::LinuxDesktop << false << true << standard;
        QTest::newRow("a Linux phone: touch and upright")
            << none << none << PlatformKind::LinuxDesktop << true << true << mobile;
        // Touch and portrait are both false here and for the iPhone, so the platform alone must
        // lead to mobile.
        QTest::newRow("Android") << none << none << PlatformKind::Android << false << false << mobile;
        QTest::newRow("iPhone") << none << none << PlatformKind::IPhone << false << false << mobile;
        // The same machine as the Linux phone above, so only the environment can account for the
        // different result.
        QTest::newRow("the environment forces standard on a phone")
            << none << standard << PlatformKind::LinuxDesktop << true << true << standard;
        QTest::newRow("the environment forces mobile on a desktop")
            << none << mobile << PlatformKind::LinuxDesktop << false << false << mobile;
        // Everything except the command line points to mobile.
        QTest::newRow("the command line wins over the environment")
            << standard << mobile << PlatformKind::Android << true << true << standard;
        QTest::newRow("the command line forces mobile on a desktop")
            << mobile << none << PlatformKind::LinuxDesktop << false << false << mobile;
    }

    void theLayoutFollowsTheForcedChoiceFirstAndThenTheMachine() {
        QFETCH(LayoutModes, commandLine);
        QFETCH(LayoutModes, environment);
        QFETCH(PlatformKind, platform);
        QFETCH(bool, touchScreen);
        QFETCH(bool, portrait);
        QFETCH(LayoutModes, expected);
        // The values are matched by position. The two layouts, like the two flags, share a type,
        // so swapping them would still compile.
        const LayoutChoice choice{commandLine, environment, platform, touchScreen, portrait};
        QCOMPARE(choice.chosen(), expected);
    }

    void aLayoutNameIsReadInAnyCaseAndAnythingElseIsRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("expected"); // -1: refused

        QTest::newRow("mobile") << "mobile" << int(LayoutModes::MOBILE);
        QTest::newRow("Standard") << "Standard" << int(LayoutModes::STANDARD);
        // Covers two rules at once: spaces around the name are dropped and case is ignored.
        QTest::newRow("spaces around") << " MOBILE " << int(LayoutModes::MOBILE);
        QTest::newRow("empty") << "" << -1;
        // NONE is a value of the enum, but its name must not be accepted as a request.
        QTest::newRow("none is not a layout") << "none" << -1;
        QTest::newRow("a typing slip") << "mobil" << -1;
    }

    void aLayoutNameIsReadInAnyCaseAndAnythingElseIsRefused() {
        QFETCH(QString, name);
        QFETCH(int, expected);
        const std::optional<LayoutModes> layout = LayoutChoice::fromName(name);
        // A refused name arrives as an empty optional and is mapped to -1, so one int column can
        // hold both outcomes.
        QCOMPARE(layout ? int(*layout) : -1, expected);
    }
};

// Runs without a GUI application, which is enough because the screen's properties are passed in as
// plain values.
QTEST_GUILESS_MAIN(LayoutChoiceTest)
#include "LayoutChoiceTest.moc"
