/*
 * Holds the Morse code table and the teaching order, and builds on them the encoding, the
 * decoding, the random practice messages and the grading of a copy. Characters become token lists
 * through codeTable(), and decoding runs that lookup over the taught characters until one gives
 * the same list. A practice message takes one drawItem call per character, each choosing from the
 * start of the teaching order. The timing values are static fields shared by the whole program:
 * the setters write them, and getUnitTime and getUserCode read them afresh on each call, so a
 * change counts from the next call on.
 */
#include "morse/MorseCharacter.h"

#include "morse/UnitCharacterName.h"
#include "platform/LogCategories.h"

#include <QHash>
#include <QRandomGenerator>
#include <algorithm>

namespace {

struct CodeEntry {
    QChar key;
    QStringView pattern; // '.' for a dot, '-' for a dash
};

// "[" and "]" borrow the code of "(" because the table has no code of their own for them.
constexpr CodeEntry kCodeEntries[] = {
    {u'A', u".-"},     {u'B', u"-..."},   {u'C', u"-.-."},   {u'D', u"-.."},    {u'E', u"."},
    {u'F', u"..-."},   {u'G', u"--."},    {u'H', u"...."},   {u'I', u".."},     {u'J', u".---"},
    {u'K', u"-.-"},    {u'L', u".-.."},   {u'M', u"--"},     {u'N', u"-."},     {u'O', u"---"},
    {u'P', u".--."},   {u'Q', u"--.-"},   {u'R', u".-."},    {u'S', u"..."},    {u'T', u"-"},
    {u'U', u"..-"},    {u'V', u"...-"},   {u'W', u".--"},    {u'X', u"-..-"},   {u'Y', u"-.--"},
    {u'Z', u"--.."},   {u'0', u"-----"},  {u'1', u".----"},  {u'2', u"..---"},  {u'3', u"...--"},
    {u'4', u"....-"},  {u'5', u"....."},  {u'6', u"-...."},  {u'7', u"--..."},  {u'8', u"---.."},
    {u'9', u"----."},  {u'.', u".-.-.-"}, {u',', u"--..--"}, {u'?', u"..--.."}, {u'/', u"-..-."},
    {u'-', u"-....-"}, {u':', u"---..."}, {u'(', u"-.--."},  {u')', u"-.--.-"}, {u'[', u"-.--."},
    {u']', u"-.--."},
};

struct SpelledOutMark {
    QChar mark;
    QStringView letters;
};

// "(" and ")" have no entry, so getSemaphorePuntuation returns an empty list for them although the
// code table knows both.
constexpr SpelledOutMark kSpelledOutMarks[] = {
    {u',', u"MIM"}, {u'?', u"IMI"}, {u'.', u"AAA"}, {u'/', u"XE"},
    {u'-', u"DU"},  {u':', u"OS"},  {u'[', u"NK"},  {u']', u"KK"},
};

// The gap token goes in front of each element but the first, so a list neither begins nor ends
// with one: ".-" gives dot, flash space, dash. Any symbol other than '.' becomes a dash.
QStringList codeListFromPattern(QStringView pattern) {
    QStringList codeList;
    for (const QChar element : pattern) {
        if (!codeList.isEmpty())
            codeList.append(UnitCharacterName::FLASH_SPACE);
        codeList.append(element == u'.' ? UnitCharacterName::DOT : UnitCharacterName::DASH);
    }
    return codeList;
}

QHash<QString, QStringList> buildCodeTable() {
    QHash<QString, QStringList> table;
    for (const CodeEntry& entry : kCodeEntries)
        table.insert(QString(entry.key), codeListFromPattern(entry.pattern));
    // With the space in the table, getCharacter returns the word gap for it without a special
    // case.
    table.insert(QStringLiteral(" "), QStringList{UnitCharacterName::WORD_SPACE});
    return table;
}

// Built on the first call and shared by reference afterwards, since one decoding search alone can
// make 44 lookups.
const QHash<QString, QStringList>& codeTable() {
    static const QHash<QString, QStringList> table = buildCodeTable();
    return table;
}

// The auto trainer introduces characters in this order, and the decoder searches in it.
constexpr QStringView kTeachingOrder = u"KMRSUAPTLOWI.NJEF0Y,VG5/Q9ZH38B?427C1D6X-():";

constexpr QChar kFiller = u'\u25A0';
constexpr QChar kBacktick = u'`';

// A newChar list that is empty or starts with a space is how callers say "nothing is hidden".
bool backtickRuleApplies(const QList<QChar>& newChar) {
    return !newChar.isEmpty() && newChar.first() != u' ';
}

// Both characters arrive in uppercase, but newChar is compared as the caller gave it, so its
// letters must be uppercase to earn the backtick's credit.
bool positionIsCorrect(QChar typed, QChar expected, const QList<QChar>& newChar, bool backtickRule) {
    if (typed == expected)
        return true;
    return backtickRule && typed == kBacktick && newChar.contains(expected);
}

} // namespace

