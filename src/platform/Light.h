/*
 * Holds an on/off flag and raises an event with the new value.
 */
#pragma once

#include "platform/Event.h"
#include "platform/SceneObject.h"

namespace platform {

// A light of a scene: switched on and off; views listen and repaint.
class Light : public SceneObject {
    Q_OBJECT
public:
    explicit Light(const QString& name = {}, SceneObject* parent = nullptr)
        : SceneObject(name, parent) {}

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) {
        // Setting the present value again raises nothing, so listeners hear only of real changes.
        if (m_enabled == enabled)
            return;
        m_enabled = enabled;
        enabledChanged.raise(enabled);
    }

    SceneObject* clone(SceneObject* parent) const override {
        auto* copy = new Light(name(), parent);
        copyStateInto(*copy);
        // Written straight to the field: the copy takes over the state without raising
        // enabledChanged.
        copy->m_enabled = m_enabled;
        return copy;
    }

    Event<bool> enabledChanged;

private:
    bool m_enabled = false;
};

} // namespace platform
