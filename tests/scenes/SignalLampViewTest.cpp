#include "scenes/SignalLampView.h"

#include "PictureDifference.h"
#include "platform/FrameLoop.h"
#include "platform/ManualDriver.h"
#include "scenes/LightImage.h"
#include "scenes/SpatialObject.h"

#include <QImage>
#include <QTest>
#include <memory>

namespace {

const QSize kWindowSize(640, 360);

// A window with the signal-lamp view alone, on its own frame loop stepped by hand.
class LampWindow {
public:
    // `pressed`: the student has pressed something since the view opened, as before any
    // exercise, so that the lit look is drawn ahead.
    explicit LampWindow(const QSizeF& lightSize, bool lit = false, double handleDegrees = 0.0,
                        bool pressed = true)
        : m_clock(m_loop)
        , m_lamp(QStringLiteral("Lamp"), lightSize)
        , m_handles(QStringLiteral("Handles"), &m_lamp) {
        m_lamp.setActive(lit);
        m_handles.setLocalEulerAngles(QVector3D(float(handleDegrees), 0.0F, 0.0F));
        m_window.resize(kWindowSize);
        m_view = new SignalLampView(&m_window, &m_lamp, &m_handles, m_loop);
        m_window.show();
        m_clock.setDeliversEvents(false);
        if (pressed)
            press();
        step();
        // The first paint draws the look shown at once and leaves the rest to the worker; a view
        // open for a while has them all.
        shown();
        m_view->waitForLooks();
        step();
    }

    void step() { m_clock.step(); }
    void press() { QTest::keyClick(&m_window, Qt::Key_Shift); }
    LightImage& lamp() { return m_lamp; }
    SpatialObject& handles() { return m_handles; }
    SignalLampView& view() { return *m_view; }
    QImage shown() { return m_window.grab().toImage(); }
    QImage lens() { return shown().copy(m_view->lensRect().toAlignedRect()); }

private:
    platform::FrameLoop m_loop;
    platform::ManualDriver m_clock;
    LightImage m_lamp;
    SpatialObject m_handles;
    QWidget m_window;
    SignalLampView* m_view = nullptr;
};

} // namespace

class SignalLampViewTest : public QObject {
    Q_OBJECT
private slots:
    void afterAChangeTheViewShowsWhatAViewOpenedOnTheNewStateShows_data();
    void afterAChangeTheViewShowsWhatAViewOpenedOnTheNewStateShows();
    void aTurnedHandleRedrawsNothingOutsideItsArea();
    void aNewSizeShowsTheLooksScaledAtOnceAndTheExactOnesOnceDrawn_data();
    void aNewSizeShowsTheLooksScaledAtOnceAndTheExactOnesOnceDrawn();
    void onlyTheNewestSizesLooksAreShown_data();
    void onlyTheNewestSizesLooksAreShown();
    void theLitLookIsKeptReadyToScaleOnlyWhileLitOrOnceTheLightHasFlashed_data();
    void theLitLookIsKeptReadyToScaleOnlyWhileLitOrOnceTheLightHasFlashed();
    void theLitLookIsDrawnOnlyOnceTheLightMayComeOn_data();
    void theLitLookIsDrawnOnlyOnceTheLightMayComeOn();
};

// Each row changes the lamp of a running view in the order a student can, frame by frame, and
// compares the window with one opened on the final state: a look kept from before the change,
// or a handle left at its old angle, shows as a difference.
void SignalLampViewTest::afterAChangeTheViewShowsWhatAViewOpenedOnTheNewStateShows_data() {
    QTest::addColumn<QSizeF>("newSize");
    QTest::addColumn<bool>("switchAfter");
    QTest::addColumn<double>("handleDegrees");

    QTest::newRow("farther, still dark") << QSizeF(60, 60) << false << 0.0;
    QTest::newRow("farther, then lit a frame later") << QSizeF(60, 60) << true << 0.0;
    QTest::newRow("nearer, then lit, handle down") << QSizeF(100, 100) << true << 90.0;
    QTest::newRow("same size, handle down while dark") << QSizeF(80, 80) << false << 90.0;
}

