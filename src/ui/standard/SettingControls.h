#pragma once

#include <QPointer>
#include <optional>
#include <span>
#include <variant>

class GameManager;
class MobileManager;
class QComboBox;
class ToggleSwitch;
class UIManager;
struct PlayerData;

// The settings controls of both layouts as one list of rows: the record's member that keeps what
// the control shows, the controller's field that the control is set from, and the control in each
// layout. The list drives the save of option indexes and switch states, the push of the settings
// into the standard layout's controls (in the list's order) and the dropdown handlers of one
// shape. Adding a settings control means adding its row.
namespace SettingControls {

// What the first option of a dropdown stands for.
enum class FirstOption {
    Number,      // a number like the others
    RandomOrOff, // -1: a random count, or the weighting off
    Default,     // 1: the default factor
};

// Which dropdown a handler reads: its own, or the active layout's when both layouts share it.
enum class Read { StandardControl, ActiveLayoutControl };

struct Dropdown {
    int PlayerData::*recordIndex;
    int GameManager::*index;
    QPointer<QComboBox> UIManager::*standard;
    // Null where the mobile layout has no such control: a save there keeps the record's index.
    QPointer<QComboBox> MobileManager::*mobile;
    // The chosen option's number handed to the controller, with the option's index; null where the
    // setting has a handler of its own.
    void (*take)(GameManager& controller, double value, int index) = nullptr;
    FirstOption first = FirstOption::Number;
    bool wholeNumber = false;
    Read read = Read::StandardControl;
};

struct Switch {
    // Null where a save takes the controller's value instead of the switch's.
    bool PlayerData::*recordState;
    bool (*shown)(const GameManager& controller);
    QPointer<ToggleSwitch> UIManager::*standard;
    // The state a save takes in the mobile layout; `stored` is the record's when there is none.
    bool (*mobileState)(const MobileManager& mobile, const UIManager& ui, bool stored);
};

using Row = std::variant<Dropdown, Switch>;

std::span<const Row> rows();
// The row of that standard dropdown; it must be in the list.
const Dropdown& dropdown(QPointer<QComboBox> UIManager::*standard);
// The row of that touch-layout dropdown; it must be in the list.
const Dropdown& dropdownShownBy(QPointer<QComboBox> MobileManager::*mobile);

// Hands the option chosen in the setting's dropdown to the controller, when there is one; false,
// changing nothing, when the option's text is not a number.
bool takeChosenOption(const Dropdown& setting, const UIManager& ui, GameManager* controller);
// The same for the option chosen in `control`, one of the setting's two dropdowns.
bool takeOptionOf(const Dropdown& setting, const QComboBox* control, GameManager* controller);

// Writes what the active layout's controls show into the record.
void writeShownInto(PlayerData& record, const UIManager& ui, const MobileManager* activeMobile);

// Sets the standard layout's controls from the controller, row by row in the list's order; the
// caller runs its own steps between the rows it pushes.
class StandardPush {
public:
    StandardPush(const GameManager& controller, UIManager& ui);
    // Pushes the rows up to and including the one of `control`.
    void through(QPointer<QComboBox> UIManager::*control);
    void through(QPointer<ToggleSwitch> UIManager::*control);
    void rest();

private:
    template <typename Control> void pushUntil(Control control);
    void push(const Row& row) const;

    const GameManager& m_controller;
    UIManager& m_ui;
    std::size_t m_next = 0;
};

} // namespace SettingControls
