#include "exercise/GameManager.h"

#include "content/ConversationManager.h"
#include "content/Utils.h"
#include "exercise/CheckLogNotices.h"
#include "exercise/ExerciseLinks.h"
#include "exercise/PersistentDataManager.h"
#include "exercise/ShownSettings.h"
#include "exercise/StoredSettings.h"
#include "keying/Transmitter.h"
#include "morse/LayoutView.h"
#include "morse/MorseCharacter.h"
#include "morse/MorseCodeProcessor.h"
#include "platform/Awaitables.h"
#include "platform/FrameLoop.h"
#include "platform/LogCategories.h"
#include "platform/Platform.h"
#include "platform/SceneManager.h"

#include <QRandomGenerator>
#include <cmath>

namespace {

const QString kInterfaceScene = QStringLiteral("UI");
const QString kDirectionalConversation = QStringLiteral("Directional");
constexpr QChar kNewCharacterMark = u'`';
constexpr QChar kFiller = u'\u25A0';
constexpr float kRequestDelay = 3.0f;
constexpr float kTransmitPracticeNextDelay = 0.5f;
constexpr float kReplayDelay = 1.5f;

LayoutView& layout() {
    return LayoutView::current();
}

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

// Shortest form with at most seven significant digits and no trailing zeros: 10, 1.5, 66.66667.
QString generalNumber(float value) {
    return QString::number(double(value), 'g', 7);
}

// To the nearest whole number, halves to the even neighbour: 12.5 gives 12, 37.5 gives 38.
QString roundedPercent(float percent) {
    return QString::number(static_cast<long long>(std::nearbyint(double(percent))));
}

bool isOceanBackground(Background background) {
    return background == Background::LAWRENCE || background == Background::NIMITZ ||
           background == Background::LCS_FREEDOM || background == Background::NIGHT;
}

bool isFlashlightBackground(Background background) {
    return background == Background::FLASHLIGHT1 || background == Background::FLASHLIGHT2;
}

void setListening(bool listen) {
    if (Transmitter::instance)
        Transmitter::instance->Listen = listen;
}

ConversationManager* conversation() {
    return ConversationManager::instance;
}

} // namespace

struct GameManager::GradedCopy {
    QList<bool> results;
    QString graded;      // upper-cased and padded by the grader
    QString copy;        // as the check log shows it
    QString displayText; // what the message label shows
};

GameManager::GameManager(MorseCodeProcessor* flashPlayer, platform::SceneManager& scenes)
    : SceneObject(QStringLiteral("GameManager"))
    , MCP(flashPlayer)
    , m_scenes(scenes) {
    claimInstance(this);
    ExerciseLinks::supplyLowerLayers();
}

GameManager::~GameManager() {
    PersistentDataManager::WaitForQueuedSaves();
    for (const std::function<void()>& unsubscribe : m_unsubscribers)
        unsubscribe();
    releaseInstance(this);
}

template <typename... Args, typename Handler>
void GameManager::subscribe(platform::Event<Args...>& event, Handler handler) {
    const auto handle = event.subscribe(std::move(handler));
    m_unsubscribers.push_back([&event, handle] { event.unsubscribe(handle); });
}

void GameManager::start() {
    if (instance != this)
        return;
    subscribeToEvents();
    data = PlayerData{};
}

void GameManager::subscribeToEvents() {
    subscribe(m_scenes.sceneLoaded, [this](const QString& scene) { OnSceneLoaded(scene); });
    subscribe(MorseCodeProcessor::LightOffEvent, [this] { TurnLightOff(); });
    subscribe(MorseCodeProcessor::LightOnEvent, [this] { TurnLightOn(); });
    subscribe(LayoutView::TransmitButtonClickEvent, [this] { TransmitClicked(); });
    subscribe(LayoutView::TransmitButtonContinuousClickEvent, [this] { TransmitContinuousClicked(); });
    subscribe(LayoutView::CheckLogButtonClickEvent, [this] { CheckLogClicked(); });
    subscribe(LayoutView::MenuButtonClickEvent, [this] { MenuBtnClicked(); });
    subscribe(LayoutView::XmitScreenMenuButtonClickEvent, [this] { MenuBtnClicked(); });
    subscribe(LayoutView::CheckLogReplayButtonClickEvent, [this] { CheckLogReplayBtnClicked(); });
    subscribe(LayoutView::CheckLogNextButtonClickEvent, [this] { CheckLogNextBtnClicked(); });
    subscribe(LayoutView::CheckLogEntryTextClickEvent, [this] { CheckLogEntryTextClicked(); });
}

// ---------------------------------------------------------------------------------------------
// Settings

void GameManager::setWPM(int wpm) {
    if (wpm < 1) {
        qCWarning(lcExercise) << "A speed of" << wpm << "WPM is refused; the speed stays at" << m_WPM
                              << "WPM";
        return;
    }
    m_WPM = wpm;
    MorseCharacter::setUnit(wpm);
}

