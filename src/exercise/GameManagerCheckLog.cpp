// The exercise controller's check log: grading the copy, recording it, the assessment, replay and next.

#include "content/Utils.h"
#include "exercise/CheckLogNotices.h"
#include "exercise/CopyGrading.h"
#include "exercise/GameManager.h"
#include "exercise/GameManagerShared.h"
#include "exercise/GradeBySetting.h"
#include "exercise/StoreNotices.h"
#include "keying/Transmitter.h"
#include "morse/CopyAlignment.h"
#include "morse/EffectiveSpeed.h"
#include "morse/MorseCharacter.h"
#include "morse/MorseCodeProcessor.h"
#include "morse/ShownFigures.h"
#include "platform/Awaitables.h"
#include "platform/LogCategories.h"
#include "platform/StudentNotices.h"
#include "progress/HistoryWriter.h"
#include "progress/KochRule.h"

#include <QComboBox>
#include <QDateTime>
#include <cmath>

using namespace exercise;

namespace {

constexpr float kTransmitPracticeNextDelay = 0.5f;
constexpr float kReplayDelay = 1.5f;
// How many points more alignment must give before the check log offers it: a slip early in a
// long copy costs that much by position, a wrong letter or two never does.
constexpr double kAlignmentOfferPoints = 20.0;
// How often exercises waiting for a busy history try it again, in seconds of frame time.
constexpr float kHistoryRetrySeconds = 3.0f;

QString roundedPercent(float percent) {
    return ShownFigures::percent(double(percent));
}

} // namespace

void GameManager::CheckLogClicked() {
    if (gameMode == GameModes::CONVERSATION) {
        layout().showAnswerBox();
        if (conversation())
            conversation()->ShowConversation();
        return;
    }
    if (!m_messageToGrade) {
        qCInfo(lcExercise) << "Check refused: the message of this exercise has not come yet";
        return;
    }
    layout().showAnswerBox();
    // Checked right after the last press, the keying is read to its end first: its last character
    // is graded and its last word's timing shown and kept.
    if (gameMode == GameModes::PRACTICE_XMIT && Transmitter::instance)
        Transmitter::instance->endKeyedWord();
    const std::optional<QString> copy = layout().copyText();
    if (!copy)
        return;
    // An empty copy is graded too: every position of the message counts as missed, which tells
    // the student more than a button that does nothing.
    if (MCP)
        MCP->stop();
    ValidateInput(*copy);
}

void GameManager::ValidateInput(const QString& typedCopy) {
    percent = 0.0f;
    const QString copy = CopyGrading::comparableCopy(Utils::StripHtmlTags(typedCopy));
    layout().clearPercentage();

    const CopyGrading::Expectation expectation = CopyGrading::expectationOf(exerciseToGrade());
    const Grading grading = GradeBySetting::byAlignment() ? Grading::ByAlignment : Grading::ByPosition;
    const CopyGrading::GradedCopy graded = grading == Grading::ByAlignment
                                               ? CopyGrading::gradeByAlignment(copy, expectation)
                                               : CopyGrading::gradeByPosition(copy, expectation);
    layout().showMessage(expectation.displayText);
    showGrade(graded);
    showGradingMethod(copy, expectation);
    qCInfo(lcExercise).noquote() << QStringLiteral("Graded copy \"%1\" of \"%2\": %3%")
                                        .arg(graded.compared, currentMorseCodeMessage,
                                             roundedPercent(percent));
    // An empty copy is shown graded, but it is no exercise done: kept, it would pull the
    // history's averages and the last assessment down to a 0 the student never earned.
    if (copy.isEmpty())
        return;
    recordGradedExercise(copy, expectation, grading);
    offerNextLevelWhenReady();
    // The offer waited for the history to be opened, so what became of it is known now.
    tellHistoryTrouble();

    if (assessModeOn) {
        recordAssessment();
        showLastAssessment();
        SavePlayerPrefs();
    }
}

CopyGrading::Exercise GameManager::exerciseToGrade() const {
    CopyGrading::Exercise exercise;
    exercise.message = currentMorseCodeMessage;
    exercise.mode = gameMode;
    exercise.source = trainingMode;
    exercise.customText = customText;
    exercise.level = autoTrainerLevel;
    exercise.hideNewCharacterChosen = data.hideNewChar;
    return exercise;
}

