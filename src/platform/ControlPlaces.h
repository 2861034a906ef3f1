#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

class QWidget;

namespace platform {

class FrameLoop;

// Tells the diagnostic log, at debug level, where a person can click each named control of the
// window and which control holds the focus, so that a driver outside the program (an end-to-end
// test sending events through the X server) can find controls without hard-coded pixels.
//
// A place is written once it has held for a few frames, so a sliding or fading panel reports
// where it came to rest rather than every step of the way:
//   Control "checkBtn" clickable at 640,610
//   Control "checkBtn" not clickable
//   Focus on "replayBtn"
// A frame that comes long after the one before is told too ("No frame for 420 ms"): keys and
// clicks wait for it, which explains a press that was measured short.
// Nothing is watched while the platform category's debug lines are off.
class ControlPlaces : public QObject {
    Q_OBJECT
public:
    // Watches the window once, however often it is shown; the watcher belongs to the window.
    static void watch(QWidget* window, FrameLoop& loop);
    static bool enabled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ControlPlaces(QWidget* window, FrameLoop& loop);

    struct Place {
        bool clickable = false;
        QPoint point;
        bool operator==(const Place& other) const {
            return clickable == other.clickable && (!clickable || point == other.point);
        }
    };
    struct Watch {
        Place logged;
        bool everLogged = false;
        Place seen;
        int framesHeld = 0;
    };

    void lookAtControls();
    void noteLateFrame();
    void noteFocus(QWidget* now);
    Place placeOf(QWidget* control) const;
    void settle(const QWidget* control, Watch& watch, const Place& place);
    bool anyPlaceUnsettled() const;

    QPointer<QWidget> m_window;
    FrameLoop& m_loop;
    QElapsedTimer m_sinceLastFrame;
    // Controls of the last frame; a destroyed control drops out at the next look.
    QHash<const QWidget*, Watch> m_watches;
};

} // namespace platform
