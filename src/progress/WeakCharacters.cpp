/*
 * Picks the characters to drill by filtering, sorting and then cutting the list, so the cut drops
 * the better copied ones.
 */
#include "progress/WeakCharacters.h"

#include <algorithm>

QStringList WeakCharacters::select(const QList<CharacterAccuracy>& levelAccuracy) {
    QList<CharacterAccuracy> weak;
    for (const CharacterAccuracy& accuracy : levelAccuracy) {
        if (accuracy.measured() && accuracy.percent() < kAccuracyBelow)
            weak.append(accuracy);
    }
    std::stable_sort(weak.begin(), weak.end(), [](const CharacterAccuracy& a, const CharacterAccuracy& b) {
        // Cross-multiplying compares right/sent without dividing: 7 of 10 precedes 3 of 4, since 7
        // * 4 = 28 < 3 * 10 = 30.
        return static_cast<qint64>(a.right) * b.sent < static_cast<qint64>(b.right) * a.sent;
    });
    QStringList result;
    for (qsizetype index = 0; index < weak.size() && index < kMostCharacters; ++index)
        result.append(weak.at(index).character);
    return result;
}
