#include "ui/widgets/FingerScroll.h"

#include "platform/FrameLoop.h"
#include "platform/ManualDriver.h"

#include <QApplication>
#include <QPointingDevice>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

using platform::FrameLoop;
using platform::ManualDriver;

namespace {

constexpr int kButtons = 40;

QPointingDevice* touchScreen() {
    static QPointingDevice* device = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return device;
}

// A shown window of a list of buttons, far taller than the window, scrolled by a finger on a
// frame clock stepped by hand; each move of the finger comes a frame after the one before.
class FingerOnList {
public:
    explicit FingerOnList(double frameDuration = 1.0 / 60.0)
        : m_clock(m_loop, frameDuration) {
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        for (int i = 0; i < kButtons; ++i) {
            auto* button = new QPushButton(QStringLiteral("Entry %1").arg(i));
            button->setFixedHeight(60);
            layout->addWidget(button);
            m_buttons.append(button);
        }
        m_area.setWidget(column);
        m_area.setWidgetResizable(true);
        m_area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_area.resize(300, 400);
        m_scroll = new FingerScroll(&m_area, m_loop);
        m_area.show();
        if (!QTest::qWaitForWindowExposed(&m_area))
            QTest::qFail("the list's window was not shown", __FILE__, __LINE__);
        m_clock.step();
    }

    QScrollBar& bar() { return *m_area.verticalScrollBar(); }
    FingerScroll& scroll() { return *m_scroll; }
    ManualDriver& clock() { return m_clock; }
    QPushButton* button(int index) { return m_buttons.at(index); }
    // Where the button's centre is in the list's viewport, where the finger touches.
    QPoint centreOf(QPushButton* button) { return button->mapTo(m_area.viewport(), button->rect().center()); }

    void down(QPoint at) {
        m_at = at;
        QTest::touchEvent(&m_area, touchScreen()).press(0, inWindow(m_at));
        QApplication::processEvents();
    }
    // Moves the finger by `by` in `steps` moves, a frame after each.
    void drag(QPoint by, int steps) {
        const QPoint from = m_at;
        for (int step = 1; step <= steps; ++step) {
            m_at = from + by * step / steps;
            QTest::touchEvent(&m_area, touchScreen()).move(0, inWindow(m_at));
            QApplication::processEvents();
            m_clock.step();
        }
    }
    void up() {
        QTest::touchEvent(&m_area, touchScreen()).release(0, inWindow(m_at));
        QApplication::processEvents();
    }
    void swipe(QPoint from, QPoint by, int steps) {
        down(from);
        drag(by, steps);
        up();
    }
    // Runs frames until the list has stopped gliding, at most `seconds` of them; the frames run.
    int settle(double seconds = 10.0) {
        int frames = 0;
        const int most = int(seconds / m_clock.frameDuration());
        while (m_scroll->isGliding() && frames < most) {
            m_clock.step();
            ++frames;
        }
        return frames;
    }

private:
    QPoint inWindow(QPoint inViewport) { return m_area.viewport()->mapTo(&m_area, inViewport); }

    FrameLoop m_loop;
    ManualDriver m_clock;
    QScrollArea m_area;
    FingerScroll* m_scroll = nullptr;
    QList<QPushButton*> m_buttons;
    QPoint m_at;
};

// The distance a list flung at `speed` pixels per second glides before it stops.
double glideDistance(double speed) {
    return speed * speed / (2.0 * FingerScroll::kDeceleration);
}

} // namespace

class FingerScrollTest : public QObject {
    Q_OBJECT

private slots:
    void theListFollowsTheFingerWhileItDrags();
    void aFlungListGlidesOnSlowingDownUntilItStops_data();
    void aFlungListGlidesOnSlowingDownUntilItStops();
    void aGlideEndsInThePlaceAndAtTheMomentTheFrameClockSaysAtAnyFrameRate();
    void aFingerThatRestsBeforeLiftingLeavesTheListWhereItIs();
    void aGlideStopsAtTheEndOfTheList();
    void aTapClicksTheEntryUnderTheFingerOnceAndADragClicksNothing_data();
    void aTapClicksTheEntryUnderTheFingerOnceAndADragClicksNothing();
    void aTouchOnAGlidingListStopsItAndClicksNothing();
};

