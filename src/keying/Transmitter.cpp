#include "keying/Transmitter.h"

#include "keying/CurrentExercise.h"
#include "morse/LayoutView.h"
#include "morse/MorseCharacter.h"
#include "morse/MorseCodeProcessor.h"
#include "morse/UnitCharacterName.h"
#include "platform/FrameLoop.h"
#include "platform/LogCategories.h"

#include <QCheckBox>
#include <limits>
#include <utility>

namespace {

// Marks a character whose pattern the code table does not know.
const QString kUnrecognisedCharacter = QString(QChar(0x2261));

// A gap longer than this starts a new character. It lies midway between the gap inside a
// character and the gap between characters: a student who keys the flashed rhythm leaves gaps of
// exactly those lengths, and presses last whole frames, so a threshold at the character gap
// itself would split or merge characters by chance.
float characterGap() {
    return (MorseCharacter::getUnitTime(UnitCharacterName::FLASH_SPACE) +
            MorseCharacter::getUnitTime(UnitCharacterName::CHARACTER_SPACE)) /
           2.0f;
}

// A gap longer than this starts a new word: midway between the character gap and the word gap.
float wordGap() {
    return (MorseCharacter::getUnitTime(UnitCharacterName::CHARACTER_SPACE) +
            MorseCharacter::getUnitTime(UnitCharacterName::WORD_SPACE)) /
           2.0f;
}

GameModes gameMode() {
    return CurrentExercise::gameMode();
}

// The tokens as the log shows them: each followed by a space.
QString listed(const QStringList& tokens) {
    QString text;
    for (const QString& token : tokens)
        text += token + QLatin1Char(' ');
    return text;
}

bool showsTransmitLight() {
    return LayoutView::current().keyingLightsLamp();
}

// Lengths are read once a frame; the decoder that follows the student counts on that blur.
constexpr double kDisplayFrame = 1.0 / 60.0;

} // namespace

Transmitter::Transmitter()
    : SceneObject(QStringLiteral("Transmitter"))
    , m_decoder(KeyDecoderChoice::load())
    , m_following(seedFromSettings()) {
    claimInstance(this);
}

Transmitter::~Transmitter() {
    releaseInstance(this);
}

void Transmitter::ResetTransmitter() {
    previousTime = 0.0f;
    downTime = 0.0f;
    currentCharTime = 0.0f;
    currentTime = 0.0f;
    runningTime = 0.0f;
    usersMessage.clear();
    m_following.clearMessage();
}

void Transmitter::endKeyedWord() {
    if (m_decoder == KeyDecoderChoice::Decoder::Calibrated) {
        while (!charQueue.empty())
            takeOldestPress();
        if (!currentCharacterString.isEmpty())
            completeCharacter();
        if (!currentWord.isEmpty())
            completeWord();
        return;
    }
    m_following.silence(std::numeric_limits<double>::infinity());
    takeFollowedWords();
}

void Transmitter::chooseDecoder(KeyDecoderChoice::Decoder decoder) {
    KeyDecoderChoice::store(decoder);
    if (decoder == m_decoder)
        return;
    qCInfo(lcKeying).noquote() << "Decoder: " + KeyDecoderChoice::nameOf(decoder);
    m_decoder = decoder;
    DecoderChosenEvent.raise();
}

void Transmitter::frameTick() {
    classifyQueuedPress();
    followSilence();
    if (isKeying())
        readKey();
}

// ---------------------------------------------------------------------------------------------
// Phase 1: classification

void Transmitter::classifyQueuedPress() {
    if (charQueue.empty())
        advanceSilence();
    else
        takeOldestPress();
}

void Transmitter::advanceSilence() {
    runningTime += float(platform::FrameLoop::current()->deltaTime());
    if (!currentCharacterString.isEmpty() && !processingKey) {
        if (characterGap() < runningTime && runningTime <= wordGap())
            completeCharacter();
    } else if (!currentWord.isEmpty() && runningTime >= wordGap()) {
        completeWord();
    }
}

