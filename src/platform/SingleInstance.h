#pragma once

#include "platform/SceneObject.h"

namespace platform {

// The one long-lived object of a class, reached through `instance`. A later duplicate leaves
// `instance` alone and destroys its own scene object at the end of the frame.
template <typename T> class SingleInstance {
public:
    static inline T* instance = nullptr;

protected:
    // Returns whether `self` became the instance.
    static bool claimInstance(T* self) {
        if (!instance) {
            instance = self;
            return true;
        }
        if (instance != self)
            static_cast<SceneObject*>(self)->destroy();
        return false;
    }
    static void releaseInstance(T* self) {
        if (instance == self)
            instance = nullptr;
    }
};

} // namespace platform
