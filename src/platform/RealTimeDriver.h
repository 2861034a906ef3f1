#pragma once

#include "platform/FrameNeed.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <optional>

namespace platform {

class FrameLoop;

// Runs a frame at every tick of a precise timer at the display's refresh rate while something
// needs frames; each frame's duration is the steady time that really passed since the previous
// one. When nothing needs a frame it stops ticking and waits for an input event, for new work,
// or until a couple of frame periods before the next deadline, and ticks on from there, so the
// frame nearest to a due time is the same one as with frames all along.
class RealTimeDriver : public QObject {
    Q_OBJECT
public:
    explicit RealTimeDriver(FrameLoop& loop, QObject* parent = nullptr);
    ~RealTimeDriver() override;

    void start(double framesPerSecond);
    void stop();
    bool isRunning() const { return m_running; }
    // Stopped ticking until something wakes it.
    bool isWaiting() const { return m_running && m_waiting; }

    // Frames of lead before a deadline: ticking resumes this many periods before it is due.
    static constexpr int kLeadFrames = 2;
    // Seconds to wait after the frame that ran at `frameTime`, before the next one;
    // std::nullopt to tick on, infinite to wait for a wake.
    static std::optional<double> waitAfterFrame(const FrameNeed& need, double frameTime, double framePeriod);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool isInput(const QEvent* event);
    void tick();
    void planNextFrame();
    void wake();
    void resumeTicking();

    FrameLoop& m_loop;
    QPointer<FrameLoop> m_liveLoop; // the driver may outlive its loop
    QTimer m_timer;
    QTimer m_deadline;
    QElapsedTimer m_clock;
    qint64 m_lastNs = 0;
    double m_period = 1.0 / 60.0;
    bool m_running = false;
    bool m_waiting = false;
    bool m_resumeQueued = false;
};

} // namespace platform
