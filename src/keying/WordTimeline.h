#pragma once

#include "keying/AdaptiveKeyDecoder.h"
#include "morse/KeyedWordTiming.h"

// Lays a keyed word out as the timing strip shows it: its presses and the gaps between them as
// the student keyed them, and the same elements at the lengths of the speed set, each press and
// gap in the class the decoder read it as, so that the two rows have an element for element.
class WordTimeline {
public:
    WordTimeline() = delete;

    // `setUnit`: the length of a dot at the speed set, in seconds.
    static KeyedWordTiming of(const AdaptiveKeyDecoder::Word& word, double setUnit);
};
