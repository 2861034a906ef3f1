#pragma once

struct PlayerData;

// What the settings controls of the layouts show, written into the record beside the
// controller's own settings whenever it is stored. The interface supplies it; without one
// the record keeps what it holds.
class ShownSettings {
public:
    static void writeInto(PlayerData& record);
    static void supplyBy(const ShownSettings* supplier);
    // Only the supplier of now can withdraw.
    static void withdraw(const ShownSettings* supplier);

    virtual void writeShownSettingsInto(PlayerData& record) const = 0;

protected:
    ShownSettings() = default;
    ~ShownSettings() = default;
    ShownSettings(const ShownSettings&) = default;
    ShownSettings& operator=(const ShownSettings&) = default;
};
