#include "morse/MorseCodeProcessor.h"

#include "morse/LayoutView.h"
#include "morse/MorseCharacter.h"
#include "morse/MorseEncoder.h"
#include "morse/PlayAids.h"
#include "morse/UnitCharacterName.h"
#include "platform/Awaitables.h"
#include "platform/FrameLoop.h"
#include "platform/LogCategories.h"

namespace {

LayoutView& layout() {
    return LayoutView::current();
}

bool doubleFlashActive() {
    return PlayAids::doubleFlashActive();
}

// The word-by-word halts of the double-flash aid, which a layout may make its only way to play.
bool haltsEveryWord() {
    return doubleFlashActive() || layout().haltsEveryWord();
}

bool assessModeOn() {
    return PlayAids::assessModeOn();
}

double frameTime() {
    return platform::FrameLoop::current()->time();
}

} // namespace

MorseCodeProcessor::MorseCodeProcessor(SceneObject* parent)
    : SceneObject(QStringLiteral("MorseCodeProcessor"), parent) {}

// The events are static and outlive this object, so a handler left subscribed would call into a
// destroyed player.
MorseCodeProcessor::~MorseCodeProcessor() {
    LightOnEvent.unsubscribe(m_lightOnSubscription);
    LightOffEvent.unsubscribe(m_lightOffSubscription);
    LayoutView::DoubleFlashButtonClickEvent.unsubscribe(m_doubleFlashSubscription);
}

void MorseCodeProcessor::start() {
    _running = false;
    repeat = true;
    _list = std::make_shared<QStringList>();
    isPaused = false;
    stopSignal = false;
    curWordSpace = -1;
    msgIndexWhenStopped = 0;
    m_lightOffSubscription = LightOffEvent.subscribe([this] { TurnLightOff(); });
    m_lightOnSubscription = LightOnEvent.subscribe([this] { TurnLightOn(); });
    m_doubleFlashSubscription =
        LayoutView::DoubleFlashButtonClickEvent.subscribe([this] { DoubleFlashClicked(); });
}

ElementList MorseCodeProcessor::convertToMorseCode(const QString& text, bool charSpace,
                                                   bool proSignSpeicalChar) {
    QString message = text;
    if (haltsEveryWord()) {
        // The leading space sets the sign apart as a word of its own, so the last real word is
        // followed by a word boundary too.
        message += _endMessageProsign;
        layout().dimCheckButtonForHalts();
    }
    return std::make_shared<QStringList>(MorseEncoder::encode(message, charSpace, proSignSpeicalChar));
}

// The list is replaced at once, before the delay. When nothing is running, a halt or stop left
// over from earlier is cleared, as it would otherwise block the new play; during a play, a pending
// halt stays in force.
void MorseCodeProcessor::send(ElementList command, float timeDelay) {
    _list = command ? std::move(command) : std::make_shared<QStringList>();
    if (!_running)
        stopSignal = false;
    platform::currentScheduler().start(this, StartAfterDelay(timeDelay));
}

platform::Task MorseCodeProcessor::StartAfterDelay(float timeDelay) {
    const quint64 stopsBefore = m_stops;
    co_await platform::wait(timeDelay);
    // A stop in the meantime cancels the request along with the play it would have joined.
    if (stopsBefore != m_stops)
        co_return;
    // Checked after the wait, because another request may have started a play in the meantime.
    if (!stopSignal && !_running)
        startPlay();
}

void MorseCodeProcessor::startPlay() {
    platform::currentScheduler().start(this, PlayMessage());
}

// Walks the list from the element after curWordSpace. There are two ways out: leaving the loop
// counts the play down and announces its end, while a return after a stop does neither, because
// stop() has already done both.
platform::Task MorseCodeProcessor::PlayMessage() {
    _running = true;
    onStartup = false;
    ++m_activePlays;
    // A stop ends this play at once, wherever it waits; when it resumes it only leaves.
    const quint64 stopsBefore = m_stops;
    const auto stoppedMeanwhile = [this, stopsBefore] { return stopsBefore != m_stops; };
    int i = curWordSpace + 1;
    // The moment at which the current element began on the play's own timeline.
    double timeline = frameTime();
    // Adds durations to the planned time, not to the time the frame really came, so rounding to
    // frames never builds up. At a unit of 0.12 s, a dot begun at 5.00 ends at 5.12, the gap at
    // 5.24 and a dash after it at 5.60.
    const auto holdUntilEndOf = [&timeline](const QString& token) {
        timeline += MorseCharacter::getUnitTime(token);
        return platform::untilNearestFrame(timeline);
    };
    while (i < _list->size()) {
        const QString token = _list->at(i);
        qCDebug(lcMorse).noquote() << "Num: " + QString::number(i) + " Index: " + token;
        // Recorded before the stop check, so that haltAtNextWordBoundary searches from the element
        // being played.
        msgIndexWhenStopped = i;
        if (stopSignal) {
            qCInfo(lcMorse) << "Stopped MCP";
            break;
        }
        if (token == UnitCharacterName::DOT || token == UnitCharacterName::DASH) {
            LightOnEvent.raise();
            co_await holdUntilEndOf(token);
            if (stoppedMeanwhile())
                co_return;
        } else if (token == UnitCharacterName::FLASH_SPACE || token == UnitCharacterName::CHARACTER_SPACE) {
            LightOffEvent.raise();
            co_await holdUntilEndOf(token);
            if (stoppedMeanwhile())
                co_return;
        } else if (token == UnitCharacterName::WORD_SPACE) {
            LightOffEvent.raise();
            const bool wordByWord = haltsEveryWord();
            if (wordByWord && assessModeOn()) {
                // Halts at this very word space, which becomes curWordSpace. The loop then moves
                // on one element, finds stopSignal set and ends the play; the next click resumes
                // with the following word.
                DoubleFlashClicked();
            } else if (wordByWord) {
                co_await holdUntilEndOf(token);
                if (stoppedMeanwhile())
                    co_return;
                // Goes back to the start of the current word, which repeats until a click moves
                // curWordSpace on. With curWordSpace at 5 and this space at 9, the increment below
                // continues at 6.
                i = curWordSpace;
            } else {
                layout().showDoubleFlashButton(false);
                co_await holdUntilEndOf(token);
                if (stoppedMeanwhile())
                    co_return;
            }
        }

        if (i == _list->size() - 1) {
            if (repeat) {
                if (haltsEveryWord()) {
                    isPaused = true;
                    // Keeps offering the check on each frame until a click or ResetDoubleFlash
                    // clears isPaused.
                    while (isPaused) {
                        showCheckLogWhilePaused();
                        co_await platform::nextFrame();
                        if (stoppedMeanwhile())
                            co_return;
                    }
                }
                co_await platform::wait(MorseCharacter::getTCDelay());
                if (stoppedMeanwhile())
                    co_return;
                hideCheckLogForRepetition();
                // The increment below turns this into 0, the first element.
                i = -1;
                // The pause and the delay are not part of the old timeline. Without a new start,
                // the first elements would already be overdue and rush past.
                timeline = frameTime();
            } else if (!onStartup) {
                restoreCheckLogAfterSinglePlay();
            }
        }
        ++i;
    }
    --m_activePlays;
    endPlay();
}

