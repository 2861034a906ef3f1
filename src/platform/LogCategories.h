#pragma once

#include <QLoggingCategory>

// One diagnostic-log category per subsystem. They live in the pure library so that
// every target can log without pulling in widgets.
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
Q_DECLARE_LOGGING_CATEGORY(lcMorse)
Q_DECLARE_LOGGING_CATEGORY(lcContent)
Q_DECLARE_LOGGING_CATEGORY(lcExercise)
Q_DECLARE_LOGGING_CATEGORY(lcProgress)
Q_DECLARE_LOGGING_CATEGORY(lcKeying)
Q_DECLARE_LOGGING_CATEGORY(lcScenes)
Q_DECLARE_LOGGING_CATEGORY(lcUi)
