#include "scenes/Loader.h"

#include "platform/SceneManager.h"

Loader::Loader(platform::SceneManager& scenes)
    : SceneObject(QStringLiteral("Loader"))
    , m_scenes(scenes) {}

void Loader::start() {
    m_scenes.loadAdditive(QStringLiteral("UI"));
}
