#pragma once

#include "keying/AdaptiveKeyDecoder.h"
#include "keying/KeyDecoderChoice.h"
#include "platform/Event.h"
#include "platform/SingleInstance.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <utility>

// The key decoder: turns the student's keying with the space bar into text. How long the key is
// held makes a dot or a dash against the student's calibration; how long it stays up decides
// whether the next element continues the character, starts a new one or starts a new word,
// against thresholds midway between the gaps of the playback speed. That is the calibrated decoder;
// by default the decoder that follows the student's own rhythm reads the same presses instead. It
// lives for the whole run; the message sources tell it when to listen.
class Transmitter : public platform::SceneObject, public platform::SingleInstance<Transmitter> {
    Q_OBJECT
public:
    // A press waiting to be classified: seconds held, and seconds of silence before it.
    using Press = std::pair<float, float>;
    using NewCharacterSentDelegate = platform::Event<QString>::Handler;

    Transmitter();
    ~Transmitter() override;

    // Raised with every completed word; conversation mode listens to it.
    static inline platform::Event<QString> NewWordTransimittedEvent;

    // Forgets the message keyed so far and the timing of the last presses. The character and
    // the word being keyed and the presses still queued stay.
    void ResetTransmitter();
    // The student is done keying: the character and the word under way end now, as a long
    // silence would end them, so that what was keyed is all read. A press still held is left.
    void endKeyedWord();

    // The decoder in use, as stored in the settings store at start; choosing one stores it.
    KeyDecoderChoice::Decoder decoder() const { return m_decoder; }
    void chooseDecoder(KeyDecoderChoice::Decoder decoder);
    const AdaptiveKeyDecoder& followingDecoder() const { return m_following; }

    // Raised when a decoder is chosen, so that every control shows the one in force.
    static inline platform::Event<> DecoderChosenEvent;
    // Raised with every word completed, with the presses that made it, by either decoder.
    static inline platform::Event<const AdaptiveKeyDecoder::Word&> WordTimingEvent;

    // Key presses are taken only while set.
    bool Listen = false;
    // Whether the space bar keys now: listening, in transmit practice or conversation.
    bool isKeying() const;
    // The silence timer adds up frame durations while the decoder listens or holds a press, a
    // character or a word not yet completed.
    bool needsEveryFrame() const override;

    float downTime = 0.0f;
    float currentTime = 0.0f;
    // 0 until the first release after start or after ResetTransmitter.
    float previousTime = 0.0f;
    float currentCharTime = 0.0f;
    // Silence since the last element or character was processed.
    float runningTime = 0.0f;
    bool processingKey = false;
    std::deque<Press> charQueue;
    Press currentQueueItem{0.0f, 0.0f};
    QStringList currentCharacterString;
    QString currentWord;
    QString usersMessage;

protected:
    void frameTick() override;

private:
    // Phase 1, in every mode: at most one queued press per frame, or the silence timer.
    void classifyQueuedPress();
    void advanceSilence();
    void takeOldestPress();
    void continueCharacter(const QString& element);
    void startNewCharacter(const QString& element);
    void startNewWord(const QString& element);
    void completeCharacter();
    void completeWord();
    void keepCalibratedElement(float held, float gap, const QString& element);
    void showMessageInCheckLog();

    // Phase 2, only while listening in transmit practice or conversation: the space bar.
    void readKey();
    void keyWentDown(float now);
    void keyCameUp(float now);
    void showKeyLight(bool lit);

    // The decoder that follows the student.
    void followSilence();
    void followPress(float held, float gapBefore);
    void takeFollowedWords();
    KeyingEstimates::Seed seedFromSettings() const;

    KeyDecoderChoice::Decoder m_decoder = KeyDecoderChoice::kDefault;
    AdaptiveKeyDecoder m_following;
    // The presses of the word the calibrated decoder is reading, as it classed them.
    AdaptiveKeyDecoder::Word m_calibratedWord;
};
