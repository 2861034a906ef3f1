#pragma once

#include <QtGlobal>

// The scene that shows the light.
enum class Background : qint32 {
    SIGNAL_LAMP_ONLY = 0,
    LAWRENCE = 1,
    NIMITZ = 2,
    LCS_FREEDOM = 3,
    NIGHT = 4,
    FLASHLIGHT1 = 5,
    FLASHLIGHT2 = 6,
};
