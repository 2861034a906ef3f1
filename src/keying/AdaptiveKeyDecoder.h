#pragma once

#include "keying/KeyingEstimates.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The key decoder that follows the student: it classes each press and gap against running
// estimates of the student's own rhythm (KeyingEstimates) rather than against the calibration
// and the speed set, and reads the presses of a word together, choosing the characters of the
// code table that fit all of their lengths best. A pattern that no character fits nearly as well
// as it was keyed is shown as the unrecognised mark.
//
// Time is handed in: the length of each press and of the silence before it, and how long the key
// has been up since the last release. It knows nothing of frames, keys or widgets.
class AdaptiveKeyDecoder {
public:
    // One press as it was read: its length, the silence before it (none for the first press of
    // a word keyed after a pause), and the classes the reading gave them.
    struct Element {
        double held = 0.0;
        std::optional<double> gapBefore;
        KeyingEstimates::Press press = KeyingEstimates::Press::Dot;
        KeyingEstimates::Gap gapClass = KeyingEstimates::Gap::Element;
    };
    // A word as it was completed: its text and its presses.
    struct Word {
        QString text;
        std::vector<Element> elements;
    };

    explicit AdaptiveKeyDecoder(const KeyingEstimates::Seed& seed);

    // Starts the estimates again from `seed` when it differs from the seed in use, as when the
    // student calibrates again or changes the speed.
    void follow(const KeyingEstimates::Seed& seed);

    // A press of `held` seconds after `gapBefore` seconds of silence; no gap for the first press
    // after a pause that already ended the word, or after start.
    void press(double held, std::optional<double> gapBefore);
    // The key has stayed up for `seconds` since the last release: the last character is shown
    // once the silence is a character gap, and the word ends once it is a word gap.
    void silence(double seconds);

    // The decoded message: completed words and the characters of the word being keyed, one space
    // between words.
    const QString& text() const { return m_text; }
    // Words completed since the last call, oldest first.
    std::vector<Word> takeCompletedWords();
    // Whether presses still wait for their word to end.
    bool hasPendingPresses() const { return !m_pending.empty(); }
    // Forgets the message (decoded and pending); the estimates stay, the hand is the same.
    void clearMessage();

    const KeyingEstimates& estimates() const { return m_estimates; }

private:
    struct Reading;

    Reading read() const;
    void learnFrom(double held, std::optional<double> gapBefore);
    void commitConfidentWords();
    void commit(const Reading& reading, size_t presses);
    void refreshText();
    QString readText() const;

    KeyingEstimates m_estimates;
    std::vector<Element> m_pending;
    QString m_message;
    std::vector<Word> m_completed;
    bool m_lastCharacterClosed = false;
    QString m_text;
};
