#pragma once

#include "keying/GameModes.h"

#include <QString>

// The line that tells a student who has not yet begun how each kind of exercise starts; the
// button is called Transmit in every kind, which alone does not say that it also starts copying.
namespace FirstStartHint {

// keyName: how this layout keys, e.g. "the space bar".
inline QString forKind(GameModes kind, const QString& keyName) {
    switch (kind) {
    case GameModes::PRACTICE_RECV:
        return QStringLiteral("Press Transmit to flash a message, then type what you read");
    case GameModes::PRACTICE_XMIT:
        return QStringLiteral("Press Transmit to get a message to send, then key it with %1").arg(keyName);
    case GameModes::CONVERSATION:
        return QStringLiteral("Press Transmit to call a station, then key your replies with %1").arg(keyName);
    }
    return {};
}

} // namespace FirstStartHint
