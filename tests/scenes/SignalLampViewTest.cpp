#include "scenes/SignalLampView.h"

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
    explicit LampWindow(const QSizeF& lightSize, bool lit = false, double handleDegrees = 0.0)
        : m_clock(m_loop)
        , m_lamp(QStringLiteral("Lamp"), lightSize)
        , m_handles(QStringLiteral("Handles"), &m_lamp) {
        m_lamp.setActive(lit);
        m_handles.setLocalEulerAngles(QVector3D(float(handleDegrees), 0.0F, 0.0F));
        m_window.resize(kWindowSize);
        m_view = new SignalLampView(&m_window, &m_lamp, &m_handles, m_loop);
        m_window.show();
        m_clock.setDeliversEvents(false);
        step();
    }

    void step() { m_clock.step(); }
    LightImage& lamp() { return m_lamp; }
    SpatialObject& handles() { return m_handles; }
    SignalLampView& view() { return *m_view; }
    QImage shown() { return m_window.grab().toImage(); }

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
    // where a stale look or handle would show: the lens and the handle.
    const QRect lamp = (fresh.view().lensRect() | fresh.view().handleRect()).toAlignedRect();
    QCOMPARE(running.shown().copy(lamp), fresh.shown().copy(lamp));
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

QTEST_MAIN(SignalLampViewTest)
#include "SignalLampViewTest.moc"
