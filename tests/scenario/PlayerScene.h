#pragma once

#include "ProgramFixture.h"
#include "morse/MorseCodeProcessor.h"
#include "platform/Event.h"
#include "ui/layout/LayoutModes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QLabel;
class QWidget;

// One event of the flash player as a subscriber saw it.
struct LightEdge {
    enum class Kind { On, Off, Done };
    Kind kind = Kind::Off;
    double time = 0.0;
    qint64 frame = 0;
    bool lampLit = false; // the player's own light just after the event
    bool running = false; // the player's Running flag just after the event
};

// Records LightOnEvent, LightOffEvent and DoneTransmittingMessageEvent with the frame they came
// in. The events belong to the class, so the recorder unsubscribes when it goes.
class LightTrace {
public:
    explicit LightTrace(platform::FrameLoop& loop);
    ~LightTrace();
    LightTrace(const LightTrace&) = delete;
    LightTrace& operator=(const LightTrace&) = delete;

    // Starts a new reading: notation() shows only later events, with frames counted from the
    // frame that ran last before this call.
    void setOrigin();

    const QList<LightEdge>& edges() const { return m_edges; }
    // The light changes of the whole recording, without the ends of plays.
    QList<LightEdge> lightChanges() const;
    int count(LightEdge::Kind kind) const;
    // "on@1 off@8 off@15 done@15": the events since the origin, each with its frame.
    QString notation() const;
    // The whole recording as a timing diagram at `unit` seconds a unit: one '=' for each lit
    // unit, one '.' for each dark unit, '|' where a play ended. The pause after an end, which the
    // student decides, shows as a single space.
    QString diagram(double unit) const;
    // Empty when the player's own light was on after every LightOnEvent and off after every
    // LightOffEvent; otherwise a description of the first event where it was not.
    QString lampMismatch() const;

private:
    void record(LightEdge::Kind kind);

    platform::FrameLoop& m_loop;
    QList<LightEdge> m_edges;
    qint64 m_originFrame = 0;
    qsizetype m_originIndex = 0;
    platform::Event<>::Handle m_on = 0;
    platform::Event<>::Handle m_off = 0;
    platform::Event<>::Handle m_done = 0;
};

// The whole program booted offscreen in one layout, with the flash player in a known state:
// 10 WPM with plain spacing, aid and assessment off, single play, and a light trace running.
class PlayerScene {
public:
    explicit PlayerScene(LayoutModes layout = LayoutModes::STANDARD, double frameDuration = 1.0 / 60.0);

    ProgramFixture fixture;

    MorseCodeProcessor& player() const;
    LightTrace& trace() { return *m_trace; }
    double frameDuration() { return fixture.clock().frameDuration(); }

    void setAid(bool doubleFlash, bool assessment = false);
    // Starts a new reading of the trace, then hands the list over.
    void send(const ElementList& list, float delay = 0.0f);
    // One press of the double-flash aid, as either layout's button makes it.
    void pressAid();
    // Runs frames until `done` holds or `maxSeconds` of frame time have passed.
    bool runUntil(const std::function<bool()>& done, double maxSeconds = 30.0);
    bool runUntilEvents(LightEdge::Kind kind, int total, double maxSeconds = 30.0);

private:
    std::unique_ptr<LightTrace> m_trace;
};

ElementList shared(const QStringList& tokens);

// The layout's double-flash button as the player shows and hides it.
QWidget* currentAidButton();
// The label that captions the standard check-log button.
QLabel* checkLogCaption();
