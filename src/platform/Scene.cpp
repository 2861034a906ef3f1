/*
 * Stores a scene's name as its object name and lists only the scene objects directly beneath it,
 * in child order.
 */
#include "platform/Scene.h"

namespace platform {

Scene::Scene(const QString& name, QObject* parent)
    : QObject(parent) {
    setObjectName(name);
}

std::vector<SceneObject*> Scene::rootObjects() const {
    std::vector<SceneObject*> roots;
    for (QObject* child : children()) {
        if (auto* object = qobject_cast<SceneObject*>(child))
            roots.push_back(object);
    }
    return roots;
}

} // namespace platform