QStringList MorseCharacter::getCharacter(const QString& value) {
    return codeTable().value(value.toUpper());
}

// Each listed character has a code, so an empty charList matches nothing. "[" and "]" are not in
// the teaching order, which is why the code they share with "(" decodes as "(".
QString MorseCharacter::getCovertCodeToCharacter(const QStringList& charList) {
    const QStringList& levels = autoTrainerLevelList();
    const auto match = std::find_if(levels.cbegin(), levels.cend(), [&charList](const QString& character) {
        return getCharacter(character) == charList;
    });
    return match == levels.cend() ? QString() : *match;
}

// The value has to be exactly one mark. "," goes through "MIM" and yields dash, flash space, dash,
// dot, flash space, dot, dash, flash space, dash: gaps inside the letters, none between them.
QStringList MorseCharacter::getSemaphorePuntuation(const QString& value) {
    QStringList spelledOut;
    for (const SpelledOutMark& entry : kSpelledOutMarks) {
        if (value != entry.mark)
            continue;
        for (const QChar letter : entry.letters)
            spelledOut.append(getCharacter(QString(letter)));
    }
    return spelledOut;
}

const QStringList& MorseCharacter::autoTrainerLevelList() {
    static const QStringList levels = [] {
        QStringList characters;
        for (const QChar character : kTeachingOrder)
            characters.append(QString(character));
        return characters;
    }();
    return levels;
}

// Levels count from 0, so level 0 gives "K" and level 2 gives "R". Outside the list, value()
// returns an empty string instead of failing.
QString MorseCharacter::getNewCharacter(int level) {
    return autoTrainerLevelList().value(level);
}

QStringList MorseCharacter::charactersTaughtUpTo(int level) {
    const QStringList& levels = autoTrainerLevelList();
    // Level 1 gives a count of 2, hence K and M. Widening before the addition keeps the largest
    // int from overflowing where qsizetype is 64 bits, and the clamp turns a negative level into
    // an empty list.
    return levels.mid(0, std::clamp<qsizetype>(qsizetype(level) + 1, 0, levels.size()));
}

namespace {

// draw(a, b): a uniform integer with a <= result < b.
int draw(QRandomGenerator& random, int low, int high) {
    // bounded() needs low < high, so an empty range returns low instead. A maxCharWordNumber of 1
    // therefore gives groups of one character.
    return high > low ? int(random.bounded(low, high)) : low;
}

// Picks one item in two stages: first the weighted chance of a new or difficult character, then an
// even draw from all that the level has taught. The new character is in the second pool too, so it
// turns up more often than the frequency alone suggests.
QString drawItem(QRandomGenerator& random, int level, const std::optional<QStringList>& difficultCharList,
                 int frequency, const std::optional<QStringList>& proSign) {
    const QStringList& levels = MorseCharacter::autoTrainerLevelList();
    // The draw runs from 1 to 99, so a frequency of 100 always takes this branch. Zero and the
    // default of -1 skip it without using up a random number.
    if (frequency > 0 && draw(random, 1, 100) < frequency) {
        // An empty list counts as none given, and the new character is favoured instead.
        if (difficultCharList && !difficultCharList->isEmpty())
            return difficultCharList->at(draw(random, 0, int(difficultCharList->size())));
        return MorseCharacter::getNewCharacter(level);
    }
    if (proSign) {
        // Each sign weighs as much as one character: level 1 with two signs makes a pool of four,
        // each drawn one time in four.
        QStringList pool = levels.mid(0, level + 1);
        pool += *proSign;
        return pool.value(draw(random, 0, int(pool.size())));
    }
    return levels.value(draw(random, 0, level + 1));
}

} // namespace

QString MorseCharacter::getAutoTrainerList(int level, int wordNum, int numOfCharPerWord,
                                           const std::optional<QStringList>& difficultCharList,
                                           int newCharDifficultFrequency, int maxCharWordNumber,
                                           const std::optional<QStringList>& proSign) {
    // Seeded from the system's generator rather than the millisecond clock, so that two messages
    // composed within the same millisecond still differ.
    QRandomGenerator random(QRandomGenerator::global()->generate());
    return getAutoTrainerList(random, level, wordNum, numOfCharPerWord, difficultCharList,
                              newCharDifficultFrequency, maxCharWordNumber, proSign);
}

