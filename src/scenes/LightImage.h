#pragma once

#include "platform/Event.h"
#include "platform/SceneObject.h"

#include <QSizeF>

// A light shown as a flat image: a scene object with a rectangle, whose size the scene's view
// draws. A smaller rectangle stands for a light farther away.
class LightImage : public platform::SceneObject {
    Q_OBJECT
public:
    LightImage(const QString& name, const QSizeF& size, platform::SceneObject* parent = nullptr);

    QSizeF size() const { return m_size; }
    void setSize(const QSizeF& size);

    platform::SceneObject* clone(platform::SceneObject* parent) const override;

    // Raised with the new size whenever setSize changes it.
    platform::Event<QSizeF> sizeChangedEvent;

private:
    QSizeF m_size;
};
