#include "platform/LogCategories.h"

// A desktop program is quiet unless asked: only warnings and worse are written by default. The
// diagnostic lines (every toggle, every message, one per flashed element) are turned on with
// QT_LOGGING_RULES, for instance "morselight.*.info=true" or "morselight.morse.debug=true".

Q_LOGGING_CATEGORY(lcPlatform, "morselight.platform", QtWarningMsg)
Q_LOGGING_CATEGORY(lcMorse, "morselight.morse", QtWarningMsg)
Q_LOGGING_CATEGORY(lcContent, "morselight.content", QtWarningMsg)
Q_LOGGING_CATEGORY(lcExercise, "morselight.exercise", QtWarningMsg)
Q_LOGGING_CATEGORY(lcProgress, "morselight.progress", QtWarningMsg)
Q_LOGGING_CATEGORY(lcKeying, "morselight.keying", QtWarningMsg)
Q_LOGGING_CATEGORY(lcScenes, "morselight.scenes", QtWarningMsg)
Q_LOGGING_CATEGORY(lcUi, "morselight.ui", QtWarningMsg)
