#pragma once

#include <functional>
#include <utility>

// The aids of the exercise that a play consults as it goes: whether the double-flash aid is on,
// and whether assessment mode is, which plays on where the aid would halt. The exercise
// controller supplies the answers, read afresh at every question; until it does, both are off.
class PlayAids {
public:
    using Answer = std::function<bool()>;

    PlayAids() = delete;

    static void supply(Answer doubleFlashActive, Answer assessModeOn) {
        s_doubleFlashActive = std::move(doubleFlashActive);
        s_assessModeOn = std::move(assessModeOn);
    }
    static bool doubleFlashActive() { return s_doubleFlashActive && s_doubleFlashActive(); }
    static bool assessModeOn() { return s_assessModeOn && s_assessModeOn(); }

private:
    static inline Answer s_doubleFlashActive;
    static inline Answer s_assessModeOn;
};
