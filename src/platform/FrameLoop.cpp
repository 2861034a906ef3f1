#include "platform/FrameLoop.h"

#include "platform/FrameAnimationDriver.h"
#include "platform/SceneObject.h"

#include <algorithm>

namespace platform {

namespace {
// The live loops, oldest first. The newest is the current one, and its driver advances Qt's
// animations: Qt takes one animation driver at a time.
std::vector<FrameLoop*>& liveLoops() {
    static std::vector<FrameLoop*> loops;
    return loops;
}
} // namespace

FrameLoop::FrameLoop(QObject* parent)
    : QObject(parent)
    , m_animationDriver(std::make_unique<FrameAnimationDriver>(this)) {
    if (FrameLoop* previous = current())
        previous->m_animationDriver->deactivate();
    liveLoops().push_back(this);
    m_animationDriver->activate();
}

// A loop may end before a newer one, as when a holder replaces its loop with a fresh one.
FrameLoop::~FrameLoop() {
    const bool wasCurrent = current() == this;
    if (wasCurrent)
        m_animationDriver->deactivate();
    std::erase(liveLoops(), this);
    if (wasCurrent && current())
        current()->m_animationDriver->activate();
}

FrameLoop* FrameLoop::current() {
    return liveLoops().empty() ? nullptr : liveLoops().back();
}

void FrameLoop::runFrame(double duration) {
    ++m_frame;
    m_deltaTime = duration;
    // A compensated sum: a plain running sum of 1/60 s frames is off by more than a nanosecond
    // after some 25 minutes, and a call due on a whole second then comes a frame late.
    const double corrected = duration - m_timeError;
    const double sum = m_time + corrected;
    m_timeError = (sum - m_time) - corrected;
    m_time = sum;
    m_inFrame = true;
    m_tasks.beginFrame(m_time, m_frame);
    m_keyboard.beginFrame();
    runFirstFrameStarts();
    runFrameTicks();
    m_tasks.resumeDue(m_time, m_deltaTime, m_frame);
    m_animationDriver->advanceFrame();
    runEndOfFrameDestruction();
    runAfterFrameActions();
    m_inFrame = false;
    emit frameFinished();
}

void FrameLoop::addObject(SceneObject* object) {
    m_objects.emplace_back(object);
}

void FrameLoop::removeObject(SceneObject* object) {
    for (QPointer<SceneObject>& entry : m_objects) {
        if (entry == object)
            entry.clear();
    }
}

void FrameLoop::destroyAtEndOfFrame(QObject* object) {
    if (object && std::find(m_pendingDestruction.begin(), m_pendingDestruction.end(), object) ==
                      m_pendingDestruction.end())
        m_pendingDestruction.emplace_back(object);
}

void FrameLoop::afterFrame(std::function<void()> action) {
    m_afterFrame.push_back(std::move(action));
}

void FrameLoop::runFirstFrameStarts() {
    // Objects created during this step start in the next frame.
    const std::vector<QPointer<SceneObject>> objects = m_objects;
    for (const QPointer<SceneObject>& object : objects) {
        if (object && !object->hasStarted() && object->isActiveInHierarchy())
            object->runStart();
    }
}

void FrameLoop::runFrameTicks() {
    std::erase_if(m_objects, [](const QPointer<SceneObject>& object) { return object.isNull(); });
    const std::vector<QPointer<SceneObject>> objects = m_objects;
    for (const QPointer<SceneObject>& object : objects) {
        if (object && object->hasStarted() && object->isActiveInHierarchy())
            object->runFrameTick();
    }
}

void FrameLoop::runEndOfFrameDestruction() {
    std::vector<QPointer<QObject>> doomed;
    doomed.swap(m_pendingDestruction);
    for (const QPointer<QObject>& object : doomed)
        delete object.data();
}

void FrameLoop::runAfterFrameActions() {
    std::vector<std::function<void()>> actions;
    actions.swap(m_afterFrame);
    for (const auto& action : actions)
        action();
}

} // namespace platform
