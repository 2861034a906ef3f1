#pragma once

#include "content/TrainingModes.h"
#include "platform/SuppliedInterface.h"

#include <QString>

class GameManager;

// The touch layout's settings controls and its summary of the settings, as the exercise
// controller fills them. The touch layout supplies them; they are in force only while that
// layout is the active one.
class MobileSettingsControls : public platform::SuppliedInterface<MobileSettingsControls> {
public:
    // The ten short texts of the summary on the menu screen.
    struct Summary {
        QString speed;
        QString distance;
        QString mode;
        QString level;
        QString groups;
        QString newCharFrequency;
        QString diffCharFrequency;
        QString wordSpacing;
        QString charSpacing;
        QString delay;
    };

    virtual bool inForce() const = 0;
    // Sets every settings control from `game`, in an order that keeps dependent controls
    // consistent; the difficult characters are offered for the record's level.
    virtual void showSettingsOf(const GameManager& game) = 0;
    // The few controls that the defaults reach: speed, group length, assessment and delay.
    virtual void showDefaultsOf(const GameManager& game) = 0;
    virtual void showSummary(const Summary& summary) = 0;
    // The custom text's summary in custom mode, the level's in the others.
    virtual void showSummaryPanelFor(TrainingModes mode) = 0;
    virtual void offerDifficultCharactersUpTo(int level) = 0;

    virtual QString chosenTrainingModeText() const = 0;
    virtual QString chosenWordSpacingText() const = 0;
    virtual QString chosenLevelText() const = 0;

protected:
    ~MobileSettingsControls() = default;
};