void GameManager::showGrade(const CopyGrading::GradedCopy& graded) {
    percent = graded.percent;
    layout().showGradedCopy(graded.coloured, roundedPercent(percent) + QStringLiteral("%"));
}

void GameManager::showGradingMethod(const QString& copy, const CopyGrading::Expectation& expectation) {
    const bool byAlignment = GradeBySetting::byAlignment();
    QString offer;
    if (!byAlignment) {
        const double aligned =
            CopyAlignment::align(copy, expectation.expected, expectation.backtickFor()).score();
        // In hundredths of a point: the float share of 3 of 5 is a hair above 60.
        if (std::round((aligned - double(percent)) * 100.0) >= kAlignmentOfferPoints * 100.0)
            offer = CheckLogNotices::alignmentWouldScore(roundedPercent(float(aligned)));
    }
    layout().showGradingMethod(CheckLogNotices::gradedBy(byAlignment), offer);
}

void GameManager::recordGradedExercise(const QString& copy, const CopyGrading::Expectation& expectation,
                                       Grading grading) {
    if (!m_history)
        return;
    ExerciseRecord exercise;
    exercise.gradedAt = m_now();
    exercise.mode = gameMode;
    exercise.source = trainingMode;
    exercise.level = autoTrainerLevel;
    exercise.characterWpm = m_WPM;
    exercise.characterSpacing = double(_charSpaceIncrease);
    exercise.wordSpacing = double(_wordSpaceIncrease);
    exercise.effectiveWpm = EffectiveSpeed::wordsPerMinute(m_WPM, _charSpaceIncrease, _wordSpaceIncrease);
    exercise.message = expectation.expected;
    exercise.copy = copy.toUpper();
    exercise.score = double(percent);
    exercise.grading = grading;
    exercise.newCharacters = expectation.backtickFor().value_or(QList<QChar>());
    if (gameMode == GameModes::PRACTICE_XMIT)
        exercise.keying = m_keyingFeedback.figuresOfMessage(double(MorseCharacter::_unit));
    m_history->record(exercise);
    watchHistory();
}

void GameManager::watchHistory() {
    if (m_watchingHistory)
        return;
    m_watchingHistory = true;
    platform::currentScheduler().start(this, HistoryRetryTask());
}

platform::Task GameManager::HistoryRetryTask() {
    do {
        co_await platform::wait(kHistoryRetrySeconds);
        tellHistoryTrouble();
        m_history->retry();
    } while (m_history->hasUnwritten());
    tellHistoryTrouble();
    m_watchingHistory = false;
}

void GameManager::tellHistoryTrouble() {
    if (!m_history)
        return;
    switch (m_history->takeNewTrouble()) {
    case HistoryWriter::Trouble::Busy:
        m_notices.tell(StoreNotices::historyBusy());
        break;
    case HistoryWriter::Trouble::KeptAside:
        m_notices.tell(StoreNotices::historyKeptAside());
        break;
    case HistoryWriter::Trouble::Closed:
        m_notices.tell(StoreNotices::historyClosed());
        break;
    case HistoryWriter::Trouble::None:
        break;
    }
}

void GameManager::offerNextLevelWhenReady() {
    if (trainingMode != TrainingModes::AUTO_TRAINER || !m_history ||
        !KochRule::readyForNextLevel(m_history->summaries(), autoTrainerLevel)) {
        layout().withdrawNextLevelOffer();
        return;
    }
    layout().offerNextLevel(CheckLogNotices::readyForNextLevel(
                                autoTrainerLevel, KochRule::kExercisesConsidered, KochRule::kRequiredAverage),
                            CheckLogNotices::moveUpToLevel(autoTrainerLevel + 1));
}

void GameManager::MoveUpOneLevel() {
    layout().withdrawNextLevelOffer();
    QComboBox* level = layout().levelControl();
    if (!level || level->currentIndex() + 1 >= level->count())
        return;
    level->setCurrentIndex(level->currentIndex() + 1);
    // The student sees that the press took effect where the offer was.
    layout().offerNextLevel(CheckLogNotices::nowAtLevel(autoTrainerLevel), QString());
}

