/*
 * Builds scenes from registered builders and destroys them, either at once or after the frame. A
 * deferred load or unload puts a numbered request in a queue and hands the frame loop a callback
 * with that number; the callback acts only if the request is still queued, so cancelling means
 * removing the entry. Loaded scenes stay in load order, which decides lookups by name and tag and
 * the next active scene. Objects kept alive move to a separate scene that outlasts the others.
 */
#include "platform/SceneManager.h"

#include "platform/FrameLoop.h"
#include "platform/LogCategories.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>

namespace platform {

namespace {

template <typename Request> bool isPending(const std::vector<Request>& pending, const QString& name) {
    return std::any_of(pending.begin(), pending.end(),
                       [&name](const Request& request) { return request.name == name; });
}

// The scene of a request, which leaves the queue; none when the request was cancelled.
template <typename Request> std::optional<QString> takeRequest(std::vector<Request>& pending, quint64 id) {
    const auto request =
        std::find_if(pending.begin(), pending.end(), [id](const Request& r) { return r.id == id; });
    if (request == pending.end())
        return std::nullopt;
    // Copied before the erase, which destroys the entry.
    const QString name = request->name;
    pending.erase(request);
    return name;
}

// The latest goes, so that an earlier request for the same scene keeps its place among the others.
template <typename Request> bool withdrawLatest(std::vector<Request>& pending, const QString& name) {
    const auto latest = std::find_if(pending.rbegin(), pending.rend(),
                                     [&name](const Request& request) { return request.name == name; });
    if (latest == pending.rend())
        return false;
    // A reverse iterator's base() lies one past its element, hence the extra step. For A, B, A the
    // match is index 2: its own base() is 3, that of the next is 2.
    pending.erase(std::next(latest).base());
    return true;
}

} // namespace

SceneManager::SceneManager(FrameLoop& loop, QObject* parent)
    : QObject(parent)
    , m_loop(loop)
    , m_keptAlive(new Scene(QStringLiteral("KeptAlive"), this)) {}

SceneManager::~SceneManager() {
    // Scenes go in reverse order of loading, the objects kept alive last.
    for (auto it = m_loaded.rbegin(); it != m_loaded.rend(); ++it)
        delete it->data();
    // Deleted by hand after the loaded scenes, since QObject would destroy its children only
    // later.
    delete m_keptAlive;
}

void SceneManager::registerScene(const QString& name, const Builder& builder) {
    m_builders.insert(name, builder);
}

bool SceneManager::canLoad(const QString& name) const {
    return m_builders.contains(name);
}

bool SceneManager::isLoaded(const QString& name) const {
    return scene(name) != nullptr;
}

bool SceneManager::isLoadPending(const QString& name) const {
    return isPending(m_pendingLoads, name);
}

bool SceneManager::isUnloadPending(const QString& name) const {
    return isPending(m_pendingUnloads, name);
}

// Asking twice for one name queues two requests, and each builds a scene of its own.
void SceneManager::loadAdditive(const QString& name) {
    if (!canLoad(name)) {
        qCWarning(lcPlatform) << "No scene named" << name << "is in the build";
        return;
    }
    const quint64 request = queueRequest(m_pendingLoads, name);
    m_loop.afterFrame([this, request] { completeLoad(request); });
}

// The name is not checked here; if no such scene is loaded when the request completes, nothing
// happens.
void SceneManager::unload(const QString& name) {
    const quint64 request = queueRequest(m_pendingUnloads, name);
    m_loop.afterFrame([this, request] { completeUnload(request); });
}

bool SceneManager::cancelPendingLoad(const QString& name) {
    return withdrawLatest(m_pendingLoads, name);
}

bool SceneManager::cancelPendingUnload(const QString& name) {
    return withdrawLatest(m_pendingUnloads, name);
}

quint64 SceneManager::queueRequest(std::vector<PendingRequest>& pending, const QString& name) {
    const quint64 id = ++m_lastRequest;
    pending.push_back({name, id});
    return id;
}

// The scene is built and sceneLoaded raised before this returns; queued loads of the same name
// stay queued.
void SceneManager::loadNow(const QString& name) {
    if (!canLoad(name)) {
        qCWarning(lcPlatform) << "No scene named" << name << "is in the build";
        return;
    }
    buildScene(name);
}

void SceneManager::setActiveScene(const QString& name) {
    if (isLoaded(name))
        m_activeScene = name;
}

// With two scenes of one name, the one loaded first is found.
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

// Searches depth first, a parent before its children. A child that is no SceneObject is skipped
// with all beneath it.
static SceneObject* findWithTagBelow(const QObject* root, const QString& tag) {
    for (QObject* child : root->children()) {
        auto* object = qobject_cast<SceneObject*>(child);
        if (!object)
            continue;
        // An object being destroyed is never the answer, but its children are still searched.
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
    // An object with a parent object is only marked here. destroyScene() later rescues it only if
    // it is then a root of the scene; deeper down it goes with its root.
    if (!object->parentObject())
        object->setParent(m_keptAlive);
}

void SceneManager::completeLoad(quint64 request) {
    if (const std::optional<QString> name = takeRequest(m_pendingLoads, request))
        buildScene(*name);
}

void SceneManager::buildScene(const QString& name) {
    auto* scene = new Scene(name, this);
    // Listed, and made active if no scene is, before the builder runs, so that lookups made while
    // building already find this scene.
    m_loaded.emplace_back(scene);
    if (m_activeScene.isEmpty())
        m_activeScene = name;
    m_builders.value(name)(*scene);
    qCDebug(lcPlatform) << "Scene loaded:" << name;
    sceneLoaded.raise(name);
}

void SceneManager::completeUnload(quint64 request) {
    if (const std::optional<QString> name = takeRequest(m_pendingUnloads, request))
        destroyScene(*name);
}

void SceneManager::destroyScene(const QString& name) {
    Scene* target = scene(name);
    if (!target)
        return;
    // rootObjects() returns its own vector, so changing parents does not disturb the loop. This
    // must come before the delete, which destroys the remaining children.
    for (SceneObject* root : target->rootObjects()) {
        if (root->isKeptAlive())
            root->setParent(m_keptAlive);
    }
    // Erased while the target still exists: after the delete the stored pointer would be null and
    // no longer match.
    std::erase(m_loaded, QPointer<Scene>(target));
    delete target;
    // With A and B loaded and A active, unloading A makes B active; unloading B leaves A. When
    // none remains the name is empty, and the next scene built becomes active.
    if (m_activeScene == name)
        m_activeScene = m_loaded.empty() ? QString() : m_loaded.front()->name();
    qCDebug(lcPlatform) << "Scene unloaded:" << name;
    sceneUnloaded.raise(name);
}

} // namespace platform
