#pragma once

#include "exercise/SettingsControls.h"

class UIManager;

// Fills the standard layout's settings controls from the exercise controller; it knows those
// controls and the order in which they must be set.
class StandardControlsSync : public SettingsControls {
public:
    explicit StandardControlsSync(UIManager& ui)
        : m_ui(ui) {}

    void showSettingsOf(const GameManager& game) override;

private:
    UIManager& m_ui;
};
