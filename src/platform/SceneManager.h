#pragma once

#include "platform/Event.h"
#include "platform/Scene.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

namespace platform {

class FrameLoop;

// The scenes the build registers, and the ones loaded side by side. Loading and unloading
// are requested during a frame and complete after it, so the objects of a newly loaded scene
// start in the following frame.
class SceneManager : public QObject {
    Q_OBJECT
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(FrameLoop& loop, QObject* parent = nullptr);
    ~SceneManager() override;

    void registerScene(const QString& name, const Builder& builder);
    bool canLoad(const QString& name) const;
    bool isLoaded(const QString& name) const;
    bool isLoadPending(const QString& name) const;
    bool isUnloadPending(const QString& name) const;

    void loadAdditive(const QString& name);
    void unload(const QString& name);
    // Withdraw the latest request for the scene that has not completed yet, so that two requests
    // of one frame can undo each other without the scene coming and going in between.
    // Each returns whether such a request was pending.
    bool cancelPendingLoad(const QString& name);
    bool cancelPendingUnload(const QString& name);
    // For the first scene of the program, before the first frame.
    void loadNow(const QString& name);

    void setActiveScene(const QString& name);
    QString activeScene() const { return m_activeScene; }
    Scene* scene(const QString& name) const;
    QStringList loadedScenes() const;

    SceneObject* findWithTag(const QString& tag) const;
    // Moves an object out of its scene so that it survives that scene's unloading.
    void keepAlive(SceneObject* object);

    Event<QString> sceneLoaded;
    Event<QString> sceneUnloaded;

private:
    struct PendingRequest {
        QString name;
        quint64 id;
    };

    quint64 queueRequest(std::vector<PendingRequest>& pending, const QString& name);
    void completeLoad(quint64 request);
    void completeUnload(quint64 request);
    void buildScene(const QString& name);
    void destroyScene(const QString& name);

    FrameLoop& m_loop;
    QHash<QString, Builder> m_builders;
    std::vector<QPointer<Scene>> m_loaded;
    std::vector<PendingRequest> m_pendingLoads;
    std::vector<PendingRequest> m_pendingUnloads;
    quint64 m_lastRequest = 0;
    Scene* m_keptAlive;
    QString m_activeScene;
};

} // namespace platform
