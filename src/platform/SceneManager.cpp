#include "platform/SceneManager.h"

#include "platform/FrameLoop.h"
#include "platform/LogCategories.h"

#include <functional>

namespace platform {

SceneManager::SceneManager(FrameLoop& loop, QObject* parent)
    : QObject(parent)
    , m_loop(loop)
    , m_keptAlive(new Scene(QStringLiteral("KeptAlive"), this)) {}

SceneManager::~SceneManager() {
    // Scenes go in reverse order of loading, the objects kept alive last.
    for (auto it = m_loaded.rbegin(); it != m_loaded.rend(); ++it)
        delete it->data();
    delete m_keptAlive;
}

void SceneManager::registerScene(const QString& name, Builder builder) {
    m_builders.insert(name, std::move(builder));
}

bool SceneManager::canLoad(const QString& name) const {
    return m_builders.contains(name);
}

bool SceneManager::isLoaded(const QString& name) const {
    return scene(name) != nullptr;
}

bool SceneManager::isLoadPending(const QString& name) const {
    return m_pendingLoads.contains(name);
}

void SceneManager::loadAdditive(const QString& name) {
    if (!canLoad(name)) {
        qCWarning(lcPlatform) << "No scene named" << name << "is in the build";
        return;
    }
    m_pendingLoads.append(name);
    m_loop.afterFrame([this, name] { completeLoad(name); });
}

void SceneManager::unload(const QString& name) {
    m_loop.afterFrame([this, name] { completeUnload(name); });
}

void SceneManager::loadNow(const QString& name) {
    if (!canLoad(name)) {
        qCWarning(lcPlatform) << "No scene named" << name << "is in the build";
        return;
    }
    m_pendingLoads.append(name);
    completeLoad(name);
}

void SceneManager::setActiveScene(const QString& name) {
    if (isLoaded(name))
        m_activeScene = name;
}

Scene* SceneManager::scene(const QString& name) const {
    for (const QPointer<Scene>& scene : m_loaded) {
        if (scene && scene->name() == name)
            return scene;
    }
    return nullptr;
}

QStringList SceneManager::loadedScenes() const {
    QStringList names;
    for (const QPointer<Scene>& scene : m_loaded) {
        if (scene)
            names.append(scene->name());
    }
    return names;
}

static SceneObject* findWithTagBelow(const QObject* root, const QString& tag) {
    for (QObject* child : root->children()) {
        auto* object = qobject_cast<SceneObject*>(child);
        if (!object)
            continue;
        if (object->tag() == tag && !object->isBeingDestroyed())
            return object;
        if (SceneObject* found = findWithTagBelow(object, tag))
            return found;
    }
    return nullptr;
}

SceneObject* SceneManager::findWithTag(const QString& tag) const {
    for (const QPointer<Scene>& scene : m_loaded) {
        if (scene) {
            if (SceneObject* found = findWithTagBelow(scene, tag))
                return found;
        }
    }
    return findWithTagBelow(m_keptAlive, tag);
}

void SceneManager::keepAlive(SceneObject* object) {
    object->keepAliveAcrossLoads();
    if (!object->parentObject())
        object->setParent(m_keptAlive);
}

void SceneManager::completeLoad(const QString& name) {
    m_pendingLoads.removeOne(name);
    auto* scene = new Scene(name, this);
    m_loaded.emplace_back(scene);
    if (m_activeScene.isEmpty())
        m_activeScene = name;
    m_builders.value(name)(*scene);
    qCDebug(lcPlatform) << "Scene loaded:" << name;
    sceneLoaded.raise(name);
}

void SceneManager::completeUnload(const QString& name) {
    Scene* target = scene(name);
    if (!target)
        return;
    for (SceneObject* root : target->rootObjects()) {
        if (root->isKeptAlive())
            root->setParent(m_keptAlive);
    }
    std::erase(m_loaded, QPointer<Scene>(target));
    delete target;
    if (m_activeScene == name)
        m_activeScene = m_loaded.empty() ? QString() : m_loaded.front()->name();
    qCDebug(lcPlatform) << "Scene unloaded:" << name;
    sceneUnloaded.raise(name);
}

} // namespace platform
