#pragma once

#include "progress/ProgressFigures.h"

#include <QList>
#include <QStringList>

// The characters a drill should weight: the ones the student copies least well.
class WeakCharacters {
public:
    WeakCharacters() = delete;

    static constexpr double kAccuracyBelow = 90.0;
    static constexpr int kMostCharacters = 6;

    // Of the level's characters (as ProgressStatistics::accuracyOf orders them, weakest first),
    // those sent at least once with an accuracy below 90 %, at most six.
    static QStringList select(const QList<CharacterAccuracy>& levelAccuracy);
};
