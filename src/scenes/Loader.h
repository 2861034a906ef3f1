#pragma once

#include "platform/SceneObject.h"

namespace platform {
class SceneManager;
}

// The main scene's loader: adds the interface scene when the main scene starts.
class Loader : public platform::SceneObject {
    Q_OBJECT
public:
    explicit Loader(platform::SceneManager& scenes);

    // Adds the small interface scene when the build has one, else the standard one.
    void LoadScene();

protected:
    void start() override;

private:
    QString chooseInterfaceScene() const;

    platform::SceneManager& m_scenes;
};
