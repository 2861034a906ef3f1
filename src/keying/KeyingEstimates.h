#pragma once

#include <array>
#include <cstddef>

// Running estimates of one student's keying: how long their dots and dashes last, and how long
// they leave the key up inside a character, between characters and between words.
//
// A hand keeps its proportions better than its speed. The estimates are therefore held as one
// quickly following length (the student's dot) and the slowly learned proportion of every other
// element to it: a student who speeds up moves every estimate within a few characters, while a
// single uneven press moves the proportions hardly at all. Every sample also feeds the relative
// spread of the hand, which sets how sure a class is of a length near a boundary.
//
// Lengths are in seconds; nothing here knows of frames, widgets or settings.
class KeyingEstimates {
public:
    enum class Press { Dot, Dash };
    enum class Gap { Element, Character, Word };

    // Where the estimates start: the calibrated dot and dash and the gaps of the speed set.
    // `resolution` is the step in which lengths are measured (a frame), which blurs every
    // length by itself however steady the hand.
    struct Seed {
        double dot = 0.12;
        double dash = 0.36;
        double elementGap = 0.12;
        double characterGap = 0.36;
        double wordGap = 0.84;
        double resolution = 1.0 / 60.0;
        bool operator==(const Seed&) const = default;
    };

    KeyingEstimates();
    explicit KeyingEstimates(const Seed& seed);

    double dot() const { return mean(kDot); }
    double dash() const { return mean(kDash); }
    double elementGap() const { return mean(kElementGap); }
    double characterGap() const { return mean(kCharacterGap); }
    double wordGap() const { return mean(kWordGap); }
    // The hand's spread as a share of each length (0.1 for presses that stray about 10 %).
    double spread() const { return m_spread; }
    const Seed& seed() const { return m_seed; }

    // How well a length fits each class, as a log-likelihood. A press longer than the dash or
    // a gap longer than the word gap fits that class as well as its mean does, and likewise for
    // the shortest class, so that the classes split the lengths at single boundaries.
    double pressFit(double held, Press press) const;
    double gapFit(double gap, Gap gapClass) const;

    Press classifyPress(double held) const;
    Gap classifyGap(double gap) const;

    // The silence after which a gap is rather a character gap than an element gap, and rather
    // a word gap than a character gap.
    double characterBoundary() const;
    double wordBoundary() const;

    // Learns from one press or gap, in the class it was given.
    void learnPress(double held, Press press);
    void learnGap(double gap, Gap gapClass);

private:
    static constexpr int kDot = 0;
    static constexpr int kDash = 1;
    static constexpr int kElementGap = 2;
    static constexpr int kCharacterGap = 3;
    static constexpr int kWordGap = 4;

    double mean(int element) const { return m_dot * m_proportion[std::size_t(element)]; }
    double deviation(int element) const;
    double fit(double length, int element) const;
    double boundary(int shorter, int longer, double shorterPrior, double longerPrior) const;
    void learn(double length, int element);
    void keepProportionsApart();

    Seed m_seed;
    double m_dot;
    // Every class's mean as a multiple of the dot; the dot's own entry stays 1.
    std::array<double, 5> m_proportion;
    double m_spreadSquared;
    double m_spread;
};
