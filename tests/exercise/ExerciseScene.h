#pragma once

#include "ProgramFixture.h"
#include "platform/Event.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class GameManager;
class MobileManager;
class QPushButton;
class QWidget;
class TextEntryField;
class UIManager;

// What the exercise controller's lamp did, as the flash player's light events announced it.
class LampTrace {
public:
    struct Edge {
        bool on = false;
        double time = 0.0;
        bool lampLit = false; // the controller's light source just after the event
    };

    explicit LampTrace(platform::FrameLoop& loop);
    ~LampTrace();
    LampTrace(const LampTrace&) = delete;
    LampTrace& operator=(const LampTrace&) = delete;

    const QList<Edge>& edges() const { return m_edges; }
    // A point in the recording: the events after it are the ones still to come.
    qsizetype mark() const { return m_edges.size(); }
    int onCountSince(qsizetype mark) const;
    // The time of the first light-on after `mark`; negative when there was none.
    double firstOnSince(qsizetype mark) const;
    // Whether the light source was lit after every light-on and dark after every light-off.
    bool lampFollowedEvents() const;
    int doneCount() const { return m_done; }

private:
    platform::FrameLoop& m_loop;
    QList<Edge> m_edges;
    int m_done = 0;
    platform::Event<>::Handle m_on = 0;
    platform::Event<>::Handle m_off = 0;
    platform::Event<>::Handle m_finished = 0;
};

// The whole trainer booted offscreen in one layout, with a lamp for the light and a trace of
// it, driven through its controls as a student drives it.
class ExerciseScene {
public:
    explicit ExerciseScene(ProgramFixture::Setup setup = {});
    ~ExerciseScene();

    ProgramFixture fixture;

    void boot();
    void restart();

    GameManager& game() const;
    UIManager& ui() const;
    MobileManager& mobile() const;
    LampTrace& trace() { return *m_trace; }
    double now();

    // Presses the button of that name in the active layout; false when the student could not,
    // because it is not there, hidden or unusable.
    bool press(const QString& buttonName);
    // Types into the active layout's check-log entry, key by key; false when the student could
    // not, because the entry is hidden or read-only.
    bool type(const QString& text);
    TextEntryField* entry() const;

    // Runs frames until `done` holds; false when `maxSeconds` of frame time passed first.
    bool runUntil(const std::function<bool()>& done, double maxSeconds = 30.0);
    // Frame time from now until `done` holds; negative when it did not within `maxSeconds`.
    double secondsUntil(const std::function<bool()>& done, double maxSeconds = 30.0);
    // Presses a transmit control and runs until the message source has composed its message.
    bool requestMessage(const QString& transmitButton = QStringLiteral("transmit"));

    // The settings that the menu's dropdowns set: the control's option and the controller's value.
    void chooseGroups(int words, int charactersPerGroup);
    void chooseLevel(int level);

    QString dataFilePath() const;

private:
    void prepareLamp();
    QWidget* activeCanvas() const;

    std::unique_ptr<LampTrace> m_trace;
};

// Number of flashes (dots and dashes) of a practice message.
int flashesOf(const QString& message);