void Transmitter::takeOldestPress() {
    currentQueueItem = charQueue.front();
    charQueue.pop_front();
    const auto [held, gap] = currentQueueItem;
    const QString element = MorseCharacter::getUserCode(held);
    keepCalibratedElement(held, gap, element);
    if (gap <= characterGap())
        continueCharacter(element);
    else if (gap <= wordGap())
        startNewCharacter(element);
    else
        startNewWord(element);
    runningTime = 0.0f;
}

void Transmitter::continueCharacter(const QString& element) {
    qCDebug(lcKeying).noquote() << "***New Dot/Dash" << element;
    if (!currentCharacterString.isEmpty())
        currentCharacterString.append(UnitCharacterName::FLASH_SPACE);
    currentCharacterString.append(element);
}

// The silence timer starts a frame after the release, so a gap just over the character gap can
// reach here before the timer completed the character. Such a character joins the message only.
void Transmitter::startNewCharacter(const QString& element) {
    qCDebug(lcKeying) << "***New Character";
    qCDebug(lcKeying).noquote() << "Current Character String Dot/Dash: " + listed(currentCharacterString);
    if (!currentCharacterString.isEmpty()) {
        const QString character = MorseCharacter::getCovertCodeToCharacter(currentCharacterString);
        qCInfo(lcKeying).noquote() << "Current Character Converted: " + character;
        usersMessage += character;
        showMessageInCheckLog();
    }
    currentCharacterString = QStringList();
    qCDebug(lcKeying).noquote() << "New Character: " + element;
    currentCharacterString.append(element);
}

// The space is written only now, when the press after the long silence arrives.
void Transmitter::startNewWord(const QString& element) {
    qCDebug(lcKeying) << "***New Word";
    usersMessage += QLatin1Char(' ');
    qCDebug(lcKeying).noquote() << "New Character After New Word: " + element;
    currentCharacterString.append(element);
}

void Transmitter::completeCharacter() {
    qCDebug(lcKeying) << "***In My Last Else";
    qCDebug(lcKeying).noquote() << "Dot/Dash List: " + listed(currentCharacterString);
    const QString character = MorseCharacter::getCovertCodeToCharacter(currentCharacterString);
    qCInfo(lcKeying).noquote() << "Current Character Converted: " + character;
    if (character.isEmpty()) {
        qCInfo(lcKeying) << "***Unrecongized Character";
        usersMessage += kUnrecognisedCharacter;
        currentWord += kUnrecognisedCharacter;
    } else {
        usersMessage += character;
        currentWord += character;
    }
    showMessageInCheckLog();
    currentCharacterString = QStringList();
    runningTime = 0.0f;
}

void Transmitter::completeWord() {
    qCInfo(lcKeying).noquote() << "********New Word******* (" + currentWord + ")";
    NewWordTransimittedEvent.raise(currentWord);
    m_calibratedWord.text = currentWord;
    currentWord.clear();
    const AdaptiveKeyDecoder::Word word = std::exchange(m_calibratedWord, {});
    if (!word.elements.empty())
        WordTimingEvent.raise(word);
}

// The student's timing is theirs whichever decoder reads it: the calibrated one keeps each press
// in the class its thresholds gave, for the same feedback the decoder that follows gives.
void Transmitter::keepCalibratedElement(float held, float gap, const QString& element) {
    AdaptiveKeyDecoder::Element kept;
    kept.held = double(held);
    // A gap below zero is the first press after start or after ResetTransmitter.
    if (gap >= 0.0f)
        kept.gapBefore = double(gap);
    kept.press =
        element == UnitCharacterName::DOT ? KeyingEstimates::Press::Dot : KeyingEstimates::Press::Dash;
    if (m_calibratedWord.elements.empty() || gap > wordGap())
        kept.gapClass = KeyingEstimates::Gap::Word;
    else if (gap > characterGap())
        kept.gapClass = KeyingEstimates::Gap::Character;
    else
        kept.gapClass = KeyingEstimates::Gap::Element;
    m_calibratedWord.elements.push_back(kept);
}

