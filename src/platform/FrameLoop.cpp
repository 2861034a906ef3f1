#include "platform/FrameLoop.h"

#include "platform/FrameAnimationDriver.h"
#include "platform/SceneObject.h"

#include <algorithm>

namespace platform {

namespace {
FrameLoop* g_current = nullptr;
}

FrameLoop::FrameLoop(QObject* parent)
    : QObject(parent)
    , m_animationDriver(std::make_unique<FrameAnimationDriver>(this))
    , m_previous(g_current) {
    g_current = this;
    m_animationDriver->install();
}

FrameLoop::~FrameLoop() {
    m_animationDriver->uninstall();
    if (g_current == this)
        g_current = m_previous;
}

FrameLoop* FrameLoop::current() {
    return g_current;
}

void FrameLoop::runFrame(double duration) {
    ++m_frame;
    m_deltaTime = duration;
    m_time += duration;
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
