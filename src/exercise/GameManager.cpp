#include "exercise/GameManager.h"

#include "content/ConversationManager.h"
#include "content/Utils.h"
#include "exercise/CheckLogNotices.h"
#include "exercise/ExerciseLinks.h"
#include "exercise/PersistentDataManager.h"
#include "exercise/StoredSettings.h"
#include "keying/Transmitter.h"
#include "morse/MorseCharacter.h"
#include "morse/MorseCodeProcessor.h"
#include "platform/Awaitables.h"
#include "platform/FrameLoop.h"
#include "platform/LogCategories.h"
#include "platform/Platform.h"
#include "platform/SceneManager.h"
#include "ui/layout/LayoutManager.h"
#include "ui/mobile/MobileManager.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/Fader.h"
#include "ui/widgets/SlidingPanel.h"
#include "ui/widgets/TextEntryField.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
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
constexpr double kCheckButtonFadeSeconds = 0.01;
constexpr qreal kFadedCaptionOpacity = 0.02;

bool isMobileLayout() {
    return LayoutManager::instance && LayoutManager::instance->currentLayout() == LayoutModes::MOBILE;
}

void setShown(QWidget* widget, bool shown) {
    if (widget)
        widget->setVisible(shown);
}

void setLabel(QLabel* label, const QString& text) {
    if (label)
        label->setText(text);
}

void setEntryInteractive(TextEntryField* entry, bool interactive) {
    if (entry)
        entry->setInteractive(interactive);
}

// The controls of one layout's check log; both layouts have the same set.
struct CheckLogControls {
    TextEntryField* entry = nullptr;
    QLabel* percent = nullptr;
    QLabel* message = nullptr;
    QPushButton* checkButton = nullptr;
};

CheckLogControls standardCheckLog() {
    UIManager* ui = UIManager::instance;
    if (!ui)
        return {};
    return {ui->checkLogEntryInput, ui->checkLogPercent, ui->morseCodeMessage, ui->CheckLogBtn};
}

CheckLogControls mobileCheckLog() {
    MobileManager* mobile = MobileManager::instance;
    if (!mobile)
        return {};
    return {mobile->checkLogEntryInput, mobile->checkLogPercent, mobile->morseCodeMessage,
            mobile->CheckLogBtn};
}

std::vector<CheckLogControls> bothCheckLogs() {
    return {standardCheckLog(), mobileCheckLog()};
}

TextEntryField* standardEntry() {
    return UIManager::instance ? UIManager::instance->checkLogEntryInput.data() : nullptr;
}