void FingerScrollTest::theListFollowsTheFingerWhileItDrags() {
    FingerOnList list;
    list.down({150, 300});
    int travelled = 0;
    // Up the screen and back down a little: the list moves with the finger pixel for pixel.
    for (const int to : {-40, -120, -200, -150}) {
        list.drag({0, to - travelled}, 1);
        travelled = to;
        QCOMPARE(list.bar().value(), -travelled);
    }
    // Down past where it started: the list stops at its start.
    list.drag({0, 400}, 2);
    QCOMPARE(list.bar().value(), 0);
    list.up();
}

void FingerScrollTest::aFlungListGlidesOnSlowingDownUntilItStops_data() {
    QTest::addColumn<int>("travel"); // pixels down the screen the finger moves in six frames
    QTest::newRow("upwards") << -150;
    QTest::newRow("downwards, from further down the list") << 150;
}

void FingerScrollTest::aFlungListGlidesOnSlowingDownUntilItStops() {
    QFETCH(int, travel);
    FingerOnList list;
    const int start = 1000;
    list.bar().setValue(start);
    list.swipe({150, 200}, {0, travel}, 6);
    const int lifted = list.bar().value();
    QCOMPARE(lifted, start - travel);
    QVERIFY(list.scroll().isGliding());

    // Each frame the list goes on the same way as the finger sent it, by less than the frame before.
    const int direction = travel < 0 ? 1 : -1;
    int previous = lifted;
    // It starts off no faster than the finger moved, a sixth of its travel a frame.
    int previousStep = std::abs(travel) / 6;
    for (int frame = 0; frame < 10; ++frame) {
        list.clock().step();
        const int step = (list.bar().value() - previous) * direction;
        // A pixel either way is the rounding to whole pixels.
        QVERIFY2(step > 0 && step <= previousStep + 1,
                 qPrintable(QStringLiteral("frame %1: %2").arg(frame).arg(step)));
        previous = list.bar().value();
        previousStep = step;
    }
    list.settle();
    QVERIFY(!list.scroll().isGliding());
    // The finger's speed: its travel in six frames of a sixtieth of a second.
    const double speed = std::abs(travel) * 10.0;
    QVERIFY2(std::abs(std::abs(list.bar().value() - lifted) - glideDistance(speed)) <= 1.0,
             qPrintable(QStringLiteral("glided %1").arg(list.bar().value() - lifted)));
    const int stopped = list.bar().value();
    list.clock().step(30);
    QCOMPARE(list.bar().value(), stopped);
}

// The same flick stops at the same place, after the same time, at 30 frames a second as at 120.
void FingerScrollTest::aGlideEndsInThePlaceAndAtTheMomentTheFrameClockSaysAtAnyFrameRate() {
    QList<int> stoppedAt;
    QList<double> glidedFor;
    for (const double fps : {30.0, 120.0}) {
        FingerOnList list(1.0 / fps);
        // The finger moves 600 pixels a second for a fifth of a second at either rate.
        const int moves = int(fps / 5.0);
        list.swipe({150, 350}, {0, -120}, moves);
        const int frames = list.settle();
        stoppedAt.append(list.bar().value());
        glidedFor.append(frames / fps);
    }
    QVERIFY2(std::abs(stoppedAt.at(0) - stoppedAt.at(1)) <= 1,
             qPrintable(QStringLiteral("%1 against %2").arg(stoppedAt.at(0)).arg(stoppedAt.at(1))));
    QVERIFY(stoppedAt.at(0) > 120);
    // Each stops within a frame of the longer frame of when the clock says it should.
    const double shouldTake = 600.0 / FingerScroll::kDeceleration;
    for (const double seconds : glidedFor)
        QVERIFY2(std::abs(seconds - shouldTake) <= 1.0 / 30.0, qPrintable(QString::number(seconds)));
}