void GameManager::recordAssessment() {
    lastWpm = float(m_WPM);
    lastLvl = float(autoTrainerLevel);
    lastNumWords = float(numOfWords);
    lastScoreResult = percent;
    lastCharSpc = _charSpaceIncrease;
    lastCharsWord = float(numOfCharsWord);
}

void GameManager::showLastAssessment() {
    layout().showLastAssessment(
        generalNumber(lastWpm) + QStringLiteral("wpm"), QStringLiteral("Lvl ") + generalNumber(lastLvl),
        generalNumber(lastNumWords) + QStringLiteral("x") + generalNumber(lastCharsWord),
        generalNumber(lastScoreResult) + QStringLiteral("%"),
        generalNumber(lastCharSpc) + QStringLiteral("cs"));
}

void GameManager::ResetCheckLogPanel() {
    percent = 0.0f;
    layout().restoreCheckLogSize();
    if (MCP)
        MCP->isPaused = false;
    layout().clearPercentage();
    layout().clearCopy();
    layout().withdrawNextLevelOffer();
    m_keyingFeedback.startMessage(layout(), gameMode == GameModes::PRACTICE_XMIT);
    if (gameMode == GameModes::PRACTICE_RECV) {
        // With the double-flash aid the flash player opens the entry itself, word by word.
        layout().showMessage(QString());
        layout().setCopyEntryInteractive(!DoubleFlashActive());
    }
    if (gameMode == GameModes::CONVERSATION)
        layout().clearConversationText();
    layout().setCheckButtonUsable(m_messageToGrade);
    if (gameMode == GameModes::PRACTICE_XMIT && Transmitter::instance)
        Transmitter::instance->ResetTransmitter();
}

void GameManager::awaitNewMessage() {
    m_messageToGrade = false;
}

void GameManager::messageComposed() {
    m_messageToGrade = true;
    layout().setCheckButtonUsable(true);
}

void GameManager::CheckLogReplayBtnClicked() {
    if (MCP) {
        MCP->isPaused = false;
        MCP->ResetDoubleFlash();
    }
    switch (gameMode) {
    case GameModes::CONVERSATION:
        if (conversation()) {
            conversation()->Reset();
            conversation()->ProcessConversation();
        }
        break;
    case GameModes::PRACTICE_RECV:
        if (MCP) {
            MCP->stop();
            MCP->send(MCP->convertToMorseCode(currentMorseCodeMessage, true, false), kReplayDelay);
        }
        break;
    case GameModes::PRACTICE_XMIT:
        break;
    }
    layout().hideCheckButtonForReplay(DoubleFlashActive());
    ResetCheckLogPanel();
    // Nothing is sent in transmit practice: the same message is keyed again, and graded again.
    if (gameMode == GameModes::PRACTICE_XMIT && !currentMorseCodeMessage.isEmpty())
        showMessageForKeying(currentMorseCodeMessage);
}

void GameManager::CheckLogNextBtnClicked() {
    if (MCP) {
        MCP->stop();
        MCP->ResetDoubleFlash();
    }
    awaitNewMessage();
    ResetCheckLogPanel();
    float delay = kRequestDelay;
    if (gameMode == GameModes::PRACTICE_XMIT)
        delay = kTransmitPracticeNextDelay;
    else if (gameMode == GameModes::CONVERSATION && conversation())
        conversation()->Reset();
    SendAutoTrainerMessage(delay);
}

QStringList GameManager::GetListOfSelectedProSigns() const {
    QStringList signs;
    for (const QString& name : layout().selectedProSigns()) {
        if (!name.trimmed().isEmpty())
            signs.append(QStringLiteral("<") + name + QStringLiteral(">"));
    }
    return signs;
}

QStringList GameManager::GetListOfSelectedDiffChars() const {
    QStringList characters;
    for (const QString& character : layout().selectedDifficultCharacters()) {
        if (!character.trimmed().isEmpty())
            characters.append(character);
    }
    return characters;
}

void GameManager::CheckLogEntryTextClicked() {
    // The layout places the caret itself; the press only has to reach a listener.
}
