#pragma once

#include <QtGlobal>

// The kind of exercise: the student reads flashes, keys a shown message, or does both in turn.
enum class GameModes : qint32 {
    PRACTICE_RECV = 0,
    PRACTICE_XMIT = 1,
    CONVERSATION = 2,
};