void GameManager::setCharSpaceIncrease(float factor) {
    if (!std::isfinite(factor) || factor <= 0.0f) {
        qCWarning(lcExercise) << "A character-spacing factor of" << factor << "is refused; it stays at"
                              << _charSpaceIncrease;
        return;
    }
    _charSpaceIncrease = factor;
    MorseCharacter::_characterSpaceDelay = factor;
}

void GameManager::setWordSpaceIncrease(float factor) {
    if (!std::isfinite(factor) || factor <= 0.0f) {
        qCWarning(lcExercise) << "A word-spacing factor of" << factor << "is refused; it stays at"
                              << _wordSpaceIncrease;
        return;
    }
    _wordSpaceIncrease = factor;
    MorseCharacter::_wordSpaceDelay = factor;
}

void GameManager::setTCDelay(int seconds) {
    if (seconds < 0) {
        qCWarning(lcExercise) << "A transmit delay of" << seconds << "s is refused; it stays at" << _tcDelay
                              << "s";
        return;
    }
    _tcDelay = seconds;
    MorseCharacter::_tcDelay = seconds;
}

void GameManager::setBackgroundEnvironment(Background background) {
    _backgroundEnvironment = background;
    LoadBackground(background);
}

void GameManager::setUserDotTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        qCWarning(lcExercise) << "A dot time of" << seconds << "s is refused; it stays at" << _userDotTime
                              << "s";
        return;
    }
    _userDotTime = seconds;
    layout().showCalibratedDotTime(seconds);
    MorseCharacter::adjustUserInput(_userDotTime, _userDashTime, userOffsetTime);
}

void GameManager::setUserDashTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        qCWarning(lcExercise) << "A dash time of" << seconds << "s is refused; it stays at" << _userDashTime
                              << "s";
        return;
    }
    _userDashTime = seconds;
    layout().showCalibratedDashTime(seconds);
    MorseCharacter::adjustUserInput(_userDotTime, _userDashTime, userOffsetTime);
}

void GameManager::SetDefaults() {
    setWPM(10);
    gameMode = GameModes::PRACTICE_RECV;
    layout().showDefaultExerciseKind();
    trainingMode = TrainingModes::AUTO_TRAINER;
    trainingModeIndex = 0;
    ConversationModeTypeIndex = 0;
    ConversationModeType = kDirectionalConversation;
    setTCDelay(2);
    setCharSpaceIncrease(1.0f);
    CharSpaceIncreaseIndex = 0;
    setWordSpaceIncrease(1.0f);
    // The field alone: the light moves only when the layout announces a new distance.
    _transmitLightDistance = 0.25;
    numOfWords = 1;
    newCharFrequency = -1;
    WordSpaceIncreaseIndex = 0;
    TransmitLightDistanceIndex = 0;
    _doubleFlashActive = false;
    newCharFreqIndex = 0;
    difficultCharFreqIndex = 0;
    numOfWordsIndex = 1;
    difficultCharFrequency = -1;
    numOfCharsWord = 1;
    autoTrainerLevel = 1;
    numOfCharsWordIndex = 1;
    autoTrainerLevelIndex = 0;
    _backgroundEnvironment = Background::SIGNAL_LAMP_ONLY;
    LoadBackground(Background::SIGNAL_LAMP_ONLY);
    userOffsetTime = 0.11f;
    BgdEnvIndex = 0;
    setUserDotTime(0.12f);
    setUserDashTime(0.36f);
    lastWpm = float(m_WPM);
    lastLvl = float(autoTrainerLevel);
    lastNumWords = float(numOfWords);
    assessModeOn = false;
    lastScoreResult = _defaultLastScore;
    lastCharSpc = _charSpaceIncrease;
    lastCharsWord = float(numOfCharsWord);
}

// ---------------------------------------------------------------------------------------------
// Scenes, keyboard and light

void GameManager::OnSceneLoaded(const QString& sceneName) {
    m_scenes.setActiveScene(sceneName);
    if (!playerPrefsLoaded && sceneName == kInterfaceScene) {
        LoadPlayerPrefs();
        playerPrefsLoaded = true;
    }
}

void GameManager::frameTick() {
    const platform::Keyboard& keys = platform::FrameLoop::current()->keyboard();
    if (!keys.held(Qt::Key_Alt) && !keys.held(Qt::Key_AltGr))
        return;
    if (keys.wentDown(Qt::Key_M)) {
        layout().toggleMenu();
        if (MCP)
            MCP->stop();
    }
    if (keys.wentDown(Qt::Key_Escape))
        platform::Platform::current().quit();
    if (keys.wentDown(Qt::Key_B))
        layout().toggleBigEyes();
}

void GameManager::TurnLightOn() {
    if (currentLightSource)
        currentLightSource->setActive(true);
}

void GameManager::TurnLightOff() {
    if (currentLightSource)
        currentLightSource->setActive(false);
}

// ---------------------------------------------------------------------------------------------
// Transmit requests and the menu button

void GameManager::TransmitClicked() {
    layout().setCheckLogInputOpen(false);
    layout().showExerciseControls(DoubleFlashActive());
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

// ---------------------------------------------------------------------------------------------
// Message sources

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
    co_await platform::wait(waitTime);
    composeAutoTrainerMessage();
}