void SignalLampViewTest::afterAChangeTheViewShowsWhatAViewOpenedOnTheNewStateShows() {
    QFETCH(QSizeF, newSize);
    QFETCH(bool, switchAfter);
    QFETCH(double, handleDegrees);

    LampWindow running(QSizeF(80, 80));
    // Both looks and the handle exist at the old size before anything changes.
    running.lamp().setActive(true);
    running.step();
    running.lamp().setActive(false);
    running.step();

    running.lamp().setSize(newSize);
    running.step();
    running.view().waitForLooks();
    if (switchAfter) {
        running.lamp().setActive(true);
        running.step();
    }
    running.handles().setLocalEulerAngles(QVector3D(float(handleDegrees), 0.0F, 0.0F));
    running.step();
    running.step();

    LampWindow fresh(newSize, switchAfter, handleDegrees);
    QCOMPARE(running.view().lensRect(), fresh.view().lensRect());
    QCOMPARE(running.view().shownHandleDegrees(), handleDegrees);
    // The scenery's horizon row differs between two views of one state, so the lamp is compared
    // where a stale look or handle would show: the lens and the handle. The glow redrawn over a
    // turned handle alone may round a level differently from the glow drawn whole.
    const QRect lamp = (fresh.view().lensRect() | fresh.view().handleRect()).toAlignedRect();
    QCOMPARE_LE(picture::largestDifference(running.shown().copy(lamp), fresh.shown().copy(lamp)), 1);
}