// _running is cleared before the event goes out, so a handler that sends the next message finds
// the player free.
void MorseCodeProcessor::endPlay() {
    LightOffEvent.raise();
    _running = false;
    DoneTransmittingMessageEvent.raise();
}

void MorseCodeProcessor::showCheckLogWhilePaused() {
    layout().offerCheckWhilePaused();
}

void MorseCodeProcessor::hideCheckLogForRepetition() {
    layout().showDoubleFlashButton(false);
    layout().setCheckLogInputOpen(false);
}

void MorseCodeProcessor::restoreCheckLogAfterSinglePlay() {
    layout().offerCheckAfterPlay();
}

// One button serves as a toggle: stopSignal tells whether the click asks for a halt or ends one.
void MorseCodeProcessor::DoubleFlashClicked() {
    if (!stopSignal)
        haltAtNextWordBoundary();
    else
        resumeAfterHalt();
}

void MorseCodeProcessor::haltAtNextWordBoundary() {
    stopSignal = true;
    isPaused = true;
    layout().openCheckLogAtHalt();
    qCInfo(lcMorse).noquote() << "*** msgIndexWhenStopped *** : " + QString::number(msgIndexWhenStopped);

    for (int j = msgIndexWhenStopped; j < _list->size(); ++j) {
        if (j == _list->size() - 1) {
            curWordSpace = j;
            qCInfo(lcMorse).noquote() << "***curWordSpaceEnd*** : " + QString::number(j);
            layout().showDoubleFlashButton(false);
            stopSignal = false;
            isPaused = false;
            // Begins past the end: it only ends the message, while the play in progress
            // finishes the last word.
            startPlay();
            return;
        }
        if (_list->at(j) == UnitCharacterName::WORD_SPACE) {
            curWordSpace = j;
            qCInfo(lcMorse).noquote() << "***curWordSpace*** : " + QString::number(j);
            // Past the last word gap only the end-of-message sign is left: the message has been
            // flashed in full, so its copy may be checked now.
            if (!_list->mid(j + 1).contains(UnitCharacterName::WORD_SPACE))
                layout().offerCheckBeforeEndSign();
            return;
        }
    }
}

void MorseCodeProcessor::resumeAfterHalt() {
    stopSignal = false;
    isPaused = false;
    layout().closeCheckLogToResume();
    startPlay();
}

// With curWordSpace at -1, the next play begins at element 0.
void MorseCodeProcessor::ResetDoubleFlash() {
    isPaused = false;
    curWordSpace = -1;
    msgIndexWhenStopped = 0;
    onStartup = true;
    _list->clear();
    layout().resetCheckLogForNewPlay();
}

void MorseCodeProcessor::stop() {
    stopSignal = true;
    // A new list instead of clear(), so the sender's own list keeps its contents.
    _list = std::make_shared<QStringList>();
    // Raised before endPlay, so a request sent by a handler of its event counts as made after the
    // stop and is not cancelled.
    ++m_stops;
    // Ended now rather than at its next element: a play waiting out a long repeat delay would
    // otherwise still count as running when the next request arrives, and that one would be
    // dropped.
    if (m_activePlays > 0) {
        m_activePlays = 0;
        qCInfo(lcMorse) << "Stopped MCP";
        endPlay();
    }
    // Whoever set the flag to hold back a request needs it no longer: the stop has cancelled
    // every request made before it.
    _running = false;
}

// Starts at once after curWordSpace, without the delay of send or the checks in StartAfterDelay.
void MorseCodeProcessor::ResumePlay() {
    startPlay();
}

void MorseCodeProcessor::LightOn() {
    LightOnEvent.raise();
}

void MorseCodeProcessor::LightOff() {
    LightOffEvent.raise();
}

// The pointer is empty until a light is assigned, and becomes empty again when that light is
// destroyed.
void MorseCodeProcessor::TurnLightOn() {
    if (light)
        light->setEnabled(true);
}

void MorseCodeProcessor::TurnLightOff() {
    if (light)
        light->setEnabled(false);
}
