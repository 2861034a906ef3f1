// The places of the window's controls and the focus, told to the diagnostic log for drivers
// outside the program. What these lines say is what an end-to-end test clicks at.
#include "platform/ControlPlaces.h"

#include "platform/FrameLoop.h"
#include "platform/LogCategories.h"
#include "platform/ManualDriver.h"

#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

using namespace platform;

namespace {

// Frames a control must hold still before its place is told; a test of "not yet" stays below.
constexpr int kSettled = 10;

// Kept at file level because Qt's message handler is a plain function pointer and cannot carry
// state of its own. init() empties it, so lines from one test do not reach the next.
QStringList capturedLines;

// Keeps the lines of the platform category alone, so a message from Qt itself cannot upset the
// exact comparisons below.
void capture(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (QString::fromLatin1(context.category) == QLatin1String(lcPlatform().categoryName()))
        capturedLines << message;
}

// A window with controls at known places, watched on a manual clock.
struct Window {
    // The order of these members matters: the clock takes a reference to the loop, and members are
    // destroyed in reverse order, so the loop outlives both the clock and the window.
    FrameLoop loop;
    ManualDriver clock{loop};
    QWidget window;
    QPushButton* button = new QPushButton(QStringLiteral("Check"), &window);
    QLineEdit* field = new QLineEdit(&window);

    Window() {
        window.setGeometry(100, 50, 400, 300);
        button->setObjectName(QStringLiteral("checkBtn"));
        button->setGeometry(20, 30, 80, 40);
        field->setObjectName(QStringLiteral("copyField"));
        field->setGeometry(20, 200, 200, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Watching begins after the window is exposed, with names and geometry already set, so the
        // first places seen are the final ones.
        ControlPlaces::watch(&window, loop);
    }

    // Joins all matching lines into one text. A control told twice gives two lines and fails a
    // comparison with one, and a control never told gives an empty text.
    QString linesAbout(const QString& name) const {
        return capturedLines.filter(QStringLiteral("Control \"%1\"").arg(name)).join(QLatin1Char('\n'));
    }
    // The centre is a whole pixel, rounded down: an 80 x 40 button has its centre at (39, 19), so
    // the button at (20, 30) gives 100 + 20 + 39 = 159 and 50 + 30 + 19 = 99.
    QPoint screenCentreOf(QWidget* control) const { return control->mapToGlobal(control->rect().center()); }
    static QString clickableAt(const QString& name, QPoint place) {
        return QStringLiteral("Control \"%1\" clickable at %2,%3").arg(name).arg(place.x()).arg(place.y());
    }
};

} // namespace

class ControlPlacesTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        capturedLines.clear();
        // Has to be on before a Window is made, because its constructor starts the watching and
        // nothing is watched while these lines are off.
        QLoggingCategory::setFilterRules(QStringLiteral("morselight.platform.debug=true"));
        qInstallMessageHandler(capture);
    }
    void cleanup() {
        qInstallMessageHandler(nullptr);
        QLoggingCategory::setFilterRules(QString());
    }

    void aControlAtRestIsToldOnceWithItsScreenPlace() {
        Window w;
        w.clock.step(2);
        QCOMPARE(w.linesAbout("checkBtn"), QString());
        w.clock.step(kSettled);
        const QString expected = Window::clickableAt("checkBtn", w.screenCentreOf(w.button));
        QCOMPARE(w.linesAbout("checkBtn"), expected);
        // The middle pixel of the 80 x 40 button at (20, 30) of the window at (100, 50): the place
        // is on the screen, where a pointer is moved, not in the window.
        QVERIFY(expected.endsWith(QStringLiteral(" at 159,99")));
        // Thirty more frames at rest must add no second line.
        w.clock.step(3 * kSettled);
        QCOMPARE(w.linesAbout("checkBtn"), expected);
    }

    void aMovingControlIsToldWhereItComesToRest() {
        Window w;
        w.clock.step(kSettled);
        capturedLines.clear();
        // Ten moves with one frame each, so the button never rests long enough on the way. A line
        // for any place before the last, x = 120, would fail the comparison.
        for (int x = 30; x <= 120; x += 10) {
            w.button->move(x, 30);
            w.clock.step();
        }
        w.clock.step(kSettled);
        QCOMPARE(w.linesAbout("checkBtn"), Window::clickableAt("checkBtn", w.screenCentreOf(w.button)));
    }

    void aControlOutOfReachIsToldNotClickable_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("hidden") << 0;
        QTest::newRow("disabled") << 1;
        QTest::newRow("covered by another widget") << 2;
    }
    void aControlOutOfReachIsToldNotClickable() {
        QFETCH(int, way);
        Window w;
        w.clock.step(kSettled);
        capturedLines.clear();
        if (way == 0)
            w.button->hide();
        if (way == 1)
            w.button->setEnabled(false);
        if (way == 2) {
            auto* cover = new QWidget(&w.window);
            // Covers the whole button, which spans x 20 to 99 and y 30 to 69, but not the field at
            // y 200. A later sibling is stacked on top, and a child added to a visible window
            // stays hidden until show().
            cover->setGeometry(0, 0, 200, 100);
            cover->show();
        }
        w.clock.step(kSettled);
        QCOMPARE(w.linesAbout("checkBtn"), QStringLiteral("Control \"checkBtn\" not clickable"));
        // The field was told before the lines were cleared and has not changed, so it must not be
        // told again.
        QCOMPARE(w.linesAbout("copyField"), QString());
    }

    void aControlNeverInReachIsNotTold() {
        FrameLoop loop;
        ManualDriver clock(loop);
        QWidget window;
        window.resize(300, 200);
        auto* hidden = new QPushButton(&window);
        hidden->setObjectName(QStringLiteral("hiddenBtn"));
        hidden->hide();
        // Visible and enabled, but without an object name there is nothing to call it by in a
        // line.
        auto* unnamed = new QPushButton(&window);
        unnamed->setGeometry(10, 10, 50, 20);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ControlPlaces::watch(&window, loop);
        clock.step(kSettled);
        QCOMPARE(capturedLines.filter(QStringLiteral("Control")), QStringList());
    }

    void theFocusIsToldByNameAsItMoves() {
        Window w;
        w.window.activateWindow();
        // Qt gives a widget the keyboard focus only in the active window, so the focus calls have
        // to wait for this.
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.field->setFocus();
        w.button->setFocus();
        // The clock is not stepped here: focus lines come with the focus change itself, not with a
        // frame.
        QCOMPARE(capturedLines.filter(QStringLiteral("Focus on")),
                 (QStringList{"Focus on \"copyField\"", "Focus on \"checkBtn\""}));
    }

    void watchingTheWindowTwiceTellsEachPlaceOnce() {
        Window w;
        ControlPlaces::watch(&w.window, w.loop);
        w.clock.step(kSettled);
        // A second watcher would tell the same button again and make this 2.
        QCOMPARE(capturedLines.filter(QStringLiteral("\"checkBtn\"")).size(), 1);
    }

    void nothingIsWatchedWhileTheDebugLinesAreOff() {
        // Overrides the rule from init() and must come before the Window, whose constructor calls
        // watch().
        QLoggingCategory::setFilterRules(QStringLiteral("morselight.platform.debug=false"));
        Window w;
        w.field->setFocus();
        w.clock.step(kSettled);
        QVERIFY(!w.window.findChild<ControlPlaces*>());
        QCOMPARE(capturedLines, QStringList());
    }
};

QTEST_MAIN(ControlPlacesTest)
#include "ControlPlacesTest.moc"
