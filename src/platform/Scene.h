#pragma once

#include "platform/SceneObject.h"

#include <QObject>
#include <QString>
#include <vector>

namespace platform {

// A loaded scene: the root objects that came with it. Unloading it destroys them, except the
// ones kept alive across loads.
class Scene : public QObject {
    Q_OBJECT
public:
    explicit Scene(const QString& name, QObject* parent = nullptr);

    QString name() const { return objectName(); }

    // Takes ownership of a root object.
    template <typename T> T* add(T* object) {
        object->setParent(this);
        return object;
    }

    std::vector<SceneObject*> rootObjects() const;
};

} // namespace platform