void SignalLampViewTest::aTurnedHandleRedrawsNothingOutsideItsArea() {
    for (const bool lit : {false, true}) {
        LampWindow window(QSizeF(100, 100), lit);
        const QImage before = window.shown();
        window.handles().setLocalEulerAngles(QVector3D(90.0F, 0.0F, 0.0F));
        window.step();
        const QImage after = window.shown();
        QVERIFY(after != before);
        const QRect area = window.view().handleRect().toAlignedRect();
        for (int y = 0; y < before.height(); ++y) {
            for (int x = 0; x < before.width(); ++x) {
                if (!area.contains(x, y) && before.pixel(x, y) != after.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 outside the handle changed").arg(x).arg(y)));
            }
        }
    }
}

// In the frame of the change the lens already has its new size, drawn from the looks of the size
// before: much nearer to what a view opened on the new size shows than the old picture is. Once
// the worker is done, the end of the next frame shows exactly what the fresh view shows.
void SignalLampViewTest::aNewSizeShowsTheLooksScaledAtOnceAndTheExactOnesOnceDrawn_data() {
    QTest::addColumn<QSizeF>("newSize");
    QTest::addColumn<bool>("litBefore");
    QTest::addColumn<bool>("litAfter");

    QTest::newRow("nearer, lit") << QSizeF(100, 100) << true << true;
    QTest::newRow("farther, lit") << QSizeF(40, 40) << true << true;
    QTest::newRow("farther, dark") << QSizeF(40, 40) << false << false;
    QTest::newRow("nearer, switched on while drawing") << QSizeF(100, 100) << false << true;
    QTest::newRow("farther, switched off while drawing") << QSizeF(40, 40) << true << false;
}

void SignalLampViewTest::aNewSizeShowsTheLooksScaledAtOnceAndTheExactOnesOnceDrawn() {
    QFETCH(QSizeF, newSize);
    QFETCH(bool, litBefore);
    QFETCH(bool, litAfter);

    LampWindow running(QSizeF(70, 70), litBefore);
    LampWindow fresh(newSize, litAfter);
    const QRect lens = fresh.view().lensRect().toAlignedRect();
    const QImage oldPicture = running.shown().copy(lens);

    running.lamp().setSize(newSize);
    running.step();
    if (litAfter != litBefore) {
        running.lamp().setActive(litAfter);
        running.step();
    }
    QVERIFY(running.view().looksPending());
    QCOMPARE(running.view().lensRect(), fresh.view().lensRect());
    const QImage expected = fresh.shown().copy(lens);
    const double scaledOff = picture::meanDifference(running.shown().copy(lens), expected);
    const double oldOff = picture::meanDifference(oldPicture, expected);
    QVERIFY2(scaledOff * 3 < oldOff,
             qPrintable(QStringLiteral("the lens is %1 levels off the new look, the old "
                                       "picture %2")
                            .arg(scaledOff)
                            .arg(oldOff)));

    running.view().waitForLooks();
    // Drawn, but not shown before a frame ends.
    QVERIFY(running.shown().copy(lens) != expected);
    running.step();
    QVERIFY(!running.view().looksPending());
    QCOMPARE(running.shown().copy(lens), expected);
}

// Sizes changed frame after frame, faster than the worker draws: whatever it drew for a size
// that is no longer shown never reaches the window, and the newest size's looks do.
void SignalLampViewTest::onlyTheNewestSizesLooksAreShown_data() {
    QTest::addColumn<QList<QSizeF>>("sizes");

    QTest::newRow("two steps farther") << QList<QSizeF>{{60, 60}, {40, 40}};
    QTest::newRow("away and back") << QList<QSizeF>{{60, 60}, {80, 80}};
    QTest::newRow("three steps, the last nearer") << QList<QSizeF>{{60, 60}, {40, 40}, {100, 100}};
}

void SignalLampViewTest::onlyTheNewestSizesLooksAreShown() {
    QFETCH(QList<QSizeF>, sizes);

    LampWindow running(QSizeF(80, 80), true);
    for (const QSizeF& size : sizes) {
        running.lamp().setSize(size);
        running.step();
    }
    running.view().waitForLooks();
    running.step();
    running.step();
    QVERIFY(!running.view().looksPending());
    LampWindow fresh(sizes.last(), true);
    const QRect lamp = (fresh.view().lensRect() | fresh.view().handleRect()).toAlignedRect();
    QCOMPARE(running.shown().copy(lamp), fresh.shown().copy(lamp));
}

// What scaling the lit look needs is as large as the glow, which can be the whole view: a lamp
// that stands dark in the menu keeps none of it, and one whose light has flashed keeps it for
// every size, so that a new distance while it flashes never draws it in the frame.
void SignalLampViewTest::theLitLookIsKeptReadyToScaleOnlyWhileLitOrOnceTheLightHasFlashed_data() {
    QTest::addColumn<bool>("litAtStart");
    QTest::addColumn<int>("switches");
    QTest::addColumn<bool>("newSize");
    QTest::addColumn<bool>("litReady");

    QTest::newRow("dark from the start") << false << 0 << false << false;
    QTest::newRow("lit from the start") << true << 0 << false << true;
    QTest::newRow("lit at the start, dark since") << true << 1 << false << false;
    QTest::newRow("lit at the start, dark, then a new size") << true << 1 << true << false;
    QTest::newRow("dark, then one flash") << false << 2 << false << true;
    QTest::newRow("lit at the start, then a flash") << true << 3 << false << true;
    QTest::newRow("one flash, then a new size") << false << 2 << true << true;
}

void SignalLampViewTest::theLitLookIsKeptReadyToScaleOnlyWhileLitOrOnceTheLightHasFlashed() {
    QFETCH(bool, litAtStart);
    QFETCH(int, switches);
    QFETCH(bool, newSize);
    QFETCH(bool, litReady);

    LampWindow running(QSizeF(70, 70), litAtStart);
    const auto settle = [&running] {
        running.step();
        running.view().waitForLooks();
        running.step();
    };
    for (int i = 0; i < switches; ++i) {
        running.lamp().setActive(!running.lamp().isActiveSelf());
        settle();
    }
    if (newSize) {
        running.lamp().setSize(QSizeF(40, 40));
        settle();
    }
    QVERIFY(!running.view().looksPending());
    QVERIFY(running.view().readyToScale(false));
    QCOMPARE(running.view().readyToScale(true), litReady);
}

// The lit look is as large as the glow, often the whole view. A lamp that stands dark in the menu
// before the student has pressed anything has none; the first press of a key has it drawn ahead,
// and a light that comes on unforeseen shows it drawn in that very frame.
void SignalLampViewTest::theLitLookIsDrawnOnlyOnceTheLightMayComeOn_data() {
    QTest::addColumn<bool>("litAtStart");
    QTest::addColumn<bool>("press");
    QTest::addColumn<int>("switches");
    QTest::addColumn<bool>("litDrawn");

    QTest::newRow("dark in the menu, nothing pressed") << false << false << 0 << false;
    QTest::newRow("lit at the start, dark since, nothing pressed") << true << false << 1 << false;
    QTest::newRow("dark in the menu, a key pressed") << false << true << 0 << true;
    QTest::newRow("dark, then lit unforeseen") << false << false << 1 << true;
    QTest::newRow("dark, one flash unforeseen, dark since") << false << false << 2 << true;
}

void SignalLampViewTest::theLitLookIsDrawnOnlyOnceTheLightMayComeOn() {
    QFETCH(bool, litAtStart);
    QFETCH(bool, press);
    QFETCH(int, switches);
    QFETCH(bool, litDrawn);

    // What a view opened lit shows, made first: its own first paint may not meet the other's.
    LampWindow fresh(QSizeF(70, 70), true);
    const QRect lamp = fresh.view().lensRect().toAlignedRect().adjusted(-40, -40, 40, 40);
    const QImage lit = fresh.shown().copy(lamp);
    LampWindow running(QSizeF(70, 70), litAtStart, 0.0, false);
    if (press)
        running.press();
    for (int i = 0; i < switches; ++i) {
        running.lamp().setActive(!running.lamp().isActiveSelf());
        running.step();
        // Shown in the frame in which it came on, as a view opened lit shows it (the looks drawn
        // ahead for scaling may differ by a few levels at the glow's edge).
        if (running.lamp().isActiveSelf())
            QCOMPARE_LE(picture::meanDifference(running.shown().copy(lamp), lit), 0.5);
    }
    running.step();
    running.view().waitForLooks();
    running.step();
    QVERIFY(!running.view().looksPending());
    QCOMPARE(running.view().hasLitLook(), litDrawn);
}

QTEST_MAIN(SignalLampViewTest)
#include "SignalLampViewTest.moc"
