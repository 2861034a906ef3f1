// The exercise controller's check log: grading the copy, the assessment, replay and next.

#include "content/Utils.h"
#include "exercise/GameManager.h"
#include "exercise/GameManagerShared.h"
#include "keying/Transmitter.h"
#include "morse/MorseCharacter.h"
#include "morse/MorseCodeProcessor.h"
#include "platform/LogCategories.h"

#include <cmath>

using namespace exercise;

namespace {

constexpr QChar kFiller = u'\u25A0';
constexpr float kTransmitPracticeNextDelay = 0.5f;
constexpr float kReplayDelay = 1.5f;

// A blank typed where the message has one is a right space and shown as a space; a blank
// anywhere else stands for a character the student missed and is shown as the filler.
QString withMissedBlanksFilled(QString copy, const QString& expected) {
    for (qsizetype i = 0; i < copy.size(); ++i) {
        const bool spaceExpected = i < expected.size() && expected.at(i) == u' ';
        if (copy.at(i) == u' ' && !spaceExpected)
            copy[i] = kFiller;
    }
    return copy;
}

QString withoutTrailingWhiteSpace(QString text) {
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// To the nearest whole number, halves to the even neighbour: 12.5 gives 12, 37.5 gives 38.
QString roundedPercent(float percent) {
    return QString::number(static_cast<long long>(std::nearbyint(double(percent))));
}

} // namespace

struct GameManager::GradedCopy {
    QList<bool> results;
    QString graded;      // upper-cased and padded by the grader
    QString copy;        // as the check log shows it
    QString displayText; // what the message label shows
};

void GameManager::CheckLogClicked() {
    layout().showAnswerBox();
    if (gameMode == GameModes::CONVERSATION) {
        if (conversation())
            conversation()->ShowConversation();
        return;
    }
    const std::optional<QString> copy = layout().copyText();
    if (!copy)
        return;
    // An empty copy is graded too: every position of the message counts as missed, which tells
    // the student more than a button that does nothing.
    if (MCP)
        MCP->stop();
    ValidateInput(*copy);
}

bool GameManager::hidesNewCharacters() const {
    return data.hideNewChar && trainingMode == TrainingModes::AUTO_TRAINER &&
           gameMode == GameModes::PRACTICE_RECV;
}

void GameManager::ValidateInput(const QString& typedCopy) {
    percent = 0.0f;
    const QString copy = withoutTrailingWhiteSpace(Utils::StripHtmlTags(typedCopy));
    layout().clearPercentage();

    GradedCopy graded = hidesNewCharacters() ? gradeWithHiddenNewCharacters(copy) : gradeOrdinary(copy);
    layout().showMessage(graded.displayText);
    showGrade(graded);
    qCInfo(lcExercise).noquote() << QStringLiteral("Graded copy \"%1\" of \"%2\": %3%")
                                        .arg(graded.graded, currentMorseCodeMessage, roundedPercent(percent));

    if (assessModeOn) {
        recordAssessment();
        showLastAssessment();
        SavePlayerPrefs();
    }
}

GameManager::GradedCopy GameManager::gradeOrdinary(QString copy) const {
    QString expected;
    QList<QChar> newCharacters;
    if (trainingMode == TrainingModes::CUSTOM) {
        for (qsizetype i = 0; i < customText.size(); ++i) {
            if (customText.at(i) != kNewCharacterMark) {
                expected += customText.at(i);
            } else if (i + 1 < customText.size()) {
                ++i;
                newCharacters.append(customText.at(i));
                expected += customText.at(i);
            }
        }
    } else {
        expected = currentMorseCodeMessage;
    }
    const std::optional<QList<QChar>> marked =
        newCharacters.isEmpty() ? std::nullopt : std::optional<QList<QChar>>(newCharacters);
    GradedCopy graded;
    graded.results = MorseCharacter::vaildCharacterString(copy, expected, marked);
    graded.graded = copy;
    graded.copy = withMissedBlanksFilled(copy, expected);
    graded.displayText = newCharacters.isEmpty() ? currentMorseCodeMessage : HideNewCharacter(newCharacters);
    return graded;
}

GameManager::GradedCopy GameManager::gradeWithHiddenNewCharacters(QString copy) const {
    QList<QChar> newCharacters;
    if (autoTrainerLevel == 1) {
        newCharacters = {u'M', u'K'};
    } else {
        const QString introduced = MorseCharacter::getNewCharacter(autoTrainerLevel);
        if (!introduced.isEmpty())
            newCharacters.append(introduced.front());
    }
    GradedCopy graded;
    graded.results = MorseCharacter::vaildCharacterString(copy, currentMorseCodeMessage, newCharacters);
    graded.graded = copy;
    graded.copy = copy;
    graded.displayText = HideNewCharacter(newCharacters);
    return graded;
}

void GameManager::showGrade(const GradedCopy& graded) {
    QString coloured;
    int right = 0;
    for (qsizetype i = 0; i < graded.results.size(); ++i) {
        coloured += ApplyTextColors(graded.results.at(i), graded.copy.mid(i, 1));
        if (graded.results.at(i))
            ++right;
    }
    // A blank copy of an empty message has no positions, and so no share to speak of.
    percent = graded.results.isEmpty() ? 0.0f : float(right) / float(graded.results.size()) * 100.0f;
    layout().showGradedCopy(coloured, roundedPercent(percent) + QStringLiteral("%"));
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

QString GameManager::ApplyTextColors(bool right, const QString& character) {
    return (right ? QStringLiteral("<color=green>") : QStringLiteral("<color=red>")) + character +
           QStringLiteral("</color>");
}

QString GameManager::HideNewCharacter(const QList<QChar>& newCharacters) const {
    QString text = currentMorseCodeMessage;
    // Procedural signs keep their letters; the flag carries over from one pass to the next.
    bool outsideBrackets = true;
    for (const QChar newCharacter : newCharacters) {
        QString rewritten;
        rewritten.reserve(text.size());
        for (const QChar character : std::as_const(text)) {
            if (character == u'<')
                outsideBrackets = false;
            else if (character == u'>')
                outsideBrackets = true;
            rewritten += (character == newCharacter && outsideBrackets) ? kNewCharacterMark : character;
        }
        text = rewritten;
    }
    return text;
}

void GameManager::ResetCheckLogPanel() {
    percent = 0.0f;
    layout().restoreCheckLogSize();
    if (MCP)
        MCP->isPaused = false;
    layout().clearPercentage();
    layout().clearCopy();
    if (gameMode == GameModes::PRACTICE_RECV) {
        // With the double-flash aid the flash player opens the entry itself, word by word.
        layout().showMessage(QString());
        layout().setCopyEntryInteractive(!DoubleFlashActive());
    }
    if (gameMode == GameModes::CONVERSATION)
        layout().clearConversationText();
    layout().setCheckButtonUsable(true);
    if (gameMode == GameModes::PRACTICE_XMIT && Transmitter::instance)
        Transmitter::instance->ResetTransmitter();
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
