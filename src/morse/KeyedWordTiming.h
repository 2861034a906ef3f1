#pragma once

#include <QList>
#include <QString>

// One word the student keyed, beside the same word keyed by the book at the speed set: for
// each, the lengths in seconds of the key held and let up in turn, from the first press to the
// last release (even places are presses, odd places the gaps between them). The figures are the
// line of the word's timing figures as the student reads it.
struct KeyedWordTiming {
    QString word;
    QList<double> ideal;
    QList<double> keyed;
    QString figures;

    static int pressesIn(const QList<double>& stretches) { return int((stretches.size() + 1) / 2); }
};
