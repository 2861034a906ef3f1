#include "platform/LogCategories.h"

// Debug lines (one per flashed element, for instance) are off unless QT_LOGGING_RULES turns them on.

Q_LOGGING_CATEGORY(lcPlatform, "morselight.platform", QtInfoMsg)
Q_LOGGING_CATEGORY(lcMorse, "morselight.morse", QtInfoMsg)
Q_LOGGING_CATEGORY(lcContent, "morselight.content", QtInfoMsg)
Q_LOGGING_CATEGORY(lcExercise, "morselight.exercise", QtInfoMsg)
Q_LOGGING_CATEGORY(lcProgress, "morselight.progress", QtInfoMsg)
Q_LOGGING_CATEGORY(lcKeying, "morselight.keying", QtInfoMsg)
Q_LOGGING_CATEGORY(lcScenes, "morselight.scenes", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUi, "morselight.ui", QtInfoMsg)
