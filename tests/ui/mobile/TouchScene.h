#pragma once

#include "ExerciseScene.h"

#include <QPoint>
#include <QSize>

class QPointingDevice;
class QWidget;

// The trainer booted in the touch layout in a window of a phone's or a tablet's size, used
// with a finger: taps, holds and swipes reach the window as touch events, and Qt makes of
// them whatever it makes of a real touch screen's.
class TouchScene : public ExerciseScene {
public:
    explicit TouchScene(QSize window = QSize(412, 915), ProgramFixture::Setup setup = {});

    void boot();
    void showWindowAt(QSize size);

    // Touches the control's centre and lifts the finger in the same place; false, with nothing
    // touched, when a student could not, because the control is hidden or covered there. A
    // control down a list that scrolls is scrolled into sight first.
    bool tap(QWidget* control);
    bool tapNamed(const QString& name);
    // Puts a finger down on the control's centre, and lifts it again.
    bool fingerDown(QWidget* control);
    void fingerUp();
    // Drags a finger from the control's centre by `distance` pixels, in steps of a frame each.
    bool swipe(QWidget* control, QPoint distance);

    QWidget* canvasChild(const QString& name) const;

private:
    void bringIntoSight(QWidget* control);
    QPoint centreInWindow(QWidget* control);

    QSize m_window;
    QPointingDevice* m_touchScreen = nullptr;
    QPoint m_fingerAt;
};
