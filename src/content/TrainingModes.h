#pragma once

#include <QtGlobal>

// Where practice messages come from.
enum class TrainingModes : qint32 {
    AUTO_TRAINER = 0,
    INSTRUCTIONAL = 1,
    CUSTOM = 2,
};
