#pragma once

#include "platform/SceneObject.h"

#include <QPointer>

class SpatialObject;

// Turns the signal lamp's shutter handles down while the student holds the space bar, the key
// that keys the lamp, and back up when it is let go.
class MoveFlaps : public platform::SceneObject {
    Q_OBJECT
public:
    explicit MoveFlaps(SpatialObject* handles);

    QPointer<SpatialObject> handles;

protected:
    void frameTick() override;
};
