#pragma once

#include "platform/Event.h"
#include "platform/Light.h"
#include "platform/SceneObject.h"
#include "platform/Task.h"

#include <QPointer>
#include <QStringList>
#include <memory>

// An element list as the flash player plays it. Lists are shared, not copied: the player plays
// the very list it was handed, and emptying it (ResetDoubleFlash) empties the sender's list too.
using ElementList = std::shared_ptr<QStringList>;

// The flash player: plays an element list as light on and light off, once or repeated with
// the transmit delay, with the double-flash aid that halts the message word by word.
// A play keeps an absolute timeline: each element begins when the previous one's duration has
// passed since the previous one began, and its light change shows on the frame nearest that
// moment, so the speed the student sees never depends on the display's frame rate.
class MorseCodeProcessor : public platform::SceneObject {
    Q_OBJECT
public:
    explicit MorseCodeProcessor(SceneObject* parent = nullptr);
    ~MorseCodeProcessor() override;

    static inline platform::Event<> LightOnEvent;
    static inline platform::Event<> LightOffEvent;
    static inline platform::Event<> DoneTransmittingMessageEvent;

    void send(ElementList command, float timeDelay = 0.0f);
    void stop();
    void DoubleFlashClicked();
    void ResetDoubleFlash();
    void ResumePlay();
    void LightOn();
    void LightOff();
    void TurnLightOn();
    void TurnLightOff();

    ElementList convertToMorseCode(const QString& text, bool charSpace = true,
                                   bool proSignSpeicalChar = false);

    bool Running() const { return _running; }
    void setRunning(bool running) { _running = running; }

    QPointer<platform::Light> light;
    bool repeat = true;
    bool onStartup = true;
    ElementList _list = std::make_shared<QStringList>();
    bool isPaused = false;
    bool stopSignal = false;
    int curWordSpace = -1;
    int msgIndexWhenStopped = 0;
    QString _endMessageProsign = QStringLiteral(" <BT>");

protected:
    void start() override;

private:
    platform::Task StartAfterDelay(float timeDelay);
    platform::Task PlayMessage();
    void startPlay();
    // Announces the end of a play: the light goes off and the player is free again.
    void endPlay();
    void showCheckLogWhilePaused();
    void hideCheckLogForRepetition();
    void restoreCheckLogAfterSinglePlay();
    void haltAtNextWordBoundary();
    void resumeAfterHalt();

    bool _running = false;
    // Plays that have begun and not yet ended; several may overlap (see DoubleFlashClicked).
    int m_activePlays = 0;
    // Counts the stops, so that a task resuming after one knows it has been ended.
    quint64 m_stops = 0;
    platform::Event<>::Handle m_lightOnSubscription = 0;
    platform::Event<>::Handle m_lightOffSubscription = 0;
    platform::Event<>::Handle m_doubleFlashSubscription = 0;
};
