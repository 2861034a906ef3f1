// The exercise controller's message sources: the auto trainer, the instructional texts and custom text.

#include "exercise/GameManager.h"
#include "exercise/GameManagerShared.h"
#include "morse/MorseCharacter.h"
#include "morse/MorseCodeProcessor.h"
#include "platform/Awaitables.h"
#include "platform/LogCategories.h"

#include <QRandomGenerator>

using namespace exercise;

// Turns a request into a message after a delay, from one of three sources. Each request starts a
// coroutine that notes m_returnsToMenu, waits, and gives up if MenuBtnClicked has raised the count
// meanwhile. Otherwise the text goes into currentMorseCodeMessage and messageComposed is called
// before the message is presented: flashMessage sends it and ends listening, showMessageForKeying
// displays it and starts listening, and an auto trainer conversation goes to the conversation
// manager. The sources share that one message field, so the latest text composed replaces the
// earlier one.
void GameManager::SendAutoTrainerMessage(float waitTime) {
    platform::currentScheduler().start(this, AutoTrainerMessageTask(waitTime));
}

void GameManager::SendInstructionalMessage(float waitTime) {
    platform::currentScheduler().start(this, InstructionalMessageTask(waitTime));
}

void GameManager::SendCustomMessage(float waitTime) {
    platform::currentScheduler().start(this, CustomMessageTask(waitTime));
}

platform::Task GameManager::AutoTrainerMessageTask(float waitTime) {
    // Copied before the wait, since the member can change during it: noted as 4 and found to be 5
    // afterwards, the request is stale and nothing is composed.
    const quint64 askedAfter = m_returnsToMenu;
    co_await platform::wait(waitTime);
    if (askedAfter != m_returnsToMenu)
        co_return;
    composeAutoTrainerMessage();
}

void GameManager::composeAutoTrainerMessage() {
    const QStringList signs = GetListOfSelectedProSigns();
    selectedProSigns = signs.isEmpty() ? std::nullopt : std::optional<QStringList>(signs);

    int words = numOfWords;
    if (words == -1) {
        // Option 0 is the random choice itself, so the other options bound the draw.
        const int options = layout().wordCountOptions();
        // The upper bound is exclusive: 12 options draw from 1 to 10. With two options the range
        // would be empty, so the count is 1 without a draw.
        words = options > 2 ? int(QRandomGenerator::global()->bounded(1, options - 1)) : 1;
    }
    const int maxGroupLength = layout().groupLengthOptions() - 1;

    // At -1 the new-character frequency gives way to the difficult one and its characters. With
    // any other value the list stays absent, and assigning it below clears what an earlier message
    // left in selectedDiffChars.
    int frequency = newCharFrequency;
    std::optional<QStringList> difficult;
    if (newCharFrequency == -1) {
        frequency = difficultCharFrequency;
        difficult = GetListOfSelectedDiffChars();
    }
    selectedDiffChars = difficult;

    const auto compose = [&] {
        return MorseCharacter::getAutoTrainerList(autoTrainerLevel, words, numOfCharsWord, difficult,
                                                  frequency, maxGroupLength, selectedProSigns);
    };
    switch (gameMode) {
    case GameModes::CONVERSATION:
        layout().setCopyEntryInteractiveOnArrival(false);
        currentMorseCodeMessage = compose();
        messageComposed();
        setListening(true);
        if (conversation()) {
            if (ConversationModeType == kDirectionalConversation)
                conversation()->GenerateDirectionalMessage(currentMorseCodeMessage);
            else
                conversation()->GenerateUnknowStationMessage(currentMorseCodeMessage);
        }
        return;
    case GameModes::PRACTICE_XMIT:
        currentMorseCodeMessage = compose();
        logPracticeMessage(currentMorseCodeMessage);
        messageComposed();
        showMessageForKeying(currentMorseCodeMessage);
        return;
    // Leaves the switch for the flashing below, while the two cases above return.
    case GameModes::PRACTICE_RECV:
        break;
    }
    currentMorseCodeMessage = compose();
    logPracticeMessage(currentMorseCodeMessage);
    messageComposed();
    layout().setCopyEntryInteractiveOnArrival(true);
    flashMessage(currentMorseCodeMessage);
}

platform::Task GameManager::InstructionalMessageTask(float waitTime) {
    const quint64 askedAfter = m_returnsToMenu;
    co_await platform::wait(waitTime);
    if (askedAfter != m_returnsToMenu)
        co_return;
    const QStringList texts = layout().instructionalTexts();
    // The setting counts from 1: 3 picks index 2, while 0 becomes -1 and is refused below with a
    // warning.
    const int chosen = selectedInstructionalText - 1;
    if (chosen < 0 || chosen >= texts.size()) {
        qCWarning(lcExercise) << "Instructional text" << selectedInstructionalText << "is not among the"
                              << texts.size() << "texts read; nothing is sent";
        co_return;
    }
    currentMorseCodeMessage = texts.at(chosen);
    logPracticeMessage(currentMorseCodeMessage);
    messageComposed();
    // Any mode but transmit practice flashes the text, conversation included.
    if (gameMode == GameModes::PRACTICE_XMIT) {
        showMessageForKeying(currentMorseCodeMessage);
        co_return;
    }
    layout().setCopyEntryInteractiveOnArrival(true);
    flashMessage(currentMorseCodeMessage);
}

platform::Task GameManager::CustomMessageTask(float waitTime) {
    const quint64 askedAfter = m_returnsToMenu;
    co_await platform::wait(waitTime);
    if (askedAfter != m_returnsToMenu)
        co_return;
    // The marks are removed from a copy, so customText keeps them for SaveCustomText and the next
    // request.
    currentMorseCodeMessage = QString(customText).remove(kNewCharacterMark);
    logPracticeMessage(currentMorseCodeMessage);
    messageComposed();
    if (gameMode == GameModes::PRACTICE_XMIT) {
        showMessageForKeying(currentMorseCodeMessage);
        co_return;
    }
    layout().setCopyEntryInteractive(true);
    flashMessage(currentMorseCodeMessage);
}

// Without a processor nothing is sent, yet listening still ends.
void GameManager::flashMessage(const QString& message) {
    if (MCP)
        MCP->send(MCP->convertToMorseCode(message, true, false), 0.0f);
    setListening(false);
}

void GameManager::showMessageForKeying(const QString& message) {
    layout().setCopyEntryInteractiveOnArrival(false);
    layout().showPrompt(message);
    setListening(true);
    offerCheckOfKeyedCopy();
}

// In receive practice the end of a play brings the check-log button back; in transmit practice
// nothing is played, so the message shown for keying does, or the keyed copy could never be
// graded once Replay or the menu button had hidden the button.
void GameManager::offerCheckOfKeyedCopy() {
    layout().offerCheckOfKeyedCopy();
}

// The request could not be served: said in the check log, which is shown beside the menu.
void GameManager::showNotice(const QString& notice) {
    layout().showPrompt(notice);
}

// All three sources log under this one label, so it does not tell where a message came from. An
// auto trainer conversation is not logged through here.
void GameManager::logPracticeMessage(const QString& message) const {
    qCInfo(lcExercise).noquote() << QStringLiteral("**** AutoTrainerMessage ****:") + message +
                                        QStringLiteral("\n\n");
}
