#pragma once

#include "platform/FrameLoop.h"
#include "platform/SceneObject.h"

#include <QStringList>
#include <functional>

// Small helpers that the engine-layer tests share: objects that report what the frame loop
// did to them, and a way to run code inside a frame.
namespace platformtest {

inline qint64 frameNow() {
    return platform::FrameLoop::current()->frameCount();
}

// Sets a flag when it goes out of scope; a coroutine's local of this type shows whether the
// coroutine's frame was destroyed.
struct DestructionGuard {
    bool* destroyed;
    ~DestructionGuard() { *destroyed = true; }
};

// A scene object that writes "start <name>@<frame>" and "tick <name>@<frame>" to a log and can
// run extra code in either step.
class ProbeObject : public platform::SceneObject {
public:
    ProbeObject(const QString& name, QStringList* log, platform::SceneObject* parent = nullptr)
        : platform::SceneObject(name, parent)
        , m_log(log) {}

    std::function<void()> onStart;
    std::function<void()> onTick;

protected:
    void start() override {
        if (m_log)
            m_log->append(QStringLiteral("start %1@%2").arg(name()).arg(frameNow()));
        if (onStart)
            onStart();
    }
    void frameTick() override {
        if (m_log)
            m_log->append(QStringLiteral("tick %1@%2").arg(name()).arg(frameNow()));
        if (onTick)
            onTick();
    }

private:
    QStringList* m_log;
};

// Runs `action` in the frame-tick step of the next frame, then removes itself at that frame's end.
inline void runInNextFrameTick(std::function<void()> action) {
    auto* hook = new ProbeObject(QStringLiteral("hook"), nullptr);
    hook->onTick = [hook, action = std::move(action)] {
        action();
        hook->destroy();
    };
}

} // namespace platformtest
