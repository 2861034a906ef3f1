/*
 * Checks the keyboard snapshot of a frame loop: key changes are queued between frames, and the
 * next frame turns them into answers about what is held, went down or came up. Some tests call
 * press() and release() directly; others send key events to a shown window, with repeat marks or
 * chosen timestamps, and rely on listenToApplication() to bring them in. The pattern is the same
 * throughout: queue changes, step the driver once, then describe the key in words and compare.
 */
#include "platform/FrameLoop.h"
#include "platform/ManualDriver.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

using namespace platform;

namespace {

// The snapshot of one key as words: "held", "down" (went down), "up" (came up).
QString describe(const Keyboard& keyboard, int key) {
    // The order of the words is fixed, so expected texts must keep it, as in "held down up". A key
    // with nothing to show gives an empty text.
    QStringList words;
    if (keyboard.held(key))
        words.append(QStringLiteral("held"));
    if (keyboard.wentDown(key))
        words.append(QStringLiteral("down"));
    if (keyboard.cameUp(key))
        words.append(QStringLiteral("up"));
    return words.join(QLatin1Char(' '));
}

// Queues the changes written as '+' (press) and '-' (release).
void queueChanges(Keyboard& keyboard, int key, const QString& changes) {
    // An empty text queues nothing, which lets a row run a frame without a change. Any character
    // other than '+' counts as a release.
    for (QChar change : changes) {
        if (change == QLatin1Char('+'))
            keyboard.press(key);
        else
            keyboard.release(key);
    }
}

// Sends one repeat as a release followed by a press, both marked as auto-repeat by the last
// argument, so the pair ends with the key down.
void sendAutoRepeat(QWindow* window, int key) {
    QTest::simulateEvent(window, false, key, Qt::NoModifier, QString(), true);
    QTest::simulateEvent(window, true, key, Qt::NoModifier, QString(), true);
}

// A key event as the window system hands it to the window, with the X server's timestamp.
void sendStamped(QWindow* window, QEvent::Type type, int key, quint64 timestamp) {
    // sendEvent() delivers before it returns, so the event can live on the stack.
    QKeyEvent event(type, key, Qt::NoModifier);
    event.setTimestamp(timestamp);
    QCoreApplication::sendEvent(window, &event);
}

// A shown window whose key events feed the keyboard snapshot of a loop stepped by hand.
struct ListeningWindow {
    // The members are built before this body runs, so the loop is ready, and it listens before the
    // window is shown.
    ListeningWindow() { loop.keyboard().listenToApplication(); }
    bool show() {
        window.show();
        // The handle is null until the window has been created natively, so tests call show() and
        // check its result before they use handle().
        return QTest::qWaitForWindowExposed(&window);
    }
    QWindow* handle() { return window.windowHandle(); }

    FrameLoop loop;
    ManualDriver driver{loop};
    QWidget window;
};

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void eachFrameShowsWhatHappenedToAKeySinceThePreviousFrame_data();
    void eachFrameShowsWhatHappenedToAKeySinceThePreviousFrame();
    void keysAreTrackedSeparately();
    void aKeyPressedOnTheWindowReachesTheSnapshot();
    void autoRepeatedKeyEventsAreNotNewPresses();
    void aRepeatTheWindowSystemDidNotMarkIsNotANewPress_data();
    void aRepeatTheWindowSystemDidNotMarkIsNotANewPress();
    void keysHeldWhenTheApplicationLosesTheFocusComeUp();
};

void KeyboardTest::eachFrameShowsWhatHappenedToAKeySinceThePreviousFrame_data() {
    // Before each frame, the changes queued for the space bar; after it, what the frame shows.
    QTest::addColumn<QStringList>("changesBeforeFrames");
    // One entry for each entry of changes, as one frame runs after each.
    QTest::addColumn<QStringList>("snapshots");

    // "down" and "up" last for one frame; "held" stays from the press until the release.
    QTest::newRow("press, hold, release")
        << QStringList{"+", "", "-", ""} << QStringList{"held down", "held", "up", ""};
    // The tap is over before the frame comes, so the key is not held, yet both changes are shown
    // and a short press is not lost.
    QTest::newRow("press and release between two frames")
        << QStringList{"+-", ""} << QStringList{"down up", ""};
    QTest::newRow("a second press while held is no new press")
        << QStringList{"+", "+", ""} << QStringList{"held down", "held", "held"};
    // Held before and after, but the release in between counts: the frame shows both changes
    // together with the held key.
    QTest::newRow("release and press again between two frames while held")
        << QStringList{"+", "-+", ""} << QStringList{"held down", "held down up", "held"};
    // This key was not held before, yet its first frame looks like that of a key let go and
    // pressed again. The release in the second frame shows that it really ended up held.
    QTest::newRow("press, release, press between two frames")
        << QStringList{"+-+", "-"} << QStringList{"held down up", "up"};
    QTest::newRow("a release of a key not held shows nothing") << QStringList{"-", ""} << QStringList{"", ""};
}

void KeyboardTest::eachFrameShowsWhatHappenedToAKeySinceThePreviousFrame() {
    QFETCH(QStringList, changesBeforeFrames);
    QFETCH(QStringList, snapshots);

    FrameLoop loop;
    ManualDriver driver(loop);
    QStringList seen;
    for (const QString& changes : changesBeforeFrames) {
        queueChanges(loop.keyboard(), Qt::Key_Space, changes);
        driver.step();
        seen.append(describe(loop.keyboard(), Qt::Key_Space));
    }

    QCOMPARE(seen, snapshots);
}