void GameManager::composeAutoTrainerMessage() {
    const QStringList signs = GetListOfSelectedProSigns();
    selectedProSigns = signs.isEmpty() ? std::nullopt : std::optional<QStringList>(signs);

    int words = numOfWords;
    if (words == -1) {
        // Option 0 is the random choice itself, so the other options bound the draw.
        const int options = layout().wordCountOptions();
        words = options > 2 ? int(QRandomGenerator::global()->bounded(1, options - 1)) : 1;
    }
    const int maxGroupLength = layout().groupLengthOptions() - 1;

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
        showMessageForKeying(currentMorseCodeMessage);
        return;
    case GameModes::PRACTICE_RECV:
        break;
    }
    currentMorseCodeMessage = compose();
    logPracticeMessage(currentMorseCodeMessage);
    layout().setCopyEntryInteractiveOnArrival(true);
    flashMessage(currentMorseCodeMessage);
}

platform::Task GameManager::InstructionalMessageTask(float waitTime) {
    co_await platform::wait(waitTime);
    const QStringList texts = layout().instructionalTexts();
    const int chosen = selectedInstructionalText - 1;
    if (chosen < 0 || chosen >= texts.size()) {
        qCWarning(lcExercise) << "Instructional text" << selectedInstructionalText << "is not among the"
                              << texts.size() << "texts read; nothing is sent";
        co_return;
    }
    currentMorseCodeMessage = texts.at(chosen);
    logPracticeMessage(currentMorseCodeMessage);
    if (gameMode == GameModes::PRACTICE_XMIT) {
        showMessageForKeying(currentMorseCodeMessage);
        co_return;
    }
    layout().setCopyEntryInteractiveOnArrival(true);
    flashMessage(currentMorseCodeMessage);
}

platform::Task GameManager::CustomMessageTask(float waitTime) {
    co_await platform::wait(waitTime);
    currentMorseCodeMessage = QString(customText).remove(kNewCharacterMark);
    logPracticeMessage(currentMorseCodeMessage);
    if (gameMode == GameModes::PRACTICE_XMIT) {
        showMessageForKeying(currentMorseCodeMessage);
        co_return;
    }
    layout().setCopyEntryInteractive(true);
    flashMessage(currentMorseCodeMessage);
}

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

void GameManager::logPracticeMessage(const QString& message) const {
    qCInfo(lcExercise).noquote() << QStringLiteral("**** AutoTrainerMessage ****:") + message +
                                        QStringLiteral("\n\n");
}

// ---------------------------------------------------------------------------------------------
// The check log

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

// ---------------------------------------------------------------------------------------------
// Persistence

void GameManager::SavePlayerPrefs() {
    if (isInitializing)
        return;
    writeSettingsInto(data);
    writeControlsInto(data);
    PersistentDataManager::StoreTempValue();
    PersistentDataManager::QueueSave(data);
}

void GameManager::writeSettingsInto(PlayerData& record) const {
    StoredSettings::store(*this, record);
}

void GameManager::writeControlsInto(PlayerData& record) const {
    ShownSettings::writeInto(record);
}

void GameManager::SaveCustomText() {
    if (isInitializing)
        return;
    PersistentDataManager::StoreCustomText(customText);
}

void GameManager::LoadPlayerPrefs() {
    PersistentDataManager::RemoveStaleTemporaryFiles();
    customText = PersistentDataManager::StoredCustomText();
    const std::optional<PlayerData> stored = PersistentDataManager::LoadGame();
    if (!stored) {
        // First run, or a damaged file kept aside: the defaults, and no file until the first change.
        data = PlayerData{};
        SetDefaults();
        if (!layout().fillsControlsFromLoadedSettings()) {
            finishInitialising();
            return;
        }
        // The standard controls show the defaults too; the record's level is the one the
        // difficult-character list is built for.
        data.autoTrainerLevel = autoTrainerLevel;
        SetUIControls();
        return;
    }
    data = *stored;
    applyRecord(data);
    keepBackgroundOfferedByLayout();
    // The stored settings are pushed into the layout's controls while still initialising, so
    // that the change handlers the push runs store nothing; the push ends initialising.
    if (layout().fillsControlsFromLoadedSettings())
        SetUIControls();
    else
        finishInitialising();
}

void GameManager::applyRecord(const PlayerData& record) {
    StoredSettings::load(*this, record);
}

// The touch layout offers no ocean scene and the standard layout no flashlight.
void GameManager::keepBackgroundOfferedByLayout() {
    const bool offered = (!isOceanBackground(_backgroundEnvironment) || layout().offersOceanScenes()) &&
                         (!isFlashlightBackground(_backgroundEnvironment) || layout().offersFlashlights());
    if (offered)
        return;
    setBackgroundEnvironment(Background::SIGNAL_LAMP_ONLY);
    BgdEnvIndex = 0;
}

void GameManager::finishInitialising() {
    isInitializing = false;
}