// The check-log button is usable while a copy may be checked; its caption fades with it.
void setCheckButtonUsable(QPushButton* button, bool usable) {
    if (!button)
        return;
    button->setEnabled(usable);
    QWidget* caption = button->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    Fader::fade(caption, usable ? 1.0 : kFadedCaptionOpacity, kCheckButtonFadeSeconds);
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

// A graded copy of a long message needs more lines than the standard check log was made for:
// the panel grows upwards to show the message and the copy in full while the result is shown.
void growStandardCheckLogToShowItAll() {
    UIManager* ui = UIManager::instance;
    SlidingPanel* panel = ui && !isMobileLayout() ? ui->checkLogPanel.data() : nullptr;
    if (!panel || !panel->layout() || panel->placement() != ui->checkLogPanelShown)
        return;
    QLayout* layout = panel->layout();
    layout->activate();
    const int needed =
        layout->hasHeightForWidth() ? layout->heightForWidth(panel->width()) : layout->sizeHint().height();
    const int room = panel->parentWidget() ? panel->parentWidget()->height() : needed;
    SlidingPanel::Placement grown = ui->checkLogPanelShown;
    if (needed <= grown.offsetMax.y())
        return;
    grown.offsetMax.setY(std::min(needed, room));
    panel->setPlacement(grown);
}

// Back to its own size for the next copy.
void restoreStandardCheckLogSize() {
    UIManager* ui = UIManager::instance;
    SlidingPanel* panel = ui && !isMobileLayout() ? ui->checkLogPanel.data() : nullptr;
    if (!panel)
        return;
    const SlidingPanel::Placement shown = ui->checkLogPanelShown;
    const SlidingPanel::Placement now = panel->placement();
    if (now.offsetMin == shown.offsetMin && now.offsetMax.x() == shown.offsetMax.x() &&
        now.offsetMax.y() > shown.offsetMax.y())
        panel->setPlacement(shown);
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

int optionCount(const QComboBox* dropdown) {
    return dropdown ? dropdown->count() : 0;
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
    subscribe(UIManager::TransmitButtonClickEvent, [this] { TransmitClicked(); });
    subscribe(UIManager::TransmitButtonContinuousClickEvent, [this] { TransmitContinuousClicked(); });
    subscribe(UIManager::CheckLogButtonClickEvent, [this] { CheckLogClicked(); });
    subscribe(UIManager::MenuButtonClickEvent, [this] { MenuBtnClicked(); });
    subscribe(MobileManager::MenuButtonClickEvent, [this] { MenuBtnClicked(); });
    subscribe(UIManager::CheckLogReplayButtonClickEvent, [this] { CheckLogReplayBtnClicked(); });
    subscribe(UIManager::CheckLogNextButtonClickEvent, [this] { CheckLogNextBtnClicked(); });
    subscribe(UIManager::CheckLogEntryTextClickEvent, [this] { CheckLogEntryTextClicked(); });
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
    if (UIManager::instance && UIManager::instance->UIDotTime)
        UIManager::instance->UIDotTime->setText(UIManager::calibrationTimeText(seconds));
    MorseCharacter::adjustUserInput(_userDotTime, _userDashTime, userOffsetTime);
}

void GameManager::setUserDashTime(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        qCWarning(lcExercise) << "A dash time of" << seconds << "s is refused; it stays at" << _userDashTime
                              << "s";
        return;
    }
    _userDashTime = seconds;
    if (UIManager::instance && UIManager::instance->UIDashTime)
        UIManager::instance->UIDashTime->setText(UIManager::calibrationTimeText(seconds));
    MorseCharacter::adjustUserInput(_userDotTime, _userDashTime, userOffsetTime);
}

void GameManager::SetDefaults() {
    setWPM(10);
    gameMode = GameModes::PRACTICE_RECV;
    // Off and on again, so that the layout's own handler shows receive practice.
    if (UIManager::instance && UIManager::instance->practiceRecvMode) {
        UIManager::instance->practiceRecvMode->setIsOn(false);
        UIManager::instance->practiceRecvMode->setIsOn(true);
    }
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
        if (UIManager::instance)
            UIManager::instance->ToggleMenu();
        if (MCP)
            MCP->stop();
    }
    if (keys.wentDown(Qt::Key_Escape))
        platform::Platform::current().quit();
    if (keys.wentDown(Qt::Key_B) && UIManager::instance && UIManager::instance->bigEyesPanel) {
        QWidget* bigEyes = UIManager::instance->bigEyesPanel;
        bigEyes->setVisible(bigEyes->isHidden());
    }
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
    UIManager* ui = UIManager::instance;
    if (ui)
        ui->DisableCheckLogInputBox();
    if (!isMobileLayout()) {
        if (ui) {
            setShown(ui->MenuBtn, true);
            setShown(ui->DoubleFlashBtnHolder, DoubleFlashActive());
        }
    } else if (MobileManager* mobile = MobileManager::instance) {
        for (QWidget* hidden :
             {mobile->checkLogBtnGO.data(), mobile->replayXmitBtnGO.data(), mobile->nextXmitBtnGO.data(),
              mobile->checkLogInput.data(), mobile->checkLogAnswerBox.data()})
            setShown(hidden, false);
        setShown(mobile->doubleFlashBtn, true);
        mobile->ShowXmitPanel();
    }
    ResetCheckLogPanel();
    if (MCP)
        MCP->repeat = false;
    if (ui && ui->CheckLogReplayBtn)
        ui->CheckLogReplayBtn->setEnabled(true);
    // The menu button leaves the flag set so that a message still on its way is not played;
    // a new request must play.
    if (MCP)
        MCP->setRunning(false);
    ProcessMessage();
}

void GameManager::TransmitContinuousClicked() {
    UIManager* ui = UIManager::instance;
    if (ui)
        setShown(ui->MenuBtn, true);
    ResetCheckLogPanel();
    if (MCP)
        MCP->repeat = true;
    if (ui && ui->CheckLogReplayBtn)
        ui->CheckLogReplayBtn->setEnabled(false);
    // As for a single message: otherwise a continuous request after the menu button plays nothing.
    if (MCP)
        MCP->setRunning(false);
    ProcessMessage();
}

