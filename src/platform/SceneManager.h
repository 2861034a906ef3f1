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

    void registerScene(const QString& name, Builder builder);
    bool canLoad(const QString& name) const;
    bool isLoaded(const QString& name) const;
    bool isLoadPending(const QString& name) const;

    void loadAdditive(const QString& name);
    void unload(const QString& name);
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
    void completeLoad(const QString& name);
    void completeUnload(const QString& name);

    FrameLoop& m_loop;
    QHash<QString, Builder> m_builders;
    std::vector<QPointer<Scene>> m_loaded;
    QStringList m_pendingLoads;
    Scene* m_keptAlive;
    QString m_activeScene;
};

} // namespace platform
