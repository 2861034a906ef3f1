#pragma once

#include "platform/Event.h"

#include <QList>
#include <QString>

namespace platform {
class FrameLoop;
}

// One event of the flash player as a subscriber saw it, with both lights just after it.
struct LightEdge {
    enum class Kind { On, Off, Done };
    Kind kind = Kind::Off;
    double time = 0.0;
    qint64 frame = 0;
    bool lampLit = false;   // the flash player's own light
    bool running = false;   // the flash player's Running flag
    bool sourceLit = false; // the exercise controller's light source, the background's lamp
};

// Records LightOnEvent, LightOffEvent and DoneTransmittingMessageEvent with the frame they came
// in. The events belong to the class, so the recorder unsubscribes when it goes.
class LightTrace {
public:
    explicit LightTrace(platform::FrameLoop& loop);
    ~LightTrace();
    LightTrace(const LightTrace&) = delete;
    LightTrace& operator=(const LightTrace&) = delete;

    // Every event of the recording, the ends of plays among them.
    const QList<LightEdge>& edges() const { return m_edges; }
    // The light changes of the whole recording, without the ends of plays.
    QList<LightEdge> lightChanges() const;
    int count(LightEdge::Kind kind) const;

    // Starts a new reading: notation() shows only later events, with frames counted from the
    // frame that ran last before this call.
    void setOrigin();
    // "on@1 off@8 off@15 done@15": the events since the origin, each with its frame.
    QString notation() const;
    // The whole recording as a timing diagram at `unit` seconds a unit: one '=' for each lit
    // unit, one '.' for each dark unit, '|' where a play ended. The pause after an end, which the
    // student decides, shows as a single space.
    QString diagram(double unit) const;

    // A point in the recording: the events after it are the ones still to come.
    qsizetype mark() const { return m_edges.size(); }
    int onCountSince(qsizetype mark) const;
    // The time of the first light-on after `mark`; negative when there was none.
    double firstOnSince(qsizetype mark) const;

    // Empty when the player's own light was on after every LightOnEvent and off after every
    // LightOffEvent; otherwise a description of the first event where it was not.
    QString lampMismatch() const;
    // Whether the controller's light source was lit after every light-on and dark after every
    // light-off.
    bool lampFollowedEvents() const;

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