void GameManager::ProcessMessage() {
    UIManager* ui = UIManager::instance;
    if (ui)
        ui->ShowCheckLogPanel();
    switch (trainingMode) {
    case TrainingModes::CUSTOM:
        if (customText.isEmpty()) {
            showNotice(CheckLogNotices::typeCustomText());
            return;
        }
        if (ui) {
            ui->ToggleMenu();
            setShown(ui->CheckLogNextBtn, false);
        }
        if (MobileManager::instance)
            setShown(MobileManager::instance->CheckLogNextBtn, false);
        SendCustomMessage(kRequestDelay);
        return;
    case TrainingModes::INSTRUCTIONAL:
        if (selectedInstructionalText == 0) {
            showNotice(CheckLogNotices::chooseInstructionalText());
            return;
        }
        if (ui) {
            ui->ToggleMenu();
            setShown(ui->CheckLogNextBtn, false);
        }
        SendInstructionalMessage(kRequestDelay);
        return;
    case TrainingModes::AUTO_TRAINER:
        if (ui) {
            ui->ToggleMenu();
            setShown(ui->CheckLogNextBtn, true);
        }
        SendAutoTrainerMessage(kRequestDelay);
        return;
    }
    qCWarning(lcExercise) << "No message source for training mode" << int(trainingMode);
}

void GameManager::MenuBtnClicked() {
    UIManager* ui = UIManager::instance;
    if (ui)
        ui->CheckLogReplayBtnClicked();
    if (MCP) {
        // The stop ends a flashing under way at once and cancels the replay that the line
        // above handed over.
        MCP->stop();
        MCP->ResetDoubleFlash();
    }
    if (ui) {
        ui->HideCheckLogPanel();
        setShown(ui->MenuBtn, false);
        ui->ToggleMenu();
    }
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

    UIManager* ui = UIManager::instance;
    int words = numOfWords;
    if (words == -1) {
        // Option 0 is the random choice itself, so the other options bound the draw.
        const int options = optionCount(ui ? ui->numOfWords.data() : nullptr);
        words = options > 2 ? int(QRandomGenerator::global()->bounded(1, options - 1)) : 1;
    }
    const int maxGroupLength = optionCount(ui ? ui->numOfCharsWord.data() : nullptr) - 1;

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
        setEntryInteractive(standardEntry(), false);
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
    setEntryInteractive(standardEntry(), true);
    flashMessage(currentMorseCodeMessage);
}

platform::Task GameManager::InstructionalMessageTask(float waitTime) {
    co_await platform::wait(waitTime);
    const QStringList texts = UIManager::instance ? UIManager::instance->instructonalWordList : QStringList();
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
    setEntryInteractive(standardEntry(), true);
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
    for (const CheckLogControls& checkLog : bothCheckLogs())
        setEntryInteractive(checkLog.entry, true);
    flashMessage(currentMorseCodeMessage);
}

void GameManager::flashMessage(const QString& message) {
    if (MCP)
        MCP->send(MCP->convertToMorseCode(message, true, false), 0.0f);
    setListening(false);
}

void GameManager::showMessageForKeying(const QString& message) {
    setEntryInteractive(standardEntry(), false);
    setLabel(standardCheckLog().message, message);
    setListening(true);
    offerCheckOfKeyedCopy();
}

// In receive practice the end of a play brings the check-log button back; in transmit practice
// nothing is played, so the message shown for keying does, or the keyed copy could never be
// graded once Replay or the menu button had hidden the button.
void GameManager::offerCheckOfKeyedCopy() {
    const CheckLogControls standard = standardCheckLog();
    setShown(standard.checkButton, true);
    setCheckButtonUsable(standard.checkButton, true);
    if (isMobileLayout() && MobileManager::instance)
        setShown(MobileManager::instance->checkLogBtnGO, true);
    // The student's hands are on the keyboard: Enter after the keying checks it, wherever the
    // focus was left by the button that brought the message (Enter on Replay would clear it).
    else if (standard.checkButton)
        standard.checkButton->setFocus(Qt::OtherFocusReason);
}

// The request could not be served: said in the check log, which is shown beside the menu.
void GameManager::showNotice(const QString& notice) {
    setLabel(standardCheckLog().message, notice);
}

void GameManager::logPracticeMessage(const QString& message) const {
    qCInfo(lcExercise).noquote() << QStringLiteral("**** AutoTrainerMessage ****:") + message +
                                        QStringLiteral("\n\n");
}

// ---------------------------------------------------------------------------------------------
// The check log

void GameManager::CheckLogClicked() {
    if (MobileManager::instance)
        setShown(MobileManager::instance->checkLogAnswerBox, true);
    if (gameMode == GameModes::CONVERSATION) {
        if (conversation())
            conversation()->ShowConversation();
        return;
    }
    TextEntryField* entry = LayoutManager::instance ? LayoutManager::instance->CurCheckLogEntry() : nullptr;
    if (!entry)
        return;
    // An empty copy is graded too: every position of the message counts as missed, which tells
    // the student more than a button that does nothing.
    if (MCP)
        MCP->stop();
    ValidateInput(entry->text());
}

