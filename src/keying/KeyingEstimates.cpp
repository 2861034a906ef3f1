#include "keying/KeyingEstimates.h"

#include <algorithm>
#include <cmath>

namespace {

// How far one sample moves the estimates: the dot follows within a few characters, the
// proportions and the spread over a few dozen.
constexpr double kDotFollowing = 0.05;
constexpr double kProportionFollowing = 0.02;
constexpr double kSpreadFollowing = 0.02;

// A sample counts as at most this far from its class, so that one stray press or a pause for
// thought cannot drag the estimates away.
constexpr double kShortestCounted = 0.6;
constexpr double kLongestCounted = 1.6;

// The spread a calibration leaves unknown, and the range it is kept in.
constexpr double kSeedSpread = 0.2;
constexpr double kLeastSpread = 0.05;
constexpr double kMostSpread = 0.35;

// Classes stay this far apart, whatever the samples say: a dash that fell to a dot's length
// could never be told from one again.
constexpr double kLeastDashToDot = 1.8;
constexpr double kMostDashToDot = 6.0;
constexpr double kLeastCharacterToElementGap = 1.8;
constexpr double kLeastWordToCharacterGap = 1.5;

// Of the gaps that end a character, about one in five ends a word as well.
const double kCharacterGapPrior = std::log(0.8);
const double kWordGapPrior = std::log(0.2);

constexpr double kTiny = 1e-6;

} // namespace

KeyingEstimates::KeyingEstimates()
    : KeyingEstimates(Seed{}) {}

KeyingEstimates::KeyingEstimates(const Seed& seed)
    : m_seed(seed)
    , m_dot(std::max(seed.dot, kTiny))
    , m_proportion{1.0, seed.dash / m_dot, seed.elementGap / m_dot, seed.characterGap / m_dot,
                   seed.wordGap / m_dot}
    , m_spreadSquared(kSeedSpread * kSeedSpread)
    , m_spread(kSeedSpread) {
    keepProportionsApart();
}

double KeyingEstimates::deviation(int element) const {
    // Both ends of a length fall on the measuring step, each anywhere within it.
    const double relative = m_spread * mean(element);
    return std::sqrt(relative * relative + m_seed.resolution * m_seed.resolution / 6.0);
}

double KeyingEstimates::fit(double length, int element) const {
    const double sigma = deviation(element);
    const double z = (length - mean(element)) / sigma;
    return -0.5 * z * z - std::log(sigma);
}

double KeyingEstimates::pressFit(double held, Press press) const {
    if (press == Press::Dot)
        return fit(std::max(held, dot()), kDot);
    return fit(std::min(held, dash()), kDash);
}

double KeyingEstimates::gapFit(double gap, Gap gapClass) const {
    switch (gapClass) {
    case Gap::Element:
        return fit(std::max(gap, elementGap()), kElementGap);
    case Gap::Character:
        return fit(gap, kCharacterGap) + kCharacterGapPrior;
    case Gap::Word:
        return fit(std::min(gap, wordGap()), kWordGap) + kWordGapPrior;
    }
    return 0.0;
}

KeyingEstimates::Press KeyingEstimates::classifyPress(double held) const {
    return pressFit(held, Press::Dot) >= pressFit(held, Press::Dash) ? Press::Dot : Press::Dash;
}

KeyingEstimates::Gap KeyingEstimates::classifyGap(double gap) const {
    const double element = gapFit(gap, Gap::Element);
    const double character = gapFit(gap, Gap::Character);
    const double word = gapFit(gap, Gap::Word);
    if (element >= character && element >= word)
        return Gap::Element;
    return character >= word ? Gap::Character : Gap::Word;
}

double KeyingEstimates::boundary(int shorter, int longer, double shorterPrior, double longerPrior) const {
    // Between the two means the longer class fits better the longer the length: halve the
    // range until the crossing is pinned down.
    double low = mean(shorter);
    double high = mean(longer);
    for (int step = 0; step < 40; ++step) {
        const double middle = (low + high) / 2.0;
        if (fit(middle, shorter) + shorterPrior >= fit(middle, longer) + longerPrior)
            low = middle;
        else
            high = middle;
    }
    return (low + high) / 2.0;
}

double KeyingEstimates::characterBoundary() const {
    return boundary(kElementGap, kCharacterGap, 0.0, kCharacterGapPrior);
}

double KeyingEstimates::wordBoundary() const {
    return boundary(kCharacterGap, kWordGap, kCharacterGapPrior, kWordGapPrior);
}

void KeyingEstimates::learnPress(double held, Press press) {
    learn(held, press == Press::Dot ? kDot : kDash);
}

void KeyingEstimates::learnGap(double gap, Gap gapClass) {
    switch (gapClass) {
    case Gap::Element:
        learn(gap, kElementGap);
        break;
    case Gap::Character:
        learn(gap, kCharacterGap);
        break;
    case Gap::Word:
        learn(gap, kWordGap);
        break;
    }
}

void KeyingEstimates::learn(double length, int element) {
    const double ratio = std::clamp(length / mean(element), kShortestCounted, kLongestCounted);
    m_dot *= 1.0 + kDotFollowing * (ratio - 1.0);
    if (element != kDot)
        m_proportion[std::size_t(element)] *= 1.0 + kProportionFollowing * (ratio - 1.0);
    const double offBy = ratio - 1.0;
    m_spreadSquared += kSpreadFollowing * (offBy * offBy - m_spreadSquared);
    m_spread = std::sqrt(std::clamp(m_spreadSquared, kLeastSpread * kLeastSpread, kMostSpread * kMostSpread));
    keepProportionsApart();
}

void KeyingEstimates::keepProportionsApart() {
    m_proportion[kDash] = std::clamp(m_proportion[kDash], kLeastDashToDot, kMostDashToDot);
    m_proportion[kCharacterGap] =
        std::max(m_proportion[kCharacterGap], kLeastCharacterToElementGap * m_proportion[kElementGap]);
    m_proportion[kWordGap] =
        std::max(m_proportion[kWordGap], kLeastWordToCharacterGap * m_proportion[kCharacterGap]);
}
