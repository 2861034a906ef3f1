#pragma once

#include "platform/SuppliedInterface.h"

class GameManager;

// The controls of the standard layout that show the exercise controller's settings, filled
// from them once the settings are loaded or put to their defaults. The interface supplies
// them; without them there is nothing to fill.
class SettingsControls : public platform::SuppliedInterface<SettingsControls> {
public:
    // Sets every control from `game`, in an order that keeps dependent controls consistent.
    virtual void showSettingsOf(const GameManager& game) = 0;

protected:
    ~SettingsControls() = default;
};
