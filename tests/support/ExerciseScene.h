#pragma once

#include "LightTrace.h"
#include "ProgramFixture.h"

#include <QString>
#include <functional>
#include <memory>

class GameManager;
class MobileManager;
class QPushButton;
class QWidget;
class TextEntryField;
class UIManager;

// The whole trainer booted offscreen in one layout, with a lamp for the light and a trace of
// it, driven through its controls as a student drives it.
class ExerciseScene {
public:
    explicit ExerciseScene(ProgramFixture::Setup setup = {});
    // A scene of a layout of its own may be kept as any exercise scene.
    virtual ~ExerciseScene();

    ProgramFixture fixture;

    void boot();
    void restart();

    GameManager& game() const;
    UIManager& ui() const;
    MobileManager& mobile() const;
    LightTrace& trace() { return *m_trace; }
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

    std::unique_ptr<LightTrace> m_trace;
};

// Number of flashes (dots and dashes) of a practice message.
int flashesOf(const QString& message);
