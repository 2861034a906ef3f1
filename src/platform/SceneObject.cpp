/*
 * Registers a scene object with the frame loop for its lifetime and works out its world placement
 * and activity from its chain of parents. The loop current at construction is remembered, and wake
 * and removal calls reach it only while it is still the current one. Nothing derived is cached, so
 * a parent's change shows in its children at the next query.
 */
#include "platform/SceneObject.h"

#include "platform/FrameLoop.h"

#include <QTransform>

namespace platform {

SceneObject::SceneObject(const QString& name, SceneObject* parent)
    : QObject(parent)
    , m_loop(FrameLoop::current()) {
    setObjectName(name);
    if (m_loop)
        m_loop->addObject(this);
}

SceneObject::~SceneObject() {
    if (m_loop && FrameLoop::current() == m_loop)
        m_loop->removeObject(this);
}

bool SceneObject::isActiveInHierarchy() const {
    for (const SceneObject* object = this; object; object = object->parentObject()) {
        if (!object->m_active)
            return false;
    }
    return true;
}

void SceneObject::setActive(bool active) {
    if (m_active == active)
        return;
    // Set before the notifications, so a listener that asks for the state gets the new one.
    m_active = active;
    if (active && m_loop && FrameLoop::current() == m_loop)
        m_loop->wake();
    activeChanged(active);
    activeChangedEvent.raise(active);
}

SceneObject* SceneObject::parentObject() const {
    return qobject_cast<SceneObject*>(parent());
}

void SceneObject::setParentObject(SceneObject* parent) {
    setParent(parent);
}

QPointF SceneObject::worldPosition() const {
    const SceneObject* parent = parentObject();
    if (!parent)
        return m_localPosition;
    QTransform toParent;
    // The local offset turns with the parent before the parent's position is added: below a parent
    // at (10, 0) turned by 90 degrees, a local (5, 0) becomes (0, 5) and ends at (10, 5).
    toParent.rotate(parent->worldRotation());
    return parent->worldPosition() + toParent.map(m_localPosition);
}

qreal SceneObject::worldRotation() const {
    const SceneObject* parent = parentObject();
    return parent ? parent->worldRotation() + m_localRotation : m_localRotation;
}

void SceneObject::destroy() {
    m_destroyRequested = true;
    if (m_loop)
        m_loop->destroyAtEndOfFrame(this);
}

void SceneObject::destroyNow() {
    delete this;
}

SceneObject* SceneObject::clone(SceneObject* parent) const {
    auto* copy = new SceneObject(name(), parent);
    copyStateInto(*copy);
    return copy;
}

void SceneObject::copyStateInto(SceneObject& copy) const {
    copy.m_tag = m_tag;
    copy.m_localPosition = m_localPosition;
    copy.m_localRotation = m_localRotation;
    copy.m_active = m_active;
    // Goes through the virtual clone(), so a subclass that overrides it makes its own type;
    // children that are no scene objects are left out.
    for (QObject* child : children()) {
        if (auto* childObject = qobject_cast<SceneObject*>(child))
            childObject->clone(&copy);
    }
}

void SceneObject::runStart() {
    m_started = true;
    start();
}

void SceneObject::runFrameTick() {
    frameTick();
}

} // namespace platform
