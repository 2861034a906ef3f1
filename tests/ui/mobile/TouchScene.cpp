#include "TouchScene.h"

#include "platform/Stage.h"
#include "ui/layout/LayoutManager.h"

#include <QApplication>
#include <QPointingDevice>
#include <QScrollArea>
#include <QTest>

namespace {

QPointingDevice* touchScreen() {
    static QPointingDevice* device = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return device;
}

ProgramFixture::Setup touchLayout(ProgramFixture::Setup setup) {
    setup.layout = LayoutModes::MOBILE;
    return setup;
}

} // namespace

TouchScene::TouchScene(QSize window, ProgramFixture::Setup setup)
    : ExerciseScene(touchLayout(std::move(setup)))
    , m_window(window)
    , m_touchScreen(touchScreen()) {}

void TouchScene::boot() {
    ExerciseScene::boot();
    showWindowAt(m_window);
    // Qt takes a press where the one before was, within the double-click time, for a double
    // click, even when that one was in a window now gone: a tap in the empty margin of the new
    // window first, so that a scene's first tap is a tap like any other.
    const QPoint margin(1, 1);
    QTest::touchEvent(&fixture.window(), m_touchScreen).press(0, margin);
    QTest::touchEvent(&fixture.window(), m_touchScreen).release(0, margin);
    QApplication::processEvents();
}

void TouchScene::showWindowAt(QSize size) {
    m_window = size;
    platform::Stage& stage = fixture.program().stage();
    stage.move(0, 0);
    stage.resize(size);
    stage.show();
    QApplication::processEvents();
    fixture.step();
}

// A control further down a list is first brought into sight, as a finger swipes the list to it.
void TouchScene::bringIntoSight(QWidget* control) {
    for (QWidget* up = control ? control->parentWidget() : nullptr; up; up = up->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(up);
            area && area->widget() && area->widget()->isAncestorOf(control)) {
            area->ensureWidgetVisible(control, 0, 0);
            QApplication::processEvents();
            return;
        }
    }
}

QPoint TouchScene::centreInWindow(QWidget* control) {
    return control->mapTo(&fixture.window(), control->rect().center());
}

bool TouchScene::tap(QWidget* control) {
    bringIntoSight(control);
    if (!fixture.canClick(control))
        return false;
    const QPoint at = centreInWindow(control);
    QTest::touchEvent(&fixture.window(), m_touchScreen).press(0, at);
    QTest::touchEvent(&fixture.window(), m_touchScreen).release(0, at);
    QApplication::processEvents();
    fixture.step();
    return true;
}

bool TouchScene::tapNamed(const QString& name) {
    return tap(canvasChild(name));
}

bool TouchScene::fingerDown(QWidget* control) {
    bringIntoSight(control);
    if (!fixture.canClick(control))
        return false;
    m_fingerAt = centreInWindow(control);
    QTest::touchEvent(&fixture.window(), m_touchScreen).press(0, m_fingerAt);
    return true;
}

void TouchScene::fingerUp() {
    QTest::touchEvent(&fixture.window(), m_touchScreen).release(0, m_fingerAt);
}

bool TouchScene::swipe(QWidget* control, QPoint distance) {
    if (!fingerDown(control))
        return false;
    constexpr int kSteps = 12;
    const QPoint start = m_fingerAt;
    for (int step = 1; step <= kSteps; ++step) {
        m_fingerAt = start + distance * step / kSteps;
        QTest::touchEvent(&fixture.window(), m_touchScreen).move(0, m_fingerAt);
        QApplication::processEvents();
        fixture.step();
    }
    fingerUp();
    QApplication::processEvents();
    return true;
}

QWidget* TouchScene::canvasChild(const QString& name) const {
    return LayoutManager::instance->mobileCanvas->findChild<QWidget*>(name);
}
