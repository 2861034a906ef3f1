#pragma once

#include "keying/AdaptiveKeyDecoder.h"

#include <QString>
#include <optional>
#include <vector>

// The figures of one keyed word that tell the student about their timing: the average dot and
// dash and the average gap of each kind, in units of the speed set, the dash's length in dots,
// and the speed the word was keyed at. A figure the word has no element for is left out.
struct KeyingFigures {
    std::optional<double> dot;
    std::optional<double> dash;
    std::optional<double> elementGap;
    std::optional<double> characterGap;
    std::optional<double> wordGap; // the gap before the word, when it followed another
    double keyedWpm = 0.0;

    std::optional<double> dashToDot() const;

    // `setUnit`: the length of a dot at the speed set, in seconds.
    static KeyingFigures of(const AdaptiveKeyDecoder::Word& word, double setUnit);
    // The figures of a message keyed word by word: every element of its words counts alike,
    // and the word gap is the average gap between them. None without a press.
    static std::optional<KeyingFigures> of(const std::vector<AdaptiveKeyDecoder::Word>& words,
                                           double setUnit);
    // One line of the figures, as the timing strip shows it.
    QString line() const;
};
