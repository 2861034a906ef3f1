#pragma once

#include "platform/Event.h"

#include <QObject>
#include <QPointF>
#include <QString>

namespace platform {

class FrameLoop;

// An object placed in a scene: it has a name and a tag, can be active or not, sits below a
// parent at a local position and rotation, gets a first-frame start and a tick every frame
// while active, and is destroyed at once or at the end of the frame.
class SceneObject : public QObject {
    Q_OBJECT
public:
    explicit SceneObject(const QString& name = {}, SceneObject* parent = nullptr);
    ~SceneObject() override;

    QString name() const { return objectName(); }
    void setName(const QString& name) { setObjectName(name); }
    QString tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }

    bool isActiveSelf() const { return m_active; }
    bool isActiveInHierarchy() const;
    void setActive(bool active);
    // Raised with the new state whenever setActive changes it, after the object's own
    // activeChanged; views that draw the object listen to it.
    Event<bool> activeChangedEvent;

    SceneObject* parentObject() const;
    void setParentObject(SceneObject* parent);

    QPointF localPosition() const { return m_localPosition; }
    void setLocalPosition(const QPointF& position) { m_localPosition = position; }
    qreal localRotation() const { return m_localRotation; }
    void setLocalRotation(qreal degrees) { m_localRotation = degrees; }
    QPointF worldPosition() const;
    qreal worldRotation() const;

    // Kept when the scene it came with is unloaded.
    void keepAliveAcrossLoads() { m_keptAlive = true; }
    bool isKeptAlive() const { return m_keptAlive; }

    void destroy(); // at the end of the frame
    void destroyNow();
    bool isBeingDestroyed() const { return m_destroyRequested; }

    // A copy of this object and its scene-object children, placed below `parent`.
    virtual SceneObject* clone(SceneObject* parent) const;

    bool hasStarted() const { return m_started; }
    // Whether the object needs a frame tick at every frame for now (it measures time across
    // frames); otherwise the loop may wait while nothing else needs a frame.
    virtual bool needsEveryFrame() const { return false; }
    void runStart();
    void runFrameTick();

protected:
    virtual void start() {}
    virtual void frameTick() {}
    virtual void activeChanged(bool /*active*/) {}
    // Copies the base state into a fresh clone; subclasses that clone add their own fields.
    void copyStateInto(SceneObject& copy) const;

private:
    QString m_tag;
    QPointF m_localPosition;
    qreal m_localRotation = 0.0;
    FrameLoop* m_loop = nullptr;
    bool m_active = true;
    bool m_started = false;
    bool m_keptAlive = false;
    bool m_destroyRequested = false;
};

} // namespace platform
