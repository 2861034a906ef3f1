/*
 * Turns the classified presses and gaps of decoded words into timing figures and a line of text.
 * One pass over the elements feeds an average for each class and, alongside, two running totals:
 * the seconds keyed and the units the same elements would take by the book. The averages are then
 * divided by the set unit, while the speed comes from the totals alone and so does not depend on
 * that unit.
 */
#include "keying/KeyingFigures.h"

#include "morse/ShownFigures.h"

#include <QStringList>

namespace {

using Press = KeyingEstimates::Press;
using Gap = KeyingEstimates::Gap;

class Average {
public:
    void add(double value) {
        m_sum += value;
        ++m_count;
    }
    // Without samples, or with a unit that is not positive, there is no figure rather than a
    // division by zero.
    std::optional<double> inUnits(double unit) const {
        if (m_count == 0 || unit <= 0.0)
            return std::nullopt;
        return m_sum / m_count / unit;
    }

private:
    double m_sum = 0.0;
    int m_count = 0;
};

// Units a textbook hand gives each element and gap.
double idealUnits(Press press) {
    return press == Press::Dot ? 1.0 : 3.0;
}
double idealUnits(Gap gap) {
    // Inside a word, every gap that is not an element gap counts as three units.
    return gap == Gap::Element ? 1.0 : 3.0;
}

QString units(const std::optional<double>& value) {
    return value ? ShownFigures::units(*value) : QStringLiteral("-");
}

} // namespace

std::optional<double> KeyingFigures::dashToDot() const {
    // Both figures share the same unit, which cancels out: 3.3 over 1.1 units gives 3.
    if (!dot || !dash || *dot <= 0.0)
        return std::nullopt;
    return *dash / *dot;
}

KeyingFigures KeyingFigures::of(const AdaptiveKeyDecoder::Word& word, double setUnit) {
    // A word without keyed time gives empty figures and a speed of 0.
    return of(std::vector<AdaptiveKeyDecoder::Word>{word}, setUnit).value_or(KeyingFigures{});
}

std::optional<KeyingFigures> KeyingFigures::of(const std::vector<AdaptiveKeyDecoder::Word>& words,
                                               double setUnit) {
    Average dots, dashes, elementGaps, characterGaps, wordGaps;
    // Each word from its first press to its last release, against the same stretch keyed by the
    // book: their ratio is the unit the student keyed at.
    double keyed = 0.0;
    double ideal = 0.0;
    for (const AdaptiveKeyDecoder::Word& word : words) {
        for (size_t i = 0; i < word.elements.size(); ++i) {
            const AdaptiveKeyDecoder::Element& element = word.elements[i];
            (element.press == Press::Dot ? dots : dashes).add(element.held);
            keyed += element.held;
            ideal += idealUnits(element.press);
            if (!element.gapBefore)
                continue;
            // The silence before a word's first press stays out of both totals, so pausing between
            // words does not lower the speed.
            if (i == 0) {
                wordGaps.add(*element.gapBefore);
                continue;
            }
            (element.gapClass == Gap::Element ? elementGaps : characterGaps).add(*element.gapBefore);
            keyed += *element.gapBefore;
            ideal += idealUnits(element.gapClass);
        }
    }
    // Past this check at least one press was counted, so `ideal` is not zero below.
    if (keyed <= 0.0)
        return std::nullopt;
    KeyingFigures figures;
    figures.dot = dots.inUnits(setUnit);
    figures.dash = dashes.inUnits(setUnit);
    figures.elementGap = elementGaps.inUnits(setUnit);
    figures.characterGap = characterGaps.inUnits(setUnit);
    figures.wordGap = wordGaps.inUnits(setUnit);
    // At 1 WPM a unit lasts 1.2 seconds. Dot 0.1, gap 0.1 and dash 0.3 make 0.5 seconds over 5
    // units: 0.1 a unit, or 12 WPM.
    figures.keyedWpm = 1.2 / (keyed / ideal);
    return figures;
}

QString KeyingFigures::line() const {
    const std::optional<double> ratio = dashToDot();
    // Each gap named, so that the student need not know in which order the gaps are given.
    return QStringLiteral("dot %1, dash %2 units (%3 : 1); between elements %4, between letters %5, "
                          "between words %6 units; keyed at %7 WPM")
        .arg(units(dot), units(dash), ratio ? QString::number(*ratio, 'f', 1) : QStringLiteral("-"),
             units(elementGap), units(characterGap), units(wordGap), ShownFigures::keyedSpeed(keyedWpm));
}
