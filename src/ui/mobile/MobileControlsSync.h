#pragma once

#include "exercise/MobileSettingsControls.h"

class MobileManager;

// Fills the touch layout's settings controls and its summary from the exercise controller; it
// knows those controls and the order in which they must be set.
class MobileControlsSync : public MobileSettingsControls {
public:
    explicit MobileControlsSync(MobileManager& mobile)
        : m_mobile(mobile) {}

    bool inForce() const override;
    void showSettingsOf(const GameManager& game) override;
    void showDefaultsOf(const GameManager& game) override;
    void showSummary(const Summary& summary) override;
    void showSummaryPanelFor(TrainingModes mode) override;
    void offerDifficultCharactersUpTo(int level) override;
    QString chosenTrainingModeText() const override;
    QString chosenWordSpacingText() const override;
    QString chosenLevelText() const override;

private:
    void showExerciseOf(const GameManager& game);

    MobileManager& m_mobile;
};
