#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <vector>

class QAbstractScrollArea;
class QPointingDevice;
class QScrollBar;
class QTouchEvent;
class QWidget;

namespace platform {
class FrameLoop;
}

// Lets a finger scroll a list up and down, as on a phone: the list follows the finger while it
// drags, and a list flung goes on gliding once the finger is lifted, slowing down until it stops.
// Both go by the frame clock, never by a clock of their own, so that a glide covers the same
// distance at any frame rate and on any machine. A touch that lifts before moving as far as a
// drag takes reaches the control under it as a click; a touch that catches a gliding list stops
// it and clicks nothing. Controls that take touches themselves keep them.
class FingerScroll : public QObject {
    Q_OBJECT
public:
    // How quickly a glide slows down, in pixels per second each second.
    static constexpr double kDeceleration = 2500.0;
    // A finger lifted slower than this, in pixels per second, leaves the list where it is.
    static constexpr double kSlowestFling = 150.0;
    static constexpr double kFastestFling = 6000.0;
    // How far back from its last move the finger's speed is measured, in seconds.
    static constexpr double kSpeedWindow = 0.1;
    // A finger that stood still this long before it lifted flings nothing, in seconds.
    static constexpr double kRestBeforeLift = 0.05;

    FingerScroll(QAbstractScrollArea* area, platform::FrameLoop& loop);
    ~FingerScroll() override;

    bool isGliding() const { return m_gliding; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Touch { None, Pressed, Dragging, Caught };
    struct Sample {
        double time;
        double y;
    };

    void touchBegan(const QTouchEvent& event);
    void touchMoved(const QTouchEvent& event);
    void touchEnded(QWidget* viewport, const QTouchEvent& event);
    void touchCancelled();
    void note(double y);
    double liftSpeed() const;
    void glide(double speed);
    void glideOn();
    void stopGliding();
    void clickAt(QWidget* viewport, QPointF inViewport, const QPointingDevice* device);
    // The area's own parts, not the area: it may be half gone while its parts still send events.
    // The viewport is only told apart by its address; its events tell it as a widget.
    QPointer<QObject> m_viewport;
    QPointer<QScrollBar> m_bar;
    platform::FrameLoop& m_loop;
    Touch m_touch = Touch::None;
    QPointF m_pressedAt;
    int m_valueAtPress = 0;
    std::vector<Sample> m_samples;
    bool m_gliding = false;
    double m_glideStart = 0.0;
    double m_glideFrom = 0.0;
    double m_glideSpeed = 0.0; // pixels per second the list moves at the start, signed
};
