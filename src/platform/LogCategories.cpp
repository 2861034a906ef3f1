#include "platform/LogCategories.h"

Q_LOGGING_CATEGORY(lcPlatform, "morselight.platform")
Q_LOGGING_CATEGORY(lcMorse, "morselight.morse")
Q_LOGGING_CATEGORY(lcContent, "morselight.content")
Q_LOGGING_CATEGORY(lcExercise, "morselight.exercise")
Q_LOGGING_CATEGORY(lcKeying, "morselight.keying")
Q_LOGGING_CATEGORY(lcScenes, "morselight.scenes")
Q_LOGGING_CATEGORY(lcUi, "morselight.ui")
