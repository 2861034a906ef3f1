/*
 * Holds a flat light's size and announces its changes.
 */
#include "scenes/LightImage.h"

LightImage::LightImage(const QString& name, const QSizeF& size, platform::SceneObject* parent)
    : SceneObject(name, parent)
    , m_size(size) {}

void LightImage::setSize(const QSizeF& size) {
    // Setting the same size again raises no event, so subscribers hear only real changes.
    if (size == m_size)
        return;
    m_size = size;
    sizeChangedEvent.raise(size);
}

platform::SceneObject* LightImage::clone(platform::SceneObject* parent) const {
    auto* copy = new LightImage(name(), m_size, parent);
    copyStateInto(*copy);
    return copy;
}
