#pragma once

#include "content/TrainingModes.h"
#include "exercise/Background.h"
#include "exercise/KeyingFeedback.h"
#include "exercise/PlayerData.h"
#include "keying/GameModes.h"
#include "platform/Event.h"
#include "platform/SingleInstance.h"
#include "platform/Task.h"

#include <QChar>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class HistoryWriter;
namespace CopyGrading {
struct Exercise;
struct Expectation;
struct GradedCopy;
} // namespace CopyGrading
enum class Grading : qint32;
class MorseCodeProcessor;

namespace platform {
class SceneManager;
class StudentNotices;
} // namespace platform

// The exercise controller: it owns the settings of the trainer and ties the message sources,
// the flash player, the key decoder and the check log together.
class GameManager : public platform::SceneObject, public platform::SingleInstance<GameManager> {
    Q_OBJECT
public:
    // `now` tells the date and time that each graded exercise is stamped with.
    GameManager(MorseCodeProcessor* flashPlayer, platform::SceneManager& scenes,
                platform::StudentNotices& notices, std::function<QDateTime()> now);
    ~GameManager() override;

    // --- Settings whose setters carry their value into the timing, the controls or the scenes.
    int WPM() const { return m_WPM; }
    void setWPM(int wpm);
    float CharSpaceIncrease() const { return _charSpaceIncrease; }
    void setCharSpaceIncrease(float factor);
    float WordSpaceIncrease() const { return _wordSpaceIncrease; }
    void setWordSpaceIncrease(float factor);
    double TransmitLightDistance() const { return _transmitLightDistance; }
    void setTransmitLightDistance(double distance) { _transmitLightDistance = distance; }
    bool DoubleFlashActive() const { return _doubleFlashActive; }
    void setDoubleFlashActive(bool active) { _doubleFlashActive = active; }
    int TCDelay() const { return _tcDelay; }
    void setTCDelay(int seconds);
    Background BackgroundEnvironment() const { return _backgroundEnvironment; }
    void setBackgroundEnvironment(Background background);
    float UserDotTime() const { return _userDotTime; }
    void setUserDotTime(float seconds);
    float UserDashTime() const { return _userDashTime; }
    void setUserDashTime(float seconds);

    // Puts every setting to its default; stores nothing.
    void SetDefaults();

    // Switches to the background scene of `background`, through the background scenes.
    void LoadBackground(Background background);
    // Raised when a ship is chosen while the ocean scene stays loaded.
    static inline platform::Event<> ShipChangedEvent;

    // --- The exercise.
    void TransmitClicked();
    void TransmitContinuousClicked();
    void ProcessMessage();
    void TurnLightOn();
    void TurnLightOff();
    void MenuBtnClicked();
    // Alt + M: opens the menu over the exercise or closes it again, and stops the flashing.
    void MenuShortcutPressed();
    // A word the student keyed, with the timing of its presses.
    void WordKeyed(const AdaptiveKeyDecoder::Word& word);
    void OnSceneLoaded(const QString& sceneName);

    // Message sources: each composes its message after `waitTime` seconds and hands it on.
    void SendAutoTrainerMessage(float waitTime = 2.0f);
    void SendInstructionalMessage(float waitTime = 2.0f);
    void SendCustomMessage(float waitTime = 2.0f);

    // --- The check log.
    void CheckLogClicked();
    void ValidateInput(const QString& typedCopy);
    void ResetCheckLogPanel();
    void CheckLogReplayBtnClicked();
    void CheckLogNextBtnClicked();
    QStringList GetListOfSelectedProSigns() const;
    QStringList GetListOfSelectedDiffChars() const;
    void CheckLogEntryTextClicked();
    // The check log's offer taken: the level control moves up one level, which changes the
    // level as choosing it there does.
    void MoveUpOneLevel();

    // Every graded exercise is handed to it; opened at start, on a thread of its own. Screens
    // that show the history read it through HistoryWriter::read. Null before start.
    HistoryWriter* history() const { return m_history.get(); }

    // --- Persistence.
    void SavePlayerPrefs();
    void LoadPlayerPrefs();
    // Stores customText for the next run; like every save, not while initialising.
    void SaveCustomText();
    // Makes the standard layout's controls show the current settings, in an order that keeps
    // dependent controls consistent, and ends initialising.
    void SetUIControls();
    // The touch layout's twin: every control from the loaded settings, the last assessment and
    // the summary; it ends initialising.
    void SetMobileControls();
    // The touch layout's summary of the settings in force.
    void SetPrefSplashText();
    // The summary and the few controls that the defaults reach, right after they are applied.
    void SetDefaultSplashText();
    void SetDefaultMobileControls();

    static constexpr float _defaultLastScore = 999.0f;

