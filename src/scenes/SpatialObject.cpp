/*
 * Works out where an object stands and how it is turned by recursing through its nearest spatial
 * ancestors. Nothing is cached, so a change to a parent shows in the next query.
 */
#include "scenes/SpatialObject.h"

SpatialObject::SpatialObject(const QString& name, platform::SceneObject* parent)
    : SceneObject(name, parent) {}

namespace {

const SpatialObject* spatialParentOf(const platform::SceneObject& object) {
    // Ancestors that are not spatial are stepped over and add no offset or turn.
    for (const platform::SceneObject* above = object.parentObject(); above; above = above->parentObject()) {
        if (const auto* spatial = qobject_cast<const SpatialObject*>(above))
            return spatial;
    }
    return nullptr;
}

} // namespace

QVector3D SpatialObject::scenePosition() const {
    const SpatialObject* parent = spatialParentOf(*this);
    if (!parent)
        return m_position;
    // The parent's turn applies to the offset first: a parent at (1,0,0) turned 90 degrees about y
    // puts a local (0,0,1) at (2,0,0).
    return parent->scenePosition() + parent->sceneRotation().rotatedVector(m_position);
}

QQuaternion SpatialObject::sceneRotation() const {
    const QQuaternion own = QQuaternion::fromEulerAngles(m_eulerAngles);
    const SpatialObject* parent = spatialParentOf(*this);
    return parent ? parent->sceneRotation() * own : own;
}

platform::SceneObject* SpatialObject::clone(platform::SceneObject* parent) const {
    auto* copy = new SpatialObject(name(), parent);
    copySpatialStateInto(*copy);
    return copy;
}

void SpatialObject::copySpatialStateInto(SpatialObject& copy) const {
    // The base copies the children too; they read the parent's place only when asked.
    copyStateInto(copy);
    copy.m_position = m_position;
    copy.m_eulerAngles = m_eulerAngles;
}
