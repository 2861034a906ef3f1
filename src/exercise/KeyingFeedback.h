#pragma once

#include "keying/AdaptiveKeyDecoder.h"
#include "keying/KeyingFigures.h"

#include <optional>
#include <vector>

class LayoutView;

// What transmit practice tells the student about their own timing: after each keyed word, its
// timing strip below the check log; with the graded copy, the figures of every word of the
// message, which the history keeps. A new message starts it afresh.
class KeyingFeedback {
public:
    // `setUnit`: the length of a dot at the speed set, in seconds.
    void wordKeyed(const AdaptiveKeyDecoder::Word& word, double setUnit, LayoutView& view);
    // Forgets the words keyed and takes the strip away; a message to be keyed keeps the strip's
    // room in the check log from the start.
    void startMessage(LayoutView& view, bool keyed);
    // None while no word of the message has been keyed.
    std::optional<KeyingFigures> figuresOfMessage(double setUnit) const;

private:
    std::vector<AdaptiveKeyDecoder::Word> m_words;
};
