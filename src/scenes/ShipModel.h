#pragma once

#include "scenes/SpatialObject.h"
#include "scenes/drawings/SceneDrawings.h"

// A ship of the ocean scenes: a template that the scene clones when the student chooses it,
// with one child tagged "LampBase" where the signal lamp is mounted. Its hull runs along the
// scene's z axis, the bow towards -z; its origin is amidships on the waterline.
class ShipModel : public SpatialObject {
    Q_OBJECT
public:
    ShipModel(const QString& name, drawings::ShipKind kind, platform::SceneObject* parent = nullptr);

    drawings::ShipKind kind() const { return m_kind; }

    platform::SceneObject* clone(platform::SceneObject* parent) const override;

private:
    drawings::ShipKind m_kind;
};