// A given seed reproduces a message only while the number and order of the draws stay the same, so
// an extra draw here or in drawItem changes what seeded callers get.
QString MorseCharacter::getAutoTrainerList(QRandomGenerator& random, int level, int wordNum,
                                           int numOfCharPerWord,
                                           const std::optional<QStringList>& difficultCharList,
                                           int newCharDifficultFrequency, int maxCharWordNumber,
                                           const std::optional<QStringList>& proSign) {
    QString message;
    for (int group = 1; group <= wordNum; ++group) {
        // With a maximum of 7, a drawn length lies between 1 and 6, because the upper bound is
        // exclusive.
        const int length = numOfCharPerWord == -1 ? draw(random, 1, maxCharWordNumber) : numOfCharPerWord;
        for (int i = 0; i < length; ++i)
            message += drawItem(random, level, difficultCharList, newCharDifficultFrequency, proSign);
        if (group != wordNum)
            message += QLatin1Char(' ');
    }
    return message;
}

void MorseCharacter::setUnit(int wpm) {
    if (wpm <= 0) {
        qCWarning(lcMorse) << "setUnit: ignoring a speed of" << wpm << "WPM; the unit stays at" << _unit
                           << "s";
        return;
    }
    // The standard word PARIS is 50 units long, so a unit lasts 60 / (50 * wpm) seconds, which is
    // 1.2 / wpm: 0.06 s at 20 WPM.
    _unit = 1.2f / static_cast<float>(wpm);
}

// A factor on the normal gap of three units, not a length in seconds.
void MorseCharacter::setCharacterSpace(float value) {
    _characterSpaceDelay = value;
}

void MorseCharacter::setWordSpace(float value) {
    _wordSpaceDelay = value;
}

void MorseCharacter::setTCDelay(int value) {
    _tcDelay = value;
}

int MorseCharacter::getTCDelay() {
    return _tcDelay;
}

// The two delay factors stretch only the gaps between characters and words, so the characters keep
// their speed. With a unit of 0.12 s and a character factor of 1.5, a character space lasts 0.12 *
// 1.5 * 3 = 0.54 s.
float MorseCharacter::getUnitTime(const QString& token) {
    const QString lowered = token.toLower();
    if (lowered == UnitCharacterName::DOT || lowered == UnitCharacterName::FLASH_SPACE)
        return _unit;
    if (lowered == UnitCharacterName::DASH)
        return _unit * 3;
    if (lowered == UnitCharacterName::CHARACTER_SPACE)
        return (_unit * _characterSpaceDelay) * 3;
    if (lowered == UnitCharacterName::WORD_SPACE)
        return (_unit * _wordSpaceDelay) * 7;
    return 0.0f;
}

void MorseCharacter::adjustUserInput(float dotInput, float dashInput, float offset) {
    _userDot = dotInput;
    _userDash = dashInput;
    _userOff = offset;
}

QString MorseCharacter::getUserCode(float userInput) {
    // No lower bound: a press shorter than the calibrated dot is still a dot. The midpoint keeps
    // a usable dot range when equal calibration presses, common because presses last whole
    // frames, leave no tolerance at all.
    const float midpoint = (_userDot + _userDash) / 2.0f;
    // With the initial values 0.35, 0.65 and no offset, the limit is max(0.35, 0.5) = 0.5 s, and a
    // press of exactly 0.5 s is still a dot. An offset of 0.2 raises it to 0.55 s.
    const float longestDot = std::max(_userDot + _userOff, midpoint);
    return userInput <= longestDot ? UnitCharacterName::DOT : UnitCharacterName::DASH;
}

// A timing field added to the class needs its line here too, or its last value survives the reset.
void MorseCharacter::restoreInitialTiming() {
    _unit = kInitialUnit;
    _characterSpaceDelay = kInitialCharacterSpaceDelay;
    _wordSpaceDelay = kInitialWordSpaceDelay;
    _tcDelay = kInitialTCDelay;
    _userDot = kInitialUserDot;
    _userDash = kInitialUserDash;
    _userOff = kInitialUserOff;
}

QList<bool> MorseCharacter::vaildCharacterString(QString& userString, const QString& correctString,
                                                 const std::optional<QList<QChar>>& newChar) {
    // Without a list, a lone space takes its place, which switches the backtick rule off.
    const QList<QChar> newCharacters = newChar.value_or(QList<QChar>{u' '});
    const bool backtickRule = backtickRuleApplies(newCharacters);

    // Uppercasing comes before the lengths are taken because it can lengthen a text: "ß" becomes
    // "SS".
    userString = userString.toUpper();
    QString message = correctString.toUpper();
    // The longer text sets the number of grades, so missing and surplus characters both count as
    // wrong: "KM" against "KMR" gives true, true, false, and so does "KMR" against "KM".
    const qsizetype length = std::max(userString.size(), message.size());
    userString = userString.leftJustified(length, kFiller);
    message = message.leftJustified(length, kFiller);

    QList<bool> graded(length, false);
    for (qsizetype i = 0; i < length; ++i)
        graded[i] = positionIsCorrect(userString.at(i), message.at(i), newCharacters, backtickRule);
    return graded;
}
