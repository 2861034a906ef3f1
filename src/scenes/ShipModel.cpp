/*
 * Constructs a ship and duplicates it under a given parent.
 */
#include "scenes/ShipModel.h"

ShipModel::ShipModel(const QString& name, drawings::ShipKind kind, platform::SceneObject* parent)
    : SpatialObject(name, parent)
    , m_kind(kind) {}

platform::SceneObject* ShipModel::clone(platform::SceneObject* parent) const {
    auto* copy = new ShipModel(name(), m_kind, parent);
    // The constructor receives only name and kind, so spatial state needs this separate step.
    copySpatialStateInto(*copy);
    return copy;
}
