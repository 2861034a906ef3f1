/*
 * Turns a choice of background into scene loads and unloads. The other scenes are given up first,
 * then the chosen one is kept, brought back or loaded. With Ocean loaded, NIGHT and then LAWRENCE
 * in one frame first mark Ocean for unloading and OceanNight for loading; the second call
 * withdraws both, so Ocean stays and is told of its ship.
 */
#include "scenes/BackgroundSwitcher.h"

#include "exercise/GameManager.h"
#include "platform/SceneManager.h"
#include "scenes/BackgroundSceneNames.h"
#include "scenes/CameraManager.h"

namespace names = BackgroundSceneNames;

BackgroundSwitcher::BackgroundSwitcher(platform::SceneManager& scenes)
    : SceneObject(QStringLiteral("BackgroundSwitcher"))
    , m_scenes(scenes) {
    // Only a switcher whose claim succeeds offers itself as the supplier.
    if (claimInstance(this))
        supplyBy(this);
}

BackgroundSwitcher::~BackgroundSwitcher() {
    withdraw(this);
    releaseInstance(this);
}

void BackgroundSwitcher::switchTo(Background background) {
    switch (background) {
    case Background::SIGNAL_LAMP_ONLY:
        showSignalLampOnly({names::Ocean, names::OceanNight, names::Flashlight1, names::Flashlight2});
        return;
    case Background::LAWRENCE:
    case Background::NIMITZ:
    case Background::LCS_FREEDOM:
        showShip({names::SignalLampOnly, names::OceanNight, names::Flashlight1, names::Flashlight2});
        return;
    case Background::NIGHT:
        showOnly(names::OceanNight,
                 {names::SignalLampOnly, names::Flashlight1, names::Flashlight2, names::Ocean});
        return;
    case Background::FLASHLIGHT1:
        showOnly(names::Flashlight1,
                 {names::Ocean, names::OceanNight, names::SignalLampOnly, names::Flashlight2});
        return;
    case Background::FLASHLIGHT2:
        showOnly(names::Flashlight2,
                 {names::Ocean, names::OceanNight, names::SignalLampOnly, names::Flashlight1});
        return;
    }
    // Any other value names no background and changes nothing.
}

// The main scene's camera shows the signal lamp; it comes back only when another background goes.
void BackgroundSwitcher::showSignalLampOnly(const QStringList& others) {
    // unloadIfLoaded is true for a withdrawn load too, because replaceSignalLampWith has already
    // switched the camera off by then. With no other scene present the camera is left as it is.
    for (const QString& other : others) {
        if (unloadIfLoaded(other))
            setSignalLampCameraActive(true);
    }
    if (!willBeLoaded(names::SignalLampOnly))
        keepOrLoad(names::SignalLampOnly);
}

// The three ships share the ocean scene. A new ocean scene reads the chosen ship when it starts;
// one that stays is told to change its ship.
void BackgroundSwitcher::showShip(const QStringList& others) {
    unloadAll(others);
    // The order of the operands matters: when Ocean will be loaded anyway, the camera is not
    // touched and no second load is asked for. The right side is true only if a pending unload was
    // withdrawn, so a fresh load raises no event.
    const bool oceanStays = willBeLoaded(names::Ocean) || replaceSignalLampWith(names::Ocean);
    if (oceanStays)
        GameManager::ShipChangedEvent.raise();
}

void BackgroundSwitcher::showOnly(const QString& sceneName, const QStringList& others) {
    unloadAll(others);
    if (!willBeLoaded(sceneName))
        replaceSignalLampWith(sceneName);
}

bool BackgroundSwitcher::willBeLoaded(const QString& sceneName) const {
    if (m_scenes.isLoadPending(sceneName))
        return true;
    return m_scenes.isLoaded(sceneName) && !m_scenes.isUnloadPending(sceneName);
}

bool BackgroundSwitcher::unloadIfLoaded(const QString& sceneName) {
    // Must come before willBeLoaded, which is also true for a pending load and would lead to
    // unloading a scene that has not been loaded yet.
    if (m_scenes.cancelPendingLoad(sceneName))
        return true;
    if (!willBeLoaded(sceneName))
        return false;
    m_scenes.unload(sceneName);
    return true;
}

void BackgroundSwitcher::unloadAll(const QStringList& sceneNames) {
    for (const QString& sceneName : sceneNames)
        unloadIfLoaded(sceneName);
}

bool BackgroundSwitcher::replaceSignalLampWith(const QString& sceneName) {
    setSignalLampCameraActive(false);
    return keepOrLoad(sceneName);
}

bool BackgroundSwitcher::keepOrLoad(const QString& sceneName) {
    if (m_scenes.cancelPendingUnload(sceneName))
        return true;
    m_scenes.loadAdditive(sceneName);
    return false;
}

void BackgroundSwitcher::setSignalLampCameraActive(bool active) {
    if (CameraManager::instance && CameraManager::instance->SignalLampOnlyCamera)
        CameraManager::instance->SignalLampOnlyCamera->setActive(active);
}
