#pragma once

#include "exercise/PlayerData.h"

#include <QString>
#include <QtGlobal>
#include <bit>

// Data-file records that several tests store, load and compare. The floats are given by their
// bits where the record must match the bytes of a data file exactly.
namespace RecordSamples {

inline float floatFromBits(quint32 bits) {
    return std::bit_cast<float>(bits);
}

// What a new record holds once the defaults have been stored with nothing else changed.
inline PlayerData storedDefaults() {
    PlayerData data;
    data.WPM = 10;
    data.ConversationModeType = QStringLiteral("Directional");
    data.TCDelay = 2;
    data.CharSpaceIncrease = 1.0f;
    data.WordSpaceIncrease = 1.0f;
    data.TransmitLightDistance = 0.25;
    data.newCharFrequency = -1;
    data.difficultCharFrequency = -1;
    data.numOfWords = 1;
    data.numOfWordsIndex = 1;
    data.numOfCharsWord = 1;
    data.numOfCharsWordIndex = 1;
    data.autoTrainerLevel = 1;
    data.userOffsetTime = floatFromBits(0x3DE147AE);
    data.UserDotTime = floatFromBits(0x3DF5C28F);
    data.UserDashTime = floatFromBits(0x3EB851EC);
    data.ProSignsChecked = QString(QLatin1String(""));
    data.DifficultCharList = QString(QLatin1String(""));
    data.lastWpm = 10.0f;
    data.lastLvl = 1.0f;
    data.lastNumWords = 1.0f;
    data.lastCharsWord = 1.0f;
    data.lastScoreResult = 999.0f;
    data.lastCharSpc = 1.0f;
    return data;
}

// A record with every field away from its default, and texts beyond ASCII.
inline PlayerData varied() {
    PlayerData data;
    data.WPM = 25;
    data.savedValue = QString::fromUtf16(u"Gr\u00FC\u00DFe \u25A0 \u2261");
    data.gameMode = GameModes::CONVERSATION;
    data.gameModeIndex = 2;
    data.trainingMode = TrainingModes::CUSTOM;
    data.trainingModeIndex = 2;
    data.ConversationModeType = QStringLiteral("X");
    data.ConversationModeTypeIndex = 3;
    data.TCDelay = 5;
    data.CharSpaceIncrease = 1.5f;
    data.CharSpaceIncreaseIndex = 1;
    data.WordSpaceIncrease = 2.25f;
    data.WordSpaceIncreaseIndex = 2;
    data.TransmitLightDistance = 1.5;
    data.TransmitLightDistanceIndex = 4;
    data.DoubleFlashActive = true;
    data.newCharFrequency = 3;
    data.newCharFreqIndex = 1;
    data.difficultCharFrequency = -1;
    data.difficultCharFreqIndex = 0;
    data.numOfWords = 7;
    data.numOfWordsIndex = 6;
    data.numOfCharsWord = 4;
    data.numOfCharsWordIndex = 3;
    data.autoTrainerLevel = 12;
    data.autoTrainerLevelIndex = 11;
    data.instructionalSection = QStringLiteral("X");
    data.instructionalSectionIndex = 9;
    data.BackgroundEnvironment = Background::NIGHT;
    data.BgdEnvIndex = 4;
    data.userOffsetTime = floatFromBits(0xBD4CCCCD);
    data.UserDotTime = floatFromBits(0x3DA3D70A);
    data.UserDashTime = floatFromBits(0x3E75C28F);
    data.hideNewChar = false;
    data.showXmitLight = true;
    data.assessModeOn = true;
    data.ProSignsChecked = QStringLiteral("AR,SK");
    data.DifficultCharList = QStringLiteral("Q,Z");
    data.lastWpm = 25.0f;
    data.lastLvl = 12.0f;
    data.lastNumWords = 7.0f;
    data.lastCharsWord = 4.0f;
    data.lastScoreResult = floatFromBits(0x42855556);
    data.lastCharSpc = 1.5f;
    return data;
}

} // namespace RecordSamples
