#include "morse/MorseCodeProcessor.h"

#include "morse/MorseCharacter.h"
#include "morse/MorseEncoder.h"
#include "morse/PlayAids.h"
#include "morse/UnitCharacterName.h"
#include "platform/Awaitables.h"
#include "platform/FrameLoop.h"
#include "platform/LogCategories.h"
#include "ui/layout/LayoutManager.h"
#include "ui/mobile/MobileManager.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/Fader.h"
#include "ui/widgets/TextEntryField.h"

#include <QLabel>
#include <QPushButton>

namespace {

LayoutModes currentLayout() {
    return LayoutManager::instance ? LayoutManager::instance->currentLayout() : LayoutModes::NONE;
}

bool isMobileLayout() {
    return currentLayout() == LayoutModes::MOBILE;
}

bool doubleFlashActive() {
    return PlayAids::doubleFlashActive();
}

bool assessModeOn() {
    return PlayAids::assessModeOn();
}

void setShown(QWidget* widget, bool shown) {
    if (widget)
        widget->setVisible(shown);
}

void setDoubleFlashButtonShown(bool shown) {
    if (LayoutManager::instance)
        setShown(LayoutManager::instance->CurDblFlashButton(), shown);
}

MobileManager* mobile() {
    return MobileManager::instance;
}

void enableStandardCheckLogInput(bool enabled) {
    if (!UIManager::instance)
        return;
    if (enabled)
        UIManager::instance->EnableCheckLogInputBox();
    else
        UIManager::instance->DisableCheckLogInputBox();
}

// The label that is the check-log button's caption, its first child widget.
QWidget* checkLogButtonCaption() {
    QPushButton* button = UIManager::instance ? UIManager::instance->CheckLogBtn.data() : nullptr;
    return button ? button->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

double frameTime() {
    return platform::FrameLoop::current()->time();
}

} // namespace

MorseCodeProcessor::MorseCodeProcessor(SceneObject* parent)
    : SceneObject(QStringLiteral("MorseCodeProcessor"), parent) {}

MorseCodeProcessor::~MorseCodeProcessor() {
    LightOnEvent.unsubscribe(m_lightOnSubscription);
    LightOffEvent.unsubscribe(m_lightOffSubscription);
    UIManager::DoubleFlashButtonClickEvent.unsubscribe(m_doubleFlashSubscription);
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
        UIManager::DoubleFlashButtonClickEvent.subscribe([this] { DoubleFlashClicked(); });
}

ElementList MorseCodeProcessor::convertToMorseCode(const QString& text, bool charSpace,
                                                   bool proSignSpeicalChar) {
    QString message = text;
    if (doubleFlashActive() || isMobileLayout()) {
        message += _endMessageProsign;
        if (UIManager::instance && UIManager::instance->CheckLogBtn)
            UIManager::instance->CheckLogBtn->setEnabled(false);
        Fader::fade(checkLogButtonCaption(), 0.02, 0.01);
    }
    return std::make_shared<QStringList>(MorseEncoder::encode(message, charSpace, proSignSpeicalChar));
}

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
    if (!stopSignal && !_running)
        startPlay();
}

