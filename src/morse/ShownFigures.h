#pragma once

#include <QString>
#include <cmath>

// How the trainer writes its figures wherever the student reads them: the check log, the
// progress screen, the menu's speed line, the timing strip and the exported history. One place,
// so that a figure read off the window and the same figure in a spreadsheet agree.
namespace ShownFigures {

// A score in whole percent, halves to the even neighbour: 12.5 gives 12, 37.5 gives 38.
inline QString percent(double value) {
    return QString::number(static_cast<long long>(std::nearbyint(value)));
}

// A speed in words per minute with one decimal, as the menu gives the effective speed.
inline QString speed(double wordsPerMinute) {
    return QString::number(wordsPerMinute, 'f', 1);
}

// A speed keyed by the student, in whole words per minute.
inline QString keyedSpeed(double wordsPerMinute) {
    return QString::number(wordsPerMinute, 'f', 0);
}

// A keyed length in units of the speed set, with one decimal.
inline QString units(double value) {
    return QString::number(value, 'f', 1);
}

// A spacing factor as the spacing options read: 1, 1.5, 2.5, with no trailing zeros.
inline QString factor(double value) {
    QString text = QString::number(value, 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

} // namespace ShownFigures
