// The exercise controller's settings: the checked setters and the defaults.

#include "exercise/GameManager.h"
#include "exercise/GameManagerShared.h"
#include "morse/EffectiveSpeed.h"
#include "morse/MorseCharacter.h"
#include "platform/LogCategories.h"

using namespace exercise;

// A refused speed leaves the field, the Morse unit and the display as they were. An accepted one
// must reach m_WPM before showEffectiveSpeed(), which reads the field and not the argument.
void GameManager::setWPM(int wpm) {
    if (wpm < 1) {
        qCWarning(lcExercise) << "A speed of" << wpm << "WPM is refused; the speed stays at" << m_WPM
                              << "WPM";
        return;
    }
    m_WPM = wpm;
    MorseCharacter::setUnit(wpm);
    showEffectiveSpeed();
}

void GameManager::setCharSpaceIncrease(float factor) {
    // The finiteness test is needed as well as the range test: NaN compares false with everything,
    // so "factor <= 0" alone would let it through.
    if (!std::isfinite(factor) || factor <= 0.0f) {
        qCWarning(lcExercise) << "A character-spacing factor of" << factor << "is refused; it stays at"
                              << _charSpaceIncrease;
        return;
    }
    _charSpaceIncrease = factor;
    // The same factor is held here and in MorseCharacter, so writing only one of them would make
    // the displayed speed disagree with the character timing.
    MorseCharacter::_characterSpaceDelay = factor;
    showEffectiveSpeed();
}

void GameManager::setWordSpaceIncrease(float factor) {
    if (!std::isfinite(factor) || factor <= 0.0f) {
        qCWarning(lcExercise) << "A word-spacing factor of" << factor << "is refused; it stays at"
                              << _wordSpaceIncrease;
        return;
    }
    _wordSpaceIncrease = factor;
    MorseCharacter::_wordSpaceDelay = factor;
    showEffectiveSpeed();
}

// Always describes the speed from all three fields together, so each of the three setters calls it
// after storing its own value.
void GameManager::showEffectiveSpeed() {
    layout().showEffectiveSpeed(EffectiveSpeed::describe(m_WPM, _charSpaceIncrease, _wordSpaceIncrease));
}

void GameManager::setTCDelay(int seconds) {
    // Zero is accepted and means no delay; only negative values are refused.
    if (seconds < 0) {
        qCWarning(lcExercise) << "A transmit delay of" << seconds << "s is refused; it stays at" << _tcDelay
                              << "s";
        return;
    }
    _tcDelay = seconds;
    MorseCharacter::_tcDelay = seconds;
}

void GameManager::setBackgroundEnvironment(Background background) {
    _backgroundEnvironment = background;
    LoadBackground(background);
}

void GameManager::setUserDotTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        qCWarning(lcExercise) << "A dot time of" << seconds << "s is refused; it stays at" << _userDotTime
                              << "s";
        return;
    }
    _userDotTime = seconds;
    layout().showCalibratedDotTime(seconds);
    // Both times and the offset are passed on together, so a change to the dot alone also hands
    // over the dash time currently stored.
    MorseCharacter::adjustUserInput(_userDotTime, _userDashTime, userOffsetTime);
}

void GameManager::setUserDashTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        qCWarning(lcExercise) << "A dash time of" << seconds << "s is refused; it stays at" << _userDashTime
                              << "s";
        return;
    }
    _userDashTime = seconds;
    layout().showCalibratedDashTime(seconds);
    MorseCharacter::adjustUserInput(_userDotTime, _userDashTime, userOffsetTime);
}

// Values that have a checked setter mostly go through it, so the Morse timing and the display
// follow; the rest are plain field writes. The index fields are set separately and are not derived
// from the values beside them.
void GameManager::SetDefaults() {
    setWPM(10);
    gameMode = GameModes::PRACTICE_RECV;
    layout().showDefaultExerciseKind();
    trainingMode = TrainingModes::AUTO_TRAINER;
    trainingModeIndex = 0;
    ConversationModeTypeIndex = 0;
    ConversationModeType = kDirectionalConversation;
    setTCDelay(2);
    setCharSpaceIncrease(1.0f);
    CharSpaceIncreaseIndex = 0;
    setWordSpaceIncrease(1.0f);
    // The field alone: the light moves only when the layout announces a new distance.
    _transmitLightDistance = 0.25;
    numOfWords = 1;
    newCharFrequency = -1;
    WordSpaceIncreaseIndex = 0;
    TransmitLightDistanceIndex = 0;
    _doubleFlashActive = false;
    newCharFreqIndex = 0;
    difficultCharFreqIndex = 0;
    numOfWordsIndex = 1;
    difficultCharFrequency = -1;
    numOfCharsWord = 1;
    autoTrainerLevel = 1;
    numOfCharsWordIndex = 1;
    autoTrainerLevelIndex = 0;
    _backgroundEnvironment = Background::SIGNAL_LAMP_ONLY;
    LoadBackground(Background::SIGNAL_LAMP_ONLY);
    // Must come before the two calibration setters, because both pass this offset to
    // MorseCharacter::adjustUserInput().
    userOffsetTime = 0.11f;
    BgdEnvIndex = 0;
    // This call still passes the old dash time. The next one completes the set, leaving 0.12, 0.36
    // and 0.11 in force.
    setUserDotTime(0.12f);
    setUserDashTime(0.36f);
    // The last-used values are copied from the fields, so this block has to follow the assignments
    // above: lastWpm becomes 10 and lastLvl 1.
    lastWpm = float(m_WPM);
    lastLvl = float(autoTrainerLevel);
    lastNumWords = float(numOfWords);
    assessModeOn = false;
    lastScoreResult = _defaultLastScore;
    lastCharSpc = _charSpaceIncrease;
    lastCharsWord = float(numOfCharsWord);
    if (mobileControlsInForce()) {
        SetDefaultSplashText();
        SetDefaultMobileControls();
    }
}
