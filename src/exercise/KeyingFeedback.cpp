/*
 * Collects the words keyed for one message, showing each word's timing as it comes and working out
 * the whole message's figures from the same list.
 */
#include "exercise/KeyingFeedback.h"

#include "keying/WordTimeline.h"
#include "morse/LayoutView.h"
#include "platform/LogCategories.h"

void KeyingFeedback::wordKeyed(const AdaptiveKeyDecoder::Word& word, double setUnit, LayoutView& view) {
    m_words.push_back(word);
    const KeyedWordTiming timing = WordTimeline::of(word, setUnit);
    qCInfo(lcExercise).noquote() << QStringLiteral("Timing of \"%1\": %2").arg(word.text, timing.figures);
    view.showKeyingTiming(timing);
}

// Emptying the list keeps the previous message's words out of the next figures.
void KeyingFeedback::startMessage(LayoutView& view, bool keyed) {
    m_words.clear();
    view.clearKeyingTiming();
    view.holdRoomForKeyingTiming(keyed);
}

std::optional<KeyingFigures> KeyingFeedback::figuresOfMessage(double setUnit) const {
    return KeyingFigures::of(m_words, setUnit);
}
