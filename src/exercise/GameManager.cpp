/*
 * Sets up and tears down the exercise controller. Construction claims the single instance and
 * connects the lower layers; start then subscribes the handlers, resets the settings record and
 * opens the exercise history. From then on scene changes, lamp switching, layout buttons and keyed
 * words arrive as events and run the controller's methods. Destruction ends those subscriptions
 * before it gives up the instance.
 */
#include "exercise/GameManager.h"

#include "exercise/ExerciseLinks.h"
#include "exercise/PersistentDataManager.h"
#include "keying/Transmitter.h"
#include "morse/LayoutView.h"
#include "morse/MorseCodeProcessor.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "platform/SceneManager.h"
#include "progress/ExerciseHistory.h"
#include "progress/HistoryWriter.h"

GameManager::GameManager(MorseCodeProcessor* flashPlayer, platform::SceneManager& scenes,
                         platform::StudentNotices& notices, std::function<QDateTime()> now)
    : SceneObject(QStringLiteral("GameManager"))
    , MCP(flashPlayer)
    , m_scenes(scenes)
    , m_notices(notices)
    , m_now(std::move(now)) {
    claimInstance(this);
    ExerciseLinks::supplyLowerLayers();
}

GameManager::~GameManager() {
    PersistentDataManager::WaitForQueuedSaves();
    // The handlers capture this object, so one left subscribed would run on a destroyed controller
    // at the next event.
    for (const std::function<void()>& unsubscribe : m_unsubscribers)
        unsubscribe();
    releaseInstance(this);
}

template <typename... Args, typename Handler>
void GameManager::subscribe(platform::Event<Args...>& event, Handler handler) {
    const auto handle = event.subscribe(std::move(handler));
    // Hiding the event's argument types in a plain callable lets one list hold subscriptions of
    // every signature. The event is held by reference, so it must outlive the controller.
    m_unsubscribers.push_back([&event, handle] { event.unsubscribe(handle); });
}

void GameManager::start() {
    // An object that is not the current instance gets no events and keeps a null history, so it
    // records no exercises.
    if (instance != this)
        return;
    subscribeToEvents();
    // Replaces the whole record, so settings loaded into it before start would be lost.
    data = PlayerData{};
    platform::Platform& platform = platform::Platform::current();
    m_history =
        std::make_unique<HistoryWriter>(ExerciseHistory::pathIn(platform.dataFolder()), platform.files());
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
    subscribe(LayoutView::NextLevelButtonClickEvent, [this] { MoveUpOneLevel(); });
    subscribe(Transmitter::WordTimingEvent,
              [this](const AdaptiveKeyDecoder::Word& word) { WordKeyed(word); });
}