void MorseCodeProcessor::startPlay() {
    platform::currentScheduler().start(this, PlayMessage());
}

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
    const auto holdUntilEndOf = [&timeline](const QString& token) {
        timeline += MorseCharacter::getUnitTime(token);
        return platform::untilNearestFrame(timeline);
    };
    while (i < _list->size()) {
        const QString token = _list->at(i);
        qCDebug(lcMorse).noquote() << "Num: " + QString::number(i) + " Index: " + token;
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
            const bool wordByWord = isMobileLayout() || doubleFlashActive();
            if (wordByWord && assessModeOn()) {
                DoubleFlashClicked();
            } else if (wordByWord) {
                co_await holdUntilEndOf(token);
                if (stoppedMeanwhile())
                    co_return;
                i = curWordSpace;
            } else {
                setDoubleFlashButtonShown(false);
                co_await holdUntilEndOf(token);
                if (stoppedMeanwhile())
                    co_return;
            }
        }

        if (i == _list->size() - 1) {
            if (repeat) {
                if (doubleFlashActive() || isMobileLayout()) {
                    isPaused = true;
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
                i = -1;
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

void MorseCodeProcessor::endPlay() {
    LightOffEvent.raise();
    _running = false;
    DoneTransmittingMessageEvent.raise();
}

void MorseCodeProcessor::showCheckLogWhilePaused() {
    setDoubleFlashButtonShown(true);
    enableStandardCheckLogInput(true);
    if (mobile())
        setShown(mobile()->checkLogBtnGO, true);
}

void MorseCodeProcessor::hideCheckLogForRepetition() {
    setDoubleFlashButtonShown(false);
    enableStandardCheckLogInput(false);
}

void MorseCodeProcessor::restoreCheckLogAfterSinglePlay() {
    if (currentLayout() == LayoutModes::STANDARD) {
        QPushButton* checkLog = UIManager::instance ? UIManager::instance->CheckLogBtn.data() : nullptr;
        if (checkLog)
            checkLog->setEnabled(true);
        setDoubleFlashButtonShown(false);
        setShown(checkLog, true);
        enableStandardCheckLogInput(true);
        Fader::fade(checkLogButtonCaption(), 1.0, 0.01);
        return;
    }
    if (MobileManager* m = mobile()) {
        setShown(m->checkLogBtnGO, true);
        setShown(m->checkLogInput, true);
        setShown(m->replayXmitBtnGO, true);
        setShown(m->nextXmitBtnGO, true);
        setShown(m->doubleFlashBtn, false);
    }
    enableStandardCheckLogInput(true);
}

void MorseCodeProcessor::DoubleFlashClicked() {
    if (!stopSignal)
        haltAtNextWordBoundary();
    else
        resumeAfterHalt();
}

void MorseCodeProcessor::haltAtNextWordBoundary() {
    stopSignal = true;
    isPaused = true;
    setDoubleFlashButtonShown(true);
    if (mobile())
        setShown(mobile()->checkLogInput, true);
    enableStandardCheckLogInput(true);
    qCInfo(lcMorse).noquote() << "*** msgIndexWhenStopped *** : " + QString::number(msgIndexWhenStopped);

    for (int j = msgIndexWhenStopped; j < _list->size(); ++j) {
        if (j == _list->size() - 1) {
            curWordSpace = j;
            qCInfo(lcMorse).noquote() << "***curWordSpaceEnd*** : " + QString::number(j);
            setDoubleFlashButtonShown(false);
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
            return;
        }
    }
}

void MorseCodeProcessor::resumeAfterHalt() {
    if (UIManager::instance && UIManager::instance->checkLogEntryInput) {
        TextEntryField* entry = UIManager::instance->checkLogEntryInput;
        entry->setText(entry->text() + QLatin1Char(' '));
    }
    stopSignal = false;
    isPaused = false;
    setDoubleFlashButtonShown(true);
    if (mobile())
        setShown(mobile()->checkLogInput, false);
    enableStandardCheckLogInput(false);
    startPlay();
}

void MorseCodeProcessor::ResetDoubleFlash() {
    isPaused = false;
    curWordSpace = -1;
    msgIndexWhenStopped = 0;
    onStartup = true;
    _list->clear();
    if (MobileManager* m = mobile()) {
        setShown(m->checkLogInput, false);
        setShown(m->checkLogBtnGO, false);
        setShown(m->replayXmitBtnGO, false);
        setShown(m->nextXmitBtnGO, false);
        setShown(m->checkLogAnswerBox, false);
        setShown(m->doubleFlashBtn, true);
    }
    enableStandardCheckLogInput(false);
}

void MorseCodeProcessor::stop() {
    stopSignal = true;
    _list = std::make_shared<QStringList>();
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

void MorseCodeProcessor::ResumePlay() {
    startPlay();
}

void MorseCodeProcessor::LightOn() {
    LightOnEvent.raise();
}

void MorseCodeProcessor::LightOff() {
    LightOffEvent.raise();
}

void MorseCodeProcessor::TurnLightOn() {
    if (light)
        light->setEnabled(true);
}

void MorseCodeProcessor::TurnLightOff() {
    if (light)
        light->setEnabled(false);
}
