/*
 * Picks the first interface scene that can be loaded and adds it to the running scenes.
 */
#include "scenes/Loader.h"

#include "platform/SceneManager.h"

Loader::Loader(platform::SceneManager& scenes)
    : SceneObject(QStringLiteral("Loader"))
    , m_scenes(scenes) {}

void Loader::start() {
    LoadScene();
}

void Loader::LoadScene() {
    const QString chosen = chooseInterfaceScene();
    if (chosen.isEmpty())
        return;
    // A scene that is loaded or still pending is not requested again, so repeated calls add no
    // duplicate.
    if (!m_scenes.isLoaded(chosen) && !m_scenes.isLoadPending(chosen))
        m_scenes.loadAdditive(chosen);
}

QString Loader::chooseInterfaceScene() const {
    for (const QString& name : {QStringLiteral("UISmall"), QStringLiteral("UI")}) {
        if (m_scenes.canLoad(name))
            return name;
    }
    return {};
}
