#pragma once

struct PlayerData;
class GameManager;

// Every setting of the exercise controller that the data file keeps, as one list of rows: the
// record's member and the controller's field or property it is loaded into. A save takes most
// values from the controller; the option indexes and switch states that the layouts' controls
// show are taken from the controls instead (the layouts' own list of their settings controls).
// Adding a stored setting means adding its row.
namespace StoredSettings {

// Loads every setting from the record, in the record's member order; properties go through
// their setters, so the timing, the calibration and the background follow.
void load(GameManager& controller, const PlayerData& record);

// Writes the settings that the controller holds into the record; the members that the
// controls give are left as they are.
void store(const GameManager& controller, PlayerData& record);

} // namespace StoredSettings