void FingerScrollTest::aFingerThatRestsBeforeLiftingLeavesTheListWhereItIs() {
    FingerOnList list;
    list.down({150, 350});
    list.drag({0, -200}, 4);
    // A fifth of a second still, longer than the speed is measured over.
    list.drag({0, 0}, 12);
    list.up();
    QCOMPARE(list.bar().value(), 200);
    QVERIFY(!list.scroll().isGliding());
    list.clock().step(30);
    QCOMPARE(list.bar().value(), 200);
}

void FingerScrollTest::aGlideStopsAtTheEndOfTheList() {
    FingerOnList list;
    list.bar().setValue(list.bar().maximum() - 200);
    list.swipe({150, 350}, {0, -300}, 6);
    QVERIFY(list.settle(2.0) < int(2.0 * 60));
    QCOMPARE(list.bar().value(), list.bar().maximum());
    QVERIFY(!list.scroll().isGliding());
}

void FingerScrollTest::aTapClicksTheEntryUnderTheFingerOnceAndADragClicksNothing_data() {
    QTest::addColumn<QPoint>("moved");
    QTest::addColumn<int>("clicks");
    QTest::newRow("a tap") << QPoint(0, 0) << 1;
    QTest::newRow("a tap with a tremble of the finger") << QPoint(3, 4) << 1;
    QTest::newRow("a drag down") << QPoint(0, 120) << 0;
    QTest::newRow("a finger moved away sideways") << QPoint(60, 0) << 0;
    QTest::newRow("a drag up and back") << QPoint(0, -60) << 0;
}

void FingerScrollTest::aTapClicksTheEntryUnderTheFingerOnceAndADragClicksNothing() {
    QFETCH(QPoint, moved);
    QFETCH(int, clicks);
    FingerOnList list;
    list.bar().setValue(600);
    QPushButton* touched = list.button(12);
    const QPoint at = list.centreOf(touched);
    QVERIFY2(at.y() > 100 && at.y() < 300, qPrintable(QString::number(at.y())));
    QList<std::shared_ptr<QSignalSpy>> spies;
    for (int i = 0; i < kButtons; ++i)
        spies.append(std::make_shared<QSignalSpy>(list.button(i), &QPushButton::clicked));

    list.down(at);
    list.drag(moved, 2);
    if (moved.y() < 0)
        list.drag(-moved, 2);
    list.up();
    list.settle();

    int heard = 0;
    for (int i = 0; i < kButtons; ++i) {
        const int count = int(spies.at(i)->count());
        heard += count;
        if (count > 0)
            QCOMPARE(list.button(i), touched);
    }
    QCOMPARE(heard, clicks);
}

// A finger that lands on a list still gliding holds it there, as a hand stops a turning wheel;
// the entry under it is not what the student meant to press.
void FingerScrollTest::aTouchOnAGlidingListStopsItAndClicksNothing() {
    FingerOnList list;
    list.swipe({150, 350}, {0, -150}, 6);
    list.clock().step(5);
    QVERIFY(list.scroll().isGliding());
    QList<std::shared_ptr<QSignalSpy>> spies;
    for (int i = 0; i < kButtons; ++i)
        spies.append(std::make_shared<QSignalSpy>(list.button(i), &QPushButton::clicked));

    list.down({150, 200});
    const int caught = list.bar().value();
    QVERIFY(!list.scroll().isGliding());
    list.clock().step(10);
    QCOMPARE(list.bar().value(), caught);
    list.up();
    list.clock().step(10);
    QCOMPARE(list.bar().value(), caught);
    for (const auto& spy : spies)
        QCOMPARE(spy->count(), 0);
}

QTEST_MAIN(FingerScrollTest)
#include "FingerScrollTest.moc"
