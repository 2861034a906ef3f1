#pragma once

#include "platform/SceneObject.h"

#include <QQuaternion>
#include <QVector3D>

// A scene object placed in space: a local position and Euler angles (degrees) in three
// dimensions below its parent. The ocean scenes and the lamp's shutter handles are built of them.
class SpatialObject : public platform::SceneObject {
    Q_OBJECT
public:
    explicit SpatialObject(const QString& name = {}, platform::SceneObject* parent = nullptr);

    QVector3D localPosition3D() const { return m_position; }
    void setLocalPosition3D(const QVector3D& position) { m_position = position; }
    QVector3D localEulerAngles() const { return m_eulerAngles; }
    void setLocalEulerAngles(const QVector3D& degrees) { m_eulerAngles = degrees; }

    // Where the object stands in its scene and how it is turned there, through every parent
    // that is placed in space.
    QVector3D scenePosition() const;
    QQuaternion sceneRotation() const;

    platform::SceneObject* clone(platform::SceneObject* parent) const override;

protected:
    void copySpatialStateInto(SpatialObject& copy) const;

private:
    QVector3D m_position;
    QVector3D m_eulerAngles;
};
