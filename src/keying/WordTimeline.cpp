#include "keying/WordTimeline.h"

#include "keying/KeyingFigures.h"

namespace {

using Press = KeyingEstimates::Press;
using Gap = KeyingEstimates::Gap;

double unitsOf(Press press) {
    return press == Press::Dot ? 1.0 : 3.0;
}

double unitsOf(Gap gap) {
    switch (gap) {
    case Gap::Element:
        return 1.0;
    case Gap::Character:
        return 3.0;
    case Gap::Word:
        break;
    }
    return 7.0;
}

} // namespace

KeyedWordTiming WordTimeline::of(const AdaptiveKeyDecoder::Word& word, double setUnit) {
    KeyedWordTiming timing;
    timing.word = word.text;
    for (size_t i = 0; i < word.elements.size(); ++i) {
        const AdaptiveKeyDecoder::Element& element = word.elements[i];
        // The word gap before the first press belongs between the words, not to the word.
        if (i > 0) {
            // A press after the first always follows a release; a missing gap counts as none.
            timing.keyed.append(element.gapBefore.value_or(0.0));
            timing.ideal.append(unitsOf(element.gapClass) * setUnit);
        }
        timing.keyed.append(element.held);
        timing.ideal.append(unitsOf(element.press) * setUnit);
    }
    timing.figures = KeyingFigures::of(word, setUnit).line();
    return timing;
}
