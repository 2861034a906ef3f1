/*
 * Polls the space bar each frame and turns the lamp's handles to match its changes.
 */
#include "scenes/MoveFlaps.h"

#include "platform/FrameLoop.h"
#include "platform/Keyboard.h"
#include "scenes/SpatialObject.h"

namespace {

const QVector3D kHandlesDown(90.0F, 0.0F, 0.0F);
const QVector3D kHandlesUp(0.0F, 0.0F, 0.0F);

} // namespace

MoveFlaps::MoveFlaps(SpatialObject* handles)
    : SceneObject(QStringLiteral("MoveFlaps"))
    , handles(handles) {}

void MoveFlaps::frameTick() {
    platform::FrameLoop* loop = platform::FrameLoop::current();
    if (!handles || !loop)
        return;
    const platform::Keyboard& keys = loop->keyboard();
    if (keys.wentDown(Qt::Key_Space))
        handles->setLocalEulerAngles(kHandlesDown);
    // Tested after the press, so a press and release within one frame leave the handles up.
    if (keys.cameUp(Qt::Key_Space))
        handles->setLocalEulerAngles(kHandlesUp);
}
