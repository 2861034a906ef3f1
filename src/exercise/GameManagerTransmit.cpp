// The exercise controller's transmit requests and its menu button.

#include "exercise/CheckLogNotices.h"
#include "exercise/GameManager.h"
#include "exercise/GameManagerShared.h"
#include "morse/MorseCharacter.h"
#include "morse/MorseCodeProcessor.h"
#include "platform/LogCategories.h"

using namespace exercise;

void GameManager::TransmitClicked() {
    layout().setCheckLogInputOpen(false);
    layout().showExerciseControls(DoubleFlashActive());
    awaitNewMessage();
    ResetCheckLogPanel();
    if (MCP)
        MCP->repeat = false;
    layout().setReplayUsable(true);
    // The menu button leaves the flag set so that a message still on its way is not played;
    // a new request must play.
    if (MCP)
        MCP->setRunning(false);
    ProcessMessage();
}

void GameManager::TransmitContinuousClicked() {
    layout().showMenuButton(true);
    awaitNewMessage();
    ResetCheckLogPanel();
    if (MCP)
        MCP->repeat = true;
    layout().setReplayUsable(false);
    // As for a single message: otherwise a continuous request after the menu button plays nothing.
    if (MCP)
        MCP->setRunning(false);
    ProcessMessage();
}

void GameManager::ProcessMessage() {
    layout().showCheckLogPanel();
    switch (trainingMode) {
    case TrainingModes::CUSTOM:
        if (customText.isEmpty()) {
            showNotice(CheckLogNotices::typeCustomText());
            return;
        }
        layout().toggleMenu();
        layout().withdrawNextMessage();
        SendCustomMessage(kRequestDelay);
        return;
    case TrainingModes::INSTRUCTIONAL:
        if (selectedInstructionalText == 0) {
            showNotice(CheckLogNotices::chooseInstructionalText());
            return;
        }
        layout().toggleMenu();
        layout().offerNextMessage(false);
        SendInstructionalMessage(kRequestDelay);
        return;
    case TrainingModes::AUTO_TRAINER:
        layout().toggleMenu();
        layout().offerNextMessage(true);
        SendAutoTrainerMessage(kRequestDelay);
        return;
    }
    qCWarning(lcExercise) << "No message source for training mode" << int(trainingMode);
}

void GameManager::MenuBtnClicked() {
    ++m_returnsToMenu;
    layout().requestReplay();
    if (MCP) {
        // The stop ends a flashing under way at once and cancels the replay that the line
        // above handed over.
        MCP->stop();
        MCP->ResetDoubleFlash();
    }
    layout().hideCheckLogPanel();
    layout().showMenuButton(false);
    layout().toggleMenu();
    setListening(false);
    if (conversation())
        conversation()->Reset();
}

// Only transmit practice shows the student's timing: a conversation has its own screen, and
// receive practice keys nothing.
void GameManager::WordKeyed(const AdaptiveKeyDecoder::Word& word) {
    if (gameMode != GameModes::PRACTICE_XMIT)
        return;
    m_keyingFeedback.wordKeyed(word, double(MorseCharacter::_unit), layout());
}
