/*
 * Keeps one constant table of settings and moves values along it through member pointers. A chosen
 * option becomes a number that takeOptionOf() hands to the GameManager, writeShownInto() copies
 * indexes and states from the active layout's controls into a PlayerData, and StandardPush sets
 * the standard controls from the GameManager. StandardPush depends on the table's order: its
 * position only moves forward, so callers must name their stopping points in that order.
 */
#include "ui/standard/SettingControls.h"

#include "exercise/GameManager.h"
#include "exercise/PlayerData.h"
#include "ui/layout/LayoutManager.h"
#include "ui/mobile/MobileManager.h"
#include "ui/standard/UIManager.h"
#include "ui/widgets/ToggleSwitch.h"

#include <QComboBox>
#include <QLocale>
#include <algorithm>
#include <array>

namespace SettingControls {
namespace {

using GM = GameManager;
using PD = PlayerData;
using MM = MobileManager;

bool stateOr(const ToggleSwitch* toggle, bool fallback) {
    return toggle ? toggle->isOn() : fallback;
}

// The fallback serves a missing control only. A dropdown with nothing selected gives Qt's -1,
// which is passed on.
int selectedIndexOr(const QComboBox* control, int fallback) {
    return control ? control->currentIndex() : fallback;
}

// In the order in which the standard layout's controls are set: the aid before assessment, since
// an assessment that is on switches the aid on again; the level before the difficult characters,
// which the caller builds for it; the training mode last, so that the message source and its
// details follow every other setting.
const std::array<Row, 15> kRows{{
    Dropdown{&PD::ConversationModeTypeIndex, &GM::ConversationModeTypeIndex, &UIManager::conversationModeType,
             nullptr},
    Dropdown{&PD::CharSpaceIncreaseIndex, &GM::CharSpaceIncreaseIndex, &UIManager::charSpacingIncrease,
             &MM::charSpcIncDropdown,
             [](GM& controller, double factor, int index) {
                 controller.setCharSpaceIncrease(float(factor));
                 // The one take function here that also keeps the option's index; the others
                 // ignore it.
                 controller.CharSpaceIncreaseIndex = index;
             },
             FirstOption::Default, false, Read::ActiveLayoutControl},
    Dropdown{&PD::newCharFreqIndex, &GM::newCharFreqIndex, &UIManager::newCharFrequency,
             &MM::newCharFreqDropdown,
             [](GM& controller, double percent, int) { controller.newCharFrequency = int(percent); },
             FirstOption::RandomOrOff, true},
    Dropdown{&PD::difficultCharFreqIndex, &GM::difficultCharFreqIndex, &UIManager::diffCharFrequency,
             &MM::diffCharFreqDropdown,
             [](GM& controller, double percent, int) { controller.difficultCharFrequency = int(percent); },
             FirstOption::RandomOrOff, true},
    Dropdown{&PD::numOfWordsIndex, &GM::numOfWordsIndex, &UIManager::numOfWords, &MM::numWordsDropdown,
             [](GM& controller, double words, int) { controller.numOfWords = int(words); },
             FirstOption::RandomOrOff, true},
    Dropdown{&PD::numOfCharsWordIndex, &GM::numOfCharsWordIndex, &UIManager::numOfCharsWord,
             &MM::charWordDropdown,
             [](GM& controller, double characters, int) { controller.numOfCharsWord = int(characters); },
             FirstOption::RandomOrOff, true},
    Switch{nullptr, [](const GM& controller) { return controller.DoubleFlashActive(); },
           &UIManager::UseDoubleFlash, nullptr},
    Switch{&PD::assessModeOn, [](const GM& controller) { return controller.assessModeOn; },
           &UIManager::UseAssessMode,
           [](const MM& mobile, const UIManager&, bool) { return mobile.MobileAssessModeOn(); }},
    Dropdown{&PD::autoTrainerLevelIndex, &GM::autoTrainerLevelIndex, &UIManager::autoTrainerLevel,
             &MM::kochLvlDropdown},
    Dropdown{&PD::BgdEnvIndex, &GM::BgdEnvIndex, &UIManager::backgroundSelection, &MM::lightOptionsDropdown},
    Dropdown{&PD::WordSpaceIncreaseIndex, &GM::WordSpaceIncreaseIndex, &UIManager::wordSpacingIncrease,
             &MM::wordSpcIncDropdown,
             [](GM& controller, double factor, int) { controller.setWordSpaceIncrease(float(factor)); },
             FirstOption::Default, false, Read::ActiveLayoutControl},
    Dropdown{&PD::TransmitLightDistanceIndex, &GM::TransmitLightDistanceIndex,
             &UIManager::transmitLightDistance, &MM::transLightDistDropdown,
             [](GM& controller, double distance, int) { controller.setTransmitLightDistance(distance); },
             FirstOption::Number, false, Read::ActiveLayoutControl},
    Switch{&PD::hideNewChar, [](const GM& controller) { return controller.hideNewChar; },
           &UIManager::hideNewChar,
           [](const MM& mobile, const UIManager&, bool stored) {
               // Reads the mobile layout's own switch, and keeps the record's state when that
               // switch does not exist.
               return stateOr(mobile.hideNewCharTs, stored);
           }},
    // The mobile layout shows the standard layout's switch for the keying light.
    Switch{&PD::showXmitLight, [](const GM& controller) { return controller.showXmitLight; },
           &UIManager::ShowXmitLight,
           [](const MM&, const UIManager& ui, bool stored) { return stateOr(ui.ShowXmitLight, stored); }},
    Dropdown{&PD::trainingModeIndex, &GM::trainingModeIndex, &UIManager::trainingModeDropdown,
             &MM::trainingModeMobileDropdown},
}};

// Option texts are written with a full stop, whatever the student's locale.
std::optional<double> numberIn(const QString& text, bool wholeNumber) {
    // A whole number must be written as one: "2.5" gives nothing when wholeNumber is set and 2.5
    // otherwise. Empty text gives nothing either way.
    bool ok = false;
    const double value = wholeNumber ? text.trimmed().toInt(&ok) : QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// An option named by a word rather than a number carries the number it stands for.
std::optional<double> numberCarriedBy(const QComboBox* control) {
    // An option without data gives an invalid QVariant, which is told apart from a carried 0 by
    // the empty optional.
    const QVariant carried = control ? control->currentData() : QVariant();
    bool ok = false;
    const double value = carried.toDouble(&ok);
    return carried.isValid() && ok ? std::optional<double>(value) : std::nullopt;
}

// No value for Number lets takeOptionOf() go on to the option's data and text, as for the later
// options.
std::optional<double> firstOptionValue(FirstOption first) {
    switch (first) {
    case FirstOption::RandomOrOff:
        return -1.0;
    case FirstOption::Default:
        return 1.0;
    case FirstOption::Number:
        break;
    }
    return std::nullopt;
}

// The mobile dropdown is read only if the row asks for the active layout's control, has a mobile
// one, and the mobile layout is current. In every other case the standard dropdown answers, even
// while the mobile layout is active. The result may be null.
QComboBox* controlRead(const Dropdown& setting, const UIManager& ui) {
    const MobileManager* mobile = MobileManager::instance;
    const bool mobileActive =
        LayoutManager::instance && LayoutManager::instance->currentLayout() == LayoutModes::MOBILE;
    if (setting.read == Read::ActiveLayoutControl && setting.mobile && mobile && mobileActive)
        return (mobile->*setting.mobile).data();
    return (ui.*setting.standard).data();
}

// A stored index beyond the options chooses the last option, as the dropdown would.
void selectOption(QComboBox* control, int index) {
    // An empty dropdown must leave here, since std::clamp is undefined when its upper bound, here
    // -1, lies below the lower one. With five options, index 9 selects 4 and -1 selects 0.
    if (!control || control->count() == 0)
        return;
    control->setCurrentIndex(std::clamp(index, 0, control->count() - 1));
}

void writeShown(const Dropdown& setting, PlayerData& record, const UIManager& ui,
                const MobileManager* mobile) {
    // The record's present value is also the fallback, so a missing control leaves it unchanged. A
    // null mobile means that the standard layout is the active one.
    int& index = record.*setting.recordIndex;
    if (!mobile)
        index = selectedIndexOr(ui.*setting.standard, index);
    else if (setting.mobile)
        index = selectedIndexOr(mobile->*setting.mobile, index);
}

void writeShown(const Switch& setting, PlayerData& record, const UIManager& ui, const MobileManager* mobile) {
    // The double flash row has no record member, so there is nothing to write through.
    if (!setting.recordState)
        return;
    bool& state = record.*setting.recordState;
    if (!mobile)
        state = stateOr(ui.*setting.standard, state);
    else if (setting.mobileState)
        state = setting.mobileState(*mobile, ui, state);
}

} // namespace

std::span<const Row> rows() {
    return kRows;
}

// Finds the row by comparing member pointers, so rows can move without changing the callers. The
// reference points into the constant table and stays valid. A control without a row reaches
// Q_UNREACHABLE, which is undefined behaviour in a release build.
const Dropdown& dropdown(QPointer<QComboBox> UIManager::*standard) {
    for (const Row& row : kRows) {
        if (const auto* setting = std::get_if<Dropdown>(&row); setting && setting->standard == standard)
            return *setting;
    }
    Q_UNREACHABLE();
}

// Pass a real member: a null one would match the conversation type's row, the first without a
// mobile dropdown.
const Dropdown& dropdownShownBy(QPointer<QComboBox> MobileManager::*mobile) {
    for (const Row& row : kRows) {
        if (const auto* setting = std::get_if<Dropdown>(&row); setting && setting->mobile == mobile)
            return *setting;
    }
    Q_UNREACHABLE();
}

bool takeChosenOption(const Dropdown& setting, const UIManager& ui, GameManager* controller) {
    return takeOptionOf(setting, controlRead(setting, ui), controller);
}

// Three sources are tried in turn: the first option's fixed meaning, the number the option
// carries, then its text. For the number of words, index 0 gives -1 whatever its text says, while
// a later option "12" without data gives 12. A null control has index -1 and empty text, so it
// ends in false.
bool takeOptionOf(const Dropdown& setting, const QComboBox* control, GameManager* controller) {
    const int index = control ? control->currentIndex() : -1;
    std::optional<double> value = index == 0 ? firstOptionValue(setting.first) : std::nullopt;
    if (!value)
        value = numberCarriedBy(control);
    if (!value)
        value = numberIn(control ? control->currentText() : QString(), setting.wholeNumber);
    if (!value)
        return false;
    // The result tells only that a number was found; it is true as well when there is no
    // controller or the row has no take function.
    if (controller && setting.take)
        setting.take(*controller, *value, index);
    return true;
}

void writeShownInto(PlayerData& record, const UIManager& ui, const MobileManager* activeMobile) {
    // The visit picks the writeShown() overload for the row's type, so a new kind of row needs an
    // overload of its own.
    for (const Row& row : kRows)
        std::visit([&](const auto& setting) { writeShown(setting, record, ui, activeMobile); }, row);
}

// Both references are kept, so the controller and the UI must outlive this object.
StandardPush::StandardPush(const GameManager& controller, UIManager& ui)
    : m_controller(controller)
    , m_ui(ui) {}

// Continues from the last row pushed and stops after the one named. Stopping first at the
// conversation type pushes row 0; stopping next at the trainer level pushes rows 1 to 8 and leaves
// m_next at 9. A control whose row has already been passed is not found again, and all the
// remaining rows are pushed.
template <typename Control> void StandardPush::pushUntil(Control control) {
    while (m_next < kRows.size()) {
        const Row& row = kRows[m_next++];
        push(row);
        const bool reached = std::visit(
            [&](const auto& setting) {
                // Pointers to dropdown and to switch members cannot be compared with each other,
                // so rows of the other kind are left out at compile time and count as not reached.
                if constexpr (std::is_same_v<decltype(setting.standard), Control>)
                    return setting.standard == control;
                return false;
            },
            row);
        if (reached)
            return;
    }
}

void StandardPush::through(QPointer<QComboBox> UIManager::*control) {
    pushUntil(control);
}

void StandardPush::through(QPointer<ToggleSwitch> UIManager::*control) {
    pushUntil(control);
}

// After a stop at the word spacing, row 10, this pushes rows 11 to 14 and so ends with the
// training mode.
void StandardPush::rest() {
    while (m_next < kRows.size())
        push(kRows[m_next++]);
}

// The controller is read at each push, not when the object is built, so whatever an earlier
// control's handler changed there shows in the later rows.
void StandardPush::push(const Row& row) const {
    if (const auto* dropdown = std::get_if<Dropdown>(&row)) {
        selectOption(m_ui.*dropdown->standard, m_controller.*dropdown->index);
    } else if (const auto* toggle = std::get_if<Switch>(&row)) {
        // The state comes from a function rather than a field, since double flash is asked through
        // a method. A switch that does not exist is skipped.
        if (ToggleSwitch* control = m_ui.*toggle->standard)
            control->setIsOn(toggle->shown(m_controller));
    }
}

} // namespace SettingControls
