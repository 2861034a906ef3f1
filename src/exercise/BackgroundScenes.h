#pragma once

#include "exercise/Background.h"
#include "platform/SuppliedInterface.h"

// The background scenes as the exercise controller chooses them. The scenes supply the
// switching; without them a choice changes nothing on screen.
class BackgroundScenes : public platform::SuppliedInterface<BackgroundScenes> {
public:
    virtual void switchTo(Background background) = 0;

protected:
    ~BackgroundScenes() = default;
};
