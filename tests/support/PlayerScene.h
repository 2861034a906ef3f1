#pragma once

#include "LightTrace.h"
#include "ProgramFixture.h"
#include "morse/MorseCodeProcessor.h"
#include "ui/layout/LayoutModes.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QLabel;
class QWidget;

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
