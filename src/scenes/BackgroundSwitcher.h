#pragma once

#include "exercise/Background.h"
#include "exercise/BackgroundScenes.h"
#include "platform/SceneObject.h"
#include "platform/SingleInstance.h"

#include <QStringList>

namespace platform {
class SceneManager;
}

// Switches between the background scenes so that exactly the chosen one stays loaded, and turns
// the main scene's camera off while another background shows the light.
//
// Loads and unloads complete after the frame, and the switcher may be asked twice in one frame
// (a stored background replaced at once by another). It therefore judges a scene by what it
// will be after the frame: loaded and not pending an unload, or pending a load. Unloading a
// scene whose load is pending withdraws the load, and bringing back a scene whose unload is
// pending withdraws the unload, so that no scene loads twice or comes and goes within a frame.
class BackgroundSwitcher : public platform::SceneObject,
                           public platform::SingleInstance<BackgroundSwitcher>,
                           public BackgroundScenes {
    Q_OBJECT
public:
    explicit BackgroundSwitcher(platform::SceneManager& scenes);
    ~BackgroundSwitcher() override;

    void switchTo(Background background) override;

private:
    // Each takes the other backgrounds, in the order in which they are unloaded.
    void showSignalLampOnly(const QStringList& others);
    void showShip(const QStringList& others);
    void showOnly(const QString& sceneName, const QStringList& others);

    bool willBeLoaded(const QString& sceneName) const;
    // Returns whether the scene was loaded or about to be.
    bool unloadIfLoaded(const QString& sceneName);
    void unloadAll(const QStringList& sceneNames);
    // For a scene that will not be loaded after the frame: withdraws its pending unload, or
    // else loads it. Returns whether it stays rather than loading afresh.
    bool keepOrLoad(const QString& sceneName);
    bool replaceSignalLampWith(const QString& sceneName);
    void setSignalLampCameraActive(bool active);

    platform::SceneManager& m_scenes;
};
