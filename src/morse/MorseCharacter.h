#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QRandomGenerator;

// The Morse code table, the timing values of the whole program and the copy grader. Everything
// is class-level: there is one code table and one set of timing values per run.
class MorseCharacter {
    // Ten words per minute with unstretched gaps, until the settings model applies its values.
    static constexpr float kInitialUnit = 0.12f;
    static constexpr float kInitialCharacterSpaceDelay = 1.0f;
    static constexpr float kInitialWordSpaceDelay = 1.0f;
    static constexpr int kInitialTCDelay = 8;
    static constexpr float kInitialUserDot = 0.35f;
    static constexpr float kInitialUserDash = 0.65f;
    static constexpr float kInitialUserOff = 0.0f;

public:
    MorseCharacter() = delete;

    // Code list of one character (its dots and dashes with "flash_space" between them), or an
    // empty list when the table has no entry. Lowercase letters share the uppercase entries.
    static QStringList getCharacter(const QString& value);
    // The character whose code list equals charList, searched in level order; "" when none does.
    static QString getCovertCodeToCharacter(const QStringList& charList);
    // The letters' form of eight punctuation marks, their code lists joined with nothing between.
    static QStringList getSemaphorePuntuation(const QString& value);
    // The 44 characters in the order the auto trainer introduces them.
    static const QStringList& autoTrainerLevelList();

    // The character a level introduces: entry `level` of the level list.
    static QString getNewCharacter(int level);
    // The characters taught up to `level`, in teaching order: none below level 0, and every one
    // for a level beyond the list, as an old or edited data file may hold.
    static QStringList charactersTaughtUpTo(int level);
    // One practice message of `wordNum` groups drawn from the characters of `level`, with the
    // new character (or, when given, the difficult characters) weighted by
    // `newCharDifficultFrequency` percent and procedural signs mixed in. A group length of -1
    // draws each group's length from 1 to maxCharWordNumber - 1. Uses a fresh generator seeded
    // from the system generator.
    static QString getAutoTrainerList(int level, int wordNum, int numOfCharPerWord = -1,
                                      const std::optional<QStringList>& difficultCharList = std::nullopt,
                                      int newCharDifficultFrequency = -1, int maxCharWordNumber = 7,
                                      const std::optional<QStringList>& proSign = std::nullopt);
    // The same with the caller's generator, so that tests can seed it.
    static QString getAutoTrainerList(QRandomGenerator& random, int level, int wordNum, int numOfCharPerWord,
                                      const std::optional<QStringList>& difficultCharList,
                                      int newCharDifficultFrequency, int maxCharWordNumber,
                                      const std::optional<QStringList>& proSign);

    // Timing values, written by the settings model and read by the flash player and key decoder.
    static inline float _unit = kInitialUnit;
    static inline float _characterSpaceDelay = kInitialCharacterSpaceDelay;
    static inline float _wordSpaceDelay = kInitialWordSpaceDelay;
    static inline int _tcDelay = kInitialTCDelay;
    static inline float _userDot = kInitialUserDot;
    static inline float _userDash = kInitialUserDash;
    static inline float _userOff = kInitialUserOff;

    // A speed of zero or below has no finite unit: the previous unit stays and a warning is logged.
    static void setUnit(int wpm);
    static void setCharacterSpace(float value);
    static void setWordSpace(float value);
    static void setTCDelay(int value);
    static int getTCDelay();
    // Seconds an element token lasts at the current speed and spacing; 0 for anything else.
    static float getUnitTime(const QString& token);
    static void adjustUserInput(float dotInput, float dashInput, float offset = 0.0f);
    // "dot" when the press lasts no longer than the larger of _userDot + _userOff and the midpoint
    // between _userDot and _userDash, otherwise "dash".
    static QString getUserCode(float userInput);
    // Puts every timing value back to the value it has when the program starts.
    static void restoreInitialTiming();

    // Grades a copy against the message position by position. userString is uppercased and,
    // when shorter than the message, padded with the filler U+25A0. A backtick in the copy also
    // counts where the message holds one of newChar, unless newChar is empty or starts with a space.
    static QList<bool> vaildCharacterString(QString& userString, const QString& correctString,
                                            const std::optional<QList<QChar>>& newChar = std::nullopt);
};
