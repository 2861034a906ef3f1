/*
 * Moves a frame clock on and gives tasks, keyboard, scene objects, Qt's animations, deferred
 * deletions and after-frame actions their turn in a fixed order. Between frames nextFrameNeed()
 * looks at the same queues and lists to tell whether another frame is wanted and why, so that a
 * loop with nothing to do can rest. Work added from outside a frame is announced through
 * wakeRequested(), the cue to ask again. Objects and holders are kept as QPointers, so one
 * destroyed elsewhere reads as null and is passed over.
 */
#include "platform/FrameLoop.h"

#include "platform/FrameAnimationDriver.h"
#include "platform/SceneObject.h"

#include <algorithm>
#include <cmath>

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
    // Must come before the push_back below, after which current() is this loop.
    if (FrameLoop* previous = current())
        previous->m_animationDriver->deactivate();
    liveLoops().push_back(this);
    m_animationDriver->activate();
    m_tasks.setWorkScheduled([this] { wake(); });
    // The scheduler gets now() rather than m_time, so that between frames it also counts the time
    // since the last frame.
    m_tasks.setClock([this] { return now(); });
    connect(&m_keyboard, &Keyboard::changeQueued, this, &FrameLoop::wake);
}

// A loop may end before a newer one, as when a holder replaces its loop with a fresh one.
FrameLoop::~FrameLoop() {
    // Read before the erase, which changes what current() returns. When an older loop ends, the
    // newest one's driver is left running.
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

// Time stands still within a frame, so everything run in it reads the same moment. Between frames
// the elapsed part is added: a frame at 2.0 s read 0.3 s later gives 2.3.
double FrameLoop::now() const {
    if (m_inFrame || !m_elapsedSinceFrame)
        return m_time;
    return m_time + m_elapsedSinceFrame();
}

void FrameLoop::runFrame(double duration, FrameStart start) {
    ++m_frame;
    m_frameStart = start;
    // Cleared before the frame's work, so that a request made during this frame still brings
    // another.
    m_frameRequested = false;
    m_deltaTime = duration;
    // A compensated sum: a plain running sum of 1/60 s frames is off by more than a nanosecond
    // after some 25 minutes, and a call due on a whole second then comes a frame late.
    const double corrected = duration - m_timeError;
    const double sum = m_time + corrected;
    // What rounding added to the step, taken off the next one. If sums kept three decimals, 100 +
    // 0.0166 would give 100.017 and an error of 0.0004, and the next frame would add 0.0004 less.
    m_timeError = (sum - m_time) - corrected;
    m_time = sum;
    m_inFrame = true;
    m_tasks.beginFrame(m_time, m_frame);
    m_keyboard.beginFrame();
    runFirstFrameStarts();
    runFrameTicks();
    // Tasks resume after the ticks and so see what the objects did in this frame. Deletions come
    // after both, which keeps an object doomed during the frame usable until then.
    m_tasks.resumeDue(m_time, m_deltaTime, m_frame, start == FrameStart::Steady);
    m_animationDriver->advanceFrame();
    runEndOfFrameDestruction();
    runAfterFrameActions();
    m_inFrame = false;
    emit frameFinished();
}

// The first reason that applies is returned. A deadline comes last because it alone lets the loop
// wait; an infinite due time means that no frame is needed at all.
FrameNeed FrameLoop::nextFrameNeed() const {
    using Reason = FrameNeed::Reason;
    const auto need = [](Reason reason) { return FrameNeed{reason}; };
    if (m_frameRequested)
        return need(Reason::FrameRequested);
    if (!m_pendingDestruction.empty() || !m_afterFrame.empty())
        return need(Reason::EndOfFrameWork);
    if (!m_keyboard.isQuiet())
        return need(Reason::Keyboard);
    if (m_tasks.needsNextFrame())
        return need(Reason::WaitingTask);
    if (FrameAnimationDriver::tweensRunning() > 0)
        return need(Reason::Tween);
    if (anObjectWaitsToStart())
        return need(Reason::FirstStart);
    if (anObjectAsksEveryFrame())
        return need(Reason::ObjectAsks);
    if (aHolderHolds())
        return need(Reason::Held);
    const double due = m_tasks.nextDueTime();
    return std::isfinite(due) ? FrameNeed{Reason::Deadline, due} : FrameNeed{};
}

void FrameLoop::requestFrame() {
    m_frameRequested = true;
    wake();
}

void FrameLoop::holdEveryFrame(const QObject* holder) {
    if (!holder || std::find(m_everyFrameHolders.begin(), m_everyFrameHolders.end(), holder) !=
                       m_everyFrameHolders.end())
        return;
    m_everyFrameHolders.emplace_back(holder);
    wake();
}

void FrameLoop::releaseEveryFrame(const QObject* holder) {
    // Holds are not counted: one release ends a hold however often it was asked for. Entries of
    // destroyed holders go at the same time.
    std::erase_if(m_everyFrameHolders, [holder](const QPointer<const QObject>& entry) {
        return entry.isNull() || entry == holder;
    });
}

void FrameLoop::setHoldsEveryFrame(const QObject* holder, bool holds) {
    if (holds)
        holdEveryFrame(holder);
    else
        releaseEveryFrame(holder);
}

void FrameLoop::wake() {
    emit wakeRequested();
}

bool FrameLoop::anObjectWaitsToStart() const {
    return std::any_of(m_objects.begin(), m_objects.end(), [](const QPointer<SceneObject>& object) {
        return object && !object->hasStarted() && object->isActiveInHierarchy();
    });
}

bool FrameLoop::anObjectAsksEveryFrame() const {
    return std::any_of(m_objects.begin(), m_objects.end(), [](const QPointer<SceneObject>& object) {
        return object && object->hasStarted() && object->isActiveInHierarchy() && object->needsEveryFrame();
    });
}

bool FrameLoop::aHolderHolds() const {
    return std::any_of(m_everyFrameHolders.begin(), m_everyFrameHolders.end(),
                       [](const QPointer<const QObject>& holder) { return !holder.isNull(); });
}

void FrameLoop::addObject(SceneObject* object) {
    m_objects.emplace_back(object);
    wake();
}

void FrameLoop::removeObject(SceneObject* object) {
    for (QPointer<SceneObject>& entry : m_objects) {
        // Only emptied here; runFrameTicks() drops empty entries in the next frame.
        if (entry == object)
            entry.clear();
    }
}

void FrameLoop::destroyAtEndOfFrame(QObject* object) {
    if (object && std::find(m_pendingDestruction.begin(), m_pendingDestruction.end(), object) ==
                      m_pendingDestruction.end())
        m_pendingDestruction.emplace_back(object);
    wake();
}

void FrameLoop::afterFrame(std::function<void()> action) {
    m_afterFrame.push_back(std::move(action));
    wake();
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
        // Tested just before each object's turn, so one that an earlier tick deleted or
        // deactivated is skipped.
        if (object && object->hasStarted() && object->isActiveInHierarchy())
            object->runFrameTick();
    }
}

void FrameLoop::runEndOfFrameDestruction() {
    std::vector<QPointer<QObject>> doomed;
    // The list is emptied first, so a destructor may queue further objects; they go at the end of
    // the next frame. An object already deleted, say with its parent, reads as null, and deleting
    // null does nothing.
    doomed.swap(m_pendingDestruction);
    for (const QPointer<QObject>& object : doomed)
        delete object.data();
}

void FrameLoop::runAfterFrameActions() {
    std::vector<std::function<void()>> actions;
    // An action that calls afterFrame() adds to the emptied list, so its follow-up runs after the
    // next frame instead of extending this walk.
    actions.swap(m_afterFrame);
    for (const auto& action : actions)
        action();
}

} // namespace platform