void Transmitter::showMessageInCheckLog() {
    if (gameMode() != GameModes::PRACTICE_XMIT)
        return;
    LayoutView::current().showKeyedCopy(usersMessage);
}

// ---------------------------------------------------------------------------------------------
// Phase 2: the key

bool Transmitter::isKeying() const {
    const GameModes mode = gameMode();
    return Listen && (mode == GameModes::PRACTICE_XMIT || mode == GameModes::CONVERSATION);
}

bool Transmitter::needsEveryFrame() const {
    return isKeying() || processingKey || !charQueue.empty() || !currentCharacterString.isEmpty() ||
           !currentWord.isEmpty() || m_following.hasPendingPresses();
}

void Transmitter::readKey() {
    platform::FrameLoop& loop = *platform::FrameLoop::current();
    const float now = float(loop.time());
    if (loop.keyboard().wentDown(Qt::Key_Space))
        keyWentDown(now);
    if (loop.keyboard().cameUp(Qt::Key_Space))
        keyCameUp(now);
}

void Transmitter::keyWentDown(float now) {
    downTime = now;
    processingKey = true;
    if (showsTransmitLight())
        showKeyLight(true);
}

// The gap runs from the previous release to this press; the first press after start or after
// ResetTransmitter gets minus its held time, so it always joins the current character.
void Transmitter::keyCameUp(float now) {
    if (showsTransmitLight())
        showKeyLight(false);
    currentTime = now;
    if (previousTime == 0.0f)
        previousTime = currentTime;
    currentCharTime = now - downTime;
    const float gap = currentTime - (previousTime + currentCharTime);
    if (m_decoder == KeyDecoderChoice::Decoder::Calibrated)
        charQueue.emplace_back(currentCharTime, gap);
    else
        followPress(currentCharTime, gap);
    processingKey = false;
    previousTime = currentTime;
}

void Transmitter::showKeyLight(bool lit) {
    switch (gameMode()) {
    case GameModes::CONVERSATION:
        LayoutView::current().showConversationLamp(lit);
        break;
    case GameModes::PRACTICE_XMIT:
        if (MorseCodeProcessor* flashPlayer = CurrentExercise::flashPlayer()) {
            if (lit)
                flashPlayer->LightOn();
            else
                flashPlayer->LightOff();
        }
        break;
    case GameModes::PRACTICE_RECV:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// The decoder that follows the student

KeyingEstimates::Seed Transmitter::seedFromSettings() const {
    KeyingEstimates::Seed seed;
    seed.dot = MorseCharacter::_userDot;
    seed.dash = MorseCharacter::_userDash;
    seed.elementGap = MorseCharacter::getUnitTime(UnitCharacterName::FLASH_SPACE);
    seed.characterGap = MorseCharacter::getUnitTime(UnitCharacterName::CHARACTER_SPACE);
    seed.wordGap = MorseCharacter::getUnitTime(UnitCharacterName::WORD_SPACE);
    seed.resolution = kDisplayFrame;
    return seed;
}

// A gap below zero is the first press after start or after ResetTransmitter: it follows no
// release of its own.
void Transmitter::followPress(float held, float gapBefore) {
    m_following.follow(seedFromSettings());
    m_following.press(held, gapBefore >= 0.0f ? std::optional<double>(gapBefore) : std::nullopt);
    takeFollowedWords();
}

void Transmitter::followSilence() {
    if (!m_following.hasPendingPresses() || processingKey)
        return;
    m_following.silence(platform::FrameLoop::current()->time() - double(currentTime));
    takeFollowedWords();
}

void Transmitter::takeFollowedWords() {
    const QString decoded = m_following.text();
    if (decoded != usersMessage) {
        usersMessage = decoded;
        showMessageInCheckLog();
    }
    for (const AdaptiveKeyDecoder::Word& word : m_following.takeCompletedWords()) {
        qCInfo(lcKeying).noquote() << "********New Word******* (" + word.text + ")";
        NewWordTransimittedEvent.raise(word.text);
        WordTimingEvent.raise(word);
    }
}