void KeyboardTest::keysAreTrackedSeparately() {
    FrameLoop loop;
    ManualDriver driver(loop);
    Keyboard& keyboard = loop.keyboard();

    keyboard.press(Qt::Key_Space);
    driver.step();
    // Both changes fall between the same two frames, so one frame has to show a different result
    // for each key, and nothing for a third that was never touched.
    keyboard.press(Qt::Key_E);
    keyboard.release(Qt::Key_Space);
    driver.step();

    QCOMPARE(describe(keyboard, Qt::Key_Space), QStringLiteral("up"));
    QCOMPARE(describe(keyboard, Qt::Key_E), QStringLiteral("held down"));
    QCOMPARE(describe(keyboard, Qt::Key_T), QString());
}

void KeyboardTest::aKeyPressedOnTheWindowReachesTheSnapshot() {
    ListeningWindow on;
    QVERIFY(on.show());
    FrameLoop& loop = on.loop;
    ManualDriver& driver = on.driver;
    QWindow* window = on.handle();
    QStringList seen;

    QTest::keyPress(window, Qt::Key_Space);
    driver.step();
    seen.append(describe(loop.keyboard(), Qt::Key_Space));
    // A frame without a new event: the key must stay held, but it no longer counts as just
    // pressed.
    driver.step();
    seen.append(describe(loop.keyboard(), Qt::Key_Space));
    QTest::keyRelease(window, Qt::Key_Space);
    driver.step();
    seen.append(describe(loop.keyboard(), Qt::Key_Space));

    QCOMPARE(seen, (QStringList{"held down", "held", "up"}));
}

void KeyboardTest::autoRepeatedKeyEventsAreNotNewPresses() {
    ListeningWindow on;
    QVERIFY(on.show());
    FrameLoop& loop = on.loop;
    ManualDriver& driver = on.driver;
    QWindow* window = on.handle();
    QTest::keyPress(window, Qt::Key_Space);
    // This frame uses up the real press, so a "down" seen later could only come from the repeats.
    driver.step();

    sendAutoRepeat(window, Qt::Key_Space);
    driver.step();
    // Described now, because the next step replaces the snapshot.
    const QString afterRepeatEndingInAPress = describe(loop.keyboard(), Qt::Key_Space);
    sendAutoRepeat(window, Qt::Key_Space);
    // A further marked release with no press after it. The key must still be held, so marked
    // releases are passed over by themselves and not merely cancelled by the press that follows.
    QTest::simulateEvent(window, false, Qt::Key_Space, Qt::NoModifier, QString(), true);
    driver.step();

    QCOMPARE(afterRepeatEndingInAPress, QStringLiteral("held"));
    QCOMPARE(describe(loop.keyboard(), Qt::Key_Space), QStringLiteral("held"));
}

void KeyboardTest::aRepeatTheWindowSystemDidNotMarkIsNotANewPress_data() {
    QTest::addColumn<quint64>("pressTimestamp");
    QTest::addColumn<bool>("frameBetween");
    QTest::addColumn<QStringList>("seen");
    // A held key repeats as a release and a press of one moment; a student's own release and
    // press never share a moment, and one that a frame has seen already stays seen.
    QTest::newRow("release and press of one moment") << quint64(5000) << false << QStringList{"held", "up"};
    // A difference of one in the timestamp is enough to make it a real release and press.
    QTest::newRow("release and a later press") << quint64(5001) << false << QStringList{"held down up", "up"};
    // The timestamps are equal, but a frame has already shown the key up, so the press cannot be
    // joined to that release and counts as new.
    QTest::newRow("a frame between release and press")
        << quint64(5000) << true << QStringList{"up", "held down", "up"};
}

void KeyboardTest::aRepeatTheWindowSystemDidNotMarkIsNotANewPress() {
    QFETCH(quint64, pressTimestamp);
    QFETCH(bool, frameBetween);
    QFETCH(QStringList, seen);

    ListeningWindow on;
    QVERIFY(on.show());
    FrameLoop& loop = on.loop;
    ManualDriver& driver = on.driver;
    QWindow* window = on.handle();
    // This timestamp differs from that of the release below, so the first press is never taken for
    // part of a repeat.
    sendStamped(window, QEvent::KeyPress, Qt::Key_Space, 4000);
    driver.step();

    QStringList described;
    sendStamped(window, QEvent::KeyRelease, Qt::Key_Space, 5000);
    // The extra frame adds an entry, so rows with a frame in between expect three texts and the
    // others two.
    if (frameBetween) {
        driver.step();
        described.append(describe(loop.keyboard(), Qt::Key_Space));
    }
    sendStamped(window, QEvent::KeyPress, Qt::Key_Space, pressTimestamp);
    driver.step();
    described.append(describe(loop.keyboard(), Qt::Key_Space));
    // A real release must still work after a repeat was passed over; otherwise the key would stay
    // held for good.
    sendStamped(window, QEvent::KeyRelease, Qt::Key_Space, 9000);
    driver.step();
    described.append(describe(loop.keyboard(), Qt::Key_Space));

    QCOMPARE(described, seen);
}

void KeyboardTest::keysHeldWhenTheApplicationLosesTheFocusComeUp() {
    FrameLoop loop;
    ManualDriver driver(loop);
    loop.keyboard().listenToApplication();
    loop.keyboard().press(Qt::Key_Space);
    loop.keyboard().press(Qt::Key_E);
    driver.step();

    // No key release is sent: once another application has the focus, the releases go there, and
    // without this event the keys would stay held.
    QEvent deactivation(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &deactivation);
    // The keys come up as an ordinary change that a frame shows, so a reader of cameUp() notices
    // it as well.
    driver.step();

    QCOMPARE(describe(loop.keyboard(), Qt::Key_Space), QStringLiteral("up"));
    QCOMPARE(describe(loop.keyboard(), Qt::Key_E), QStringLiteral("up"));
}

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