bool GameManager::hidesNewCharacters() const {
    return data.hideNewChar && trainingMode == TrainingModes::AUTO_TRAINER &&
           gameMode == GameModes::PRACTICE_RECV;
}

void GameManager::ValidateInput(const QString& typedCopy) {
    percent = 0.0f;
    const QString copy = withoutTrailingWhiteSpace(Utils::StripHtmlTags(typedCopy));
    for (const CheckLogControls& checkLog : bothCheckLogs())
        setLabel(checkLog.percent, QString());

    GradedCopy graded = hidesNewCharacters() ? gradeWithHiddenNewCharacters(copy) : gradeOrdinary(copy);
    for (const CheckLogControls& checkLog : bothCheckLogs())
        setLabel(checkLog.message, graded.displayText);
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
    for (const CheckLogControls& checkLog : bothCheckLogs()) {
        setEntryInteractive(checkLog.entry, false);
        setCheckButtonUsable(checkLog.checkButton, false);
        setLabel(checkLog.percent, roundedPercent(percent) + QStringLiteral("%"));
        if (checkLog.entry)
            checkLog.entry->setText(coloured);
    }
    growStandardCheckLogToShowItAll();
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
    LayoutManager* layout = LayoutManager::instance;
    if (!layout)
        return;
    setLabel(layout->CurLastWpm(), generalNumber(lastWpm) + QStringLiteral("wpm"));
    setLabel(layout->CurLastLvl(), QStringLiteral("Lvl ") + generalNumber(lastLvl));
    setLabel(layout->CurLastNumWords(),
             generalNumber(lastNumWords) + QStringLiteral("x") + generalNumber(lastCharsWord));
    setLabel(layout->CurLastScore(), generalNumber(lastScoreResult) + QStringLiteral("%"));
    setLabel(layout->CurLastCs(), generalNumber(lastCharSpc) + QStringLiteral("cs"));
    setShown(layout->CurLastAssessmentGO(), true);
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
    restoreStandardCheckLogSize();
    if (MCP)
        MCP->isPaused = false;
    for (const CheckLogControls& checkLog : bothCheckLogs()) {
        setLabel(checkLog.percent, QString());
        if (checkLog.entry)
            checkLog.entry->clear();
    }
    if (gameMode == GameModes::PRACTICE_RECV) {
        // With the double-flash aid the flash player opens the entry itself, word by word.
        for (const CheckLogControls& checkLog : bothCheckLogs()) {
            setLabel(checkLog.message, QString());
            setEntryInteractive(checkLog.entry, !DoubleFlashActive());
        }
    }
    if (gameMode == GameModes::CONVERSATION) {
        const CheckLogControls standard = standardCheckLog();
        if (standard.entry)
            standard.entry->clear();
        setLabel(standard.message, QString());
    }
    for (const CheckLogControls& checkLog : bothCheckLogs())
        setCheckButtonUsable(checkLog.checkButton, true);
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
    if (UIManager* ui = UIManager::instance) {
        setShown(ui->CheckLogBtn, false);
        setShown(ui->DoubleFlashBtnHolder, isMobileLayout() || DoubleFlashActive());
    }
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
    if (!UIManager::instance)
        return signs;
    for (const QString& name : std::as_const(UIManager::instance->ProSignsToInitialize)) {
        if (!name.trimmed().isEmpty())
            signs.append(QStringLiteral("<") + name + QStringLiteral(">"));
    }
    return signs;
}

QStringList GameManager::GetListOfSelectedDiffChars() const {
    QStringList characters;
    if (!UIManager::instance)
        return characters;
    for (const QString& character : std::as_const(UIManager::instance->DifficultCharList)) {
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
    if (const UIManager* ui = UIManager::instance)
        ui->writeShownSettingsInto(record);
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
        if (isMobileLayout()) {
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
    if (isMobileLayout())
        finishInitialising();
    else
        SetUIControls();
}

void GameManager::applyRecord(const PlayerData& record) {
    StoredSettings::load(*this, record);
}

// The mobile layout offers no ocean scene and the standard layout no flashlight.
void GameManager::keepBackgroundOfferedByLayout() {
    const bool offered = isMobileLayout() ? !isOceanBackground(_backgroundEnvironment)
                                          : !isFlashlightBackground(_backgroundEnvironment);
    if (offered)
        return;
    setBackgroundEnvironment(Background::SIGNAL_LAMP_ONLY);
    BgdEnvIndex = 0;
}

void GameManager::finishInitialising() {
    isInitializing = false;
}