    QPointer<MorseCodeProcessor> MCP;
    // The lamp of the loaded background scene; the scene registers it when it starts.
    QPointer<platform::SceneObject> currentLightSource;

    GameModes gameMode = GameModes::PRACTICE_RECV;
    TrainingModes trainingMode = TrainingModes::AUTO_TRAINER;
    QString currentMorseCodeMessage;
    float percent = 0.0f;
    bool isInitializing = true;
    bool playerPrefsLoaded = false;
    PlayerData data;

    int trainingModeIndex = 0;
    QString ConversationModeType = QStringLiteral("Directional");
    int ConversationModeTypeIndex = 0;
    int CharSpaceIncreaseIndex = 0;
    int WordSpaceIncreaseIndex = 0;
    int TransmitLightDistanceIndex = 0;
    int BgdEnvIndex = 0;
    int selectedInstructionalText = 0;
    int instructionalSectionIndex = 0;
    QString customText;
    int autoTrainerLevel = 1;
    int autoTrainerLevelIndex = 0;
    int numOfWords = 1;
    int numOfWordsIndex = 1;
    int numOfCharsWord = 1;
    int numOfCharsWordIndex = 1;
    int newCharFrequency = -1;
    int newCharFreqIndex = 0;
    int difficultCharFrequency = -1;
    int difficultCharFreqIndex = 0;
    std::optional<QStringList> selectedProSigns;
    std::optional<QStringList> selectedDiffChars;
    QStringList ProSignsChecked;
    QStringList DifficultCharList;
    float userOffsetTime = 0.11f;
    bool hideNewChar = false;
    bool showXmitLight = false;
    bool assessModeOn = false;
    float lastWpm = 10.0f;
    float lastLvl = 1.0f;
    float lastNumWords = 1.0f;
    float lastCharsWord = 1.0f;
    float lastScoreResult = _defaultLastScore;
    float lastCharSpc = 1.0f;

protected:
    void start() override;

private:
    template <typename... Args, typename Handler>
    void subscribe(platform::Event<Args...>& event, Handler handler);
    void subscribeToEvents();

    // Counts the returns to the menu: a message request made before the latest one is dropped
    // when its delay ends, so that the message does not flash behind the menu.
    quint64 m_returnsToMenu = 0;
    // Set while Alt + M has put the check log aside for the menu.
    bool m_checkLogUnderMenu = false;
    // Whether the exercise's message has been composed: until then there is nothing to grade,
    // and a check would record a copy of nothing.
    bool m_messageToGrade = false;
    void awaitNewMessage();
    void messageComposed();
    platform::Task AutoTrainerMessageTask(float waitTime);
    platform::Task InstructionalMessageTask(float waitTime);
    platform::Task CustomMessageTask(float waitTime);
    // While exercises wait for a history that another program holds, tries it again every few
    // seconds of frame time, and tells the student what became of it.
    platform::Task HistoryRetryTask();
    void watchHistory();
    void tellHistoryTrouble();
    bool m_watchingHistory = false;
    bool m_customTextUnstored = false;
    void composeAutoTrainerMessage();
    void flashMessage(const QString& message);
    void showMessageForKeying(const QString& message);
    void offerCheckOfKeyedCopy();
    void showNotice(const QString& notice);
    void logPracticeMessage(const QString& message) const;

    // The values of the exercise that decide what its copy is compared with.
    CopyGrading::Exercise exerciseToGrade() const;
    void showGrade(const CopyGrading::GradedCopy& graded);
    void showGradingMethod(const QString& copy, const CopyGrading::Expectation& expectation);
    void recordGradedExercise(const QString& copy, const CopyGrading::Expectation& expectation,
                              Grading grading);
    void offerNextLevelWhenReady();
    void showEffectiveSpeed();
    void recordAssessment();
    void showLastAssessment();

    void writeSettingsInto(PlayerData& record) const;
    void writeControlsInto(PlayerData& record) const;
    void applyRecord(const PlayerData& record);
    void keepBackgroundOfferedByLayout();
    void finishInitialising();
    static bool mobileControlsInForce();
    void keepLevelWithinLevelList();

    int m_WPM = 10;
    float _charSpaceIncrease = 1.0f;
    float _wordSpaceIncrease = 1.0f;
    double _transmitLightDistance = 0.25;
    bool _doubleFlashActive = false;
    int _tcDelay = 2;
    Background _backgroundEnvironment = Background::SIGNAL_LAMP_ONLY;
    float _userDotTime = 0.12f;
    float _userDashTime = 0.36f;

    platform::SceneManager& m_scenes;
    platform::StudentNotices& m_notices;
    std::function<QDateTime()> m_now;
    std::vector<std::function<void()>> m_unsubscribers;
    std::unique_ptr<HistoryWriter> m_history;
    KeyingFeedback m_keyingFeedback;
};
