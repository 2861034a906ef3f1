#pragma once

#include "content/TrainingModes.h"
#include "exercise/Background.h"
#include "keying/GameModes.h"

#include <QString>
#include <optional>

// The settings record kept in the data file. The fields are declared in the order in which the
// data file lists them. A text that was never set stays std::nullopt, which the file tells apart
// from an empty text.
struct PlayerData {
    qint32 WPM = 0;
    std::optional<QString> savedValue;
    GameModes gameMode = GameModes::PRACTICE_RECV;
    qint32 gameModeIndex = 0;
    TrainingModes trainingMode = TrainingModes::AUTO_TRAINER;
    qint32 trainingModeIndex = 0;
    std::optional<QString> ConversationModeType;
    qint32 ConversationModeTypeIndex = 0;
    qint32 TCDelay = 0;
    float CharSpaceIncrease = 0.0f;
    qint32 CharSpaceIncreaseIndex = 0;
    float WordSpaceIncrease = 0.0f;
    qint32 WordSpaceIncreaseIndex = 0;
    double TransmitLightDistance = 0.0;
    qint32 TransmitLightDistanceIndex = 0;
    bool DoubleFlashActive = false;
    qint32 newCharFrequency = 0;
    qint32 newCharFreqIndex = 0;
    qint32 difficultCharFrequency = 0;
    qint32 difficultCharFreqIndex = 0;
    qint32 numOfWords = 0;
    qint32 numOfWordsIndex = 0;
    qint32 numOfCharsWord = 0;
    qint32 numOfCharsWordIndex = 0;
    qint32 autoTrainerLevel = 0;
    qint32 autoTrainerLevelIndex = 0;
    std::optional<QString> instructionalSection;
    qint32 instructionalSectionIndex = 0;
    Background BackgroundEnvironment = Background::SIGNAL_LAMP_ONLY;
    qint32 BgdEnvIndex = 0;
    float userOffsetTime = 0.0f;
    float UserDotTime = 0.0f;
    float UserDashTime = 0.0f;
    bool hideNewChar = false;
    bool showXmitLight = false;
    bool assessModeOn = false;
    std::optional<QString> ProSignsChecked;
    std::optional<QString> DifficultCharList;
    float lastWpm = 0.0f;
    float lastLvl = 0.0f;
    float lastNumWords = 0.0f;
    float lastCharsWord = 0.0f;
    float lastScoreResult = 0.0f;
    float lastCharSpc = 0.0f;

    bool operator==(const PlayerData&) const = default;
};
