#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace platform {

class FrameLoop;

// Runs a frame at every tick of a precise timer at the display's refresh rate; each frame's
// duration is the steady time that really passed since the previous one.
class RealTimeDriver : public QObject {
    Q_OBJECT
public:
    explicit RealTimeDriver(FrameLoop& loop, QObject* parent = nullptr);

    void start(double framesPerSecond);
    void stop();
    bool isRunning() const { return m_timer.isActive(); }

private:
    void tick();

    FrameLoop& m_loop;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastNs = 0;
};

} // namespace platform
