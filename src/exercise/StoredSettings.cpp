#include "exercise/StoredSettings.h"

#include "exercise/GameManager.h"
#include "exercise/PlayerData.h"

#include <array>
#include <optional>
#include <type_traits>

namespace {

template <typename Pointer> struct Pointee;
template <typename T, typename Class> struct Pointee<T Class::*> { using type = T; };
template <typename Pointer> using PointeeType = typename Pointee<Pointer>::type;

template <typename> inline constexpr bool kUnconverted = false;

// The record holds texts that may be absent and lists joined with ","; the controller holds
// plain texts and lists.
template <typename To, typename From> To converted(const From& value) {
    if constexpr (std::is_same_v<To, From>)
        return value;
    else if constexpr (std::is_same_v<From, std::optional<QString>> && std::is_same_v<To, QString>)
        return value.value_or(QString());
    else if constexpr (std::is_same_v<From, std::optional<QString>> && std::is_same_v<To, QStringList>)
        return value.value_or(QString()).split(QLatin1Char(','));
    else if constexpr (std::is_same_v<From, QString> && std::is_same_v<To, std::optional<QString>>)
        return value.isNull() ? std::nullopt : std::optional<QString>(value);
    else
        static_assert(kUnconverted<To>, "no conversion between the record and the controller");
}

struct Row {
    void (*load)(GameManager&, const PlayerData&);
    // Null where a save takes the value from the layout's control.
    void (*store)(const GameManager&, PlayerData&);
};

// A plain field of the controller, loaded and stored as it is.
template <auto Member, auto Field> constexpr Row field() {
    using Stored = PointeeType<decltype(Member)>;
    using Held = PointeeType<decltype(Field)>;
    return {[](GameManager& controller, const PlayerData& record) {
                controller.*Field = converted<Held>(record.*Member);
            },
            [](const GameManager& controller, PlayerData& record) {
                record.*Member = converted<Stored>(controller.*Field);
            }};
}

// A field that a control shows: loaded into the controller, stored from the control.
template <auto Member, auto Field> constexpr Row shownField() {
    using Held = PointeeType<decltype(Field)>;
    return {[](GameManager& controller, const PlayerData& record) {
                controller.*Field = converted<Held>(record.*Member);
            },
            nullptr};
}

// A property: loaded through its setter, stored from its getter.
template <auto Member, auto Getter, auto Setter> constexpr Row property() {
    return {
        [](GameManager& controller, const PlayerData& record) { (controller.*Setter)(record.*Member); },
        [](const GameManager& controller, PlayerData& record) { record.*Member = (controller.*Getter)(); }};
}

using GM = GameManager;
using PD = PlayerData;

// In the record's member order, which is also the order of loading: the spacing factors follow
// the speed, and the tolerance comes before the dot and dash that are calibrated with it.
// savedValue, gameModeIndex and instructionalSection belong to the file alone.
constexpr std::array kRows{
    property<&PD::WPM, &GM::WPM, &GM::setWPM>(),
    field<&PD::gameMode, &GM::gameMode>(),
    field<&PD::trainingMode, &GM::trainingMode>(),
    shownField<&PD::trainingModeIndex, &GM::trainingModeIndex>(),
    field<&PD::ConversationModeType, &GM::ConversationModeType>(),
    shownField<&PD::ConversationModeTypeIndex, &GM::ConversationModeTypeIndex>(),
    property<&PD::TCDelay, &GM::TCDelay, &GM::setTCDelay>(),
    property<&PD::CharSpaceIncrease, &GM::CharSpaceIncrease, &GM::setCharSpaceIncrease>(),
    shownField<&PD::CharSpaceIncreaseIndex, &GM::CharSpaceIncreaseIndex>(),
    property<&PD::WordSpaceIncrease, &GM::WordSpaceIncrease, &GM::setWordSpaceIncrease>(),
    shownField<&PD::WordSpaceIncreaseIndex, &GM::WordSpaceIncreaseIndex>(),
    property<&PD::TransmitLightDistance, &GM::TransmitLightDistance, &GM::setTransmitLightDistance>(),
    shownField<&PD::TransmitLightDistanceIndex, &GM::TransmitLightDistanceIndex>(),
    property<&PD::DoubleFlashActive, &GM::DoubleFlashActive, &GM::setDoubleFlashActive>(),
    field<&PD::newCharFrequency, &GM::newCharFrequency>(),
    shownField<&PD::newCharFreqIndex, &GM::newCharFreqIndex>(),
    field<&PD::difficultCharFrequency, &GM::difficultCharFrequency>(),
    shownField<&PD::difficultCharFreqIndex, &GM::difficultCharFreqIndex>(),
    field<&PD::numOfWords, &GM::numOfWords>(),
    shownField<&PD::numOfWordsIndex, &GM::numOfWordsIndex>(),
    field<&PD::numOfCharsWord, &GM::numOfCharsWord>(),
    shownField<&PD::numOfCharsWordIndex, &GM::numOfCharsWordIndex>(),
    field<&PD::autoTrainerLevel, &GM::autoTrainerLevel>(),
    shownField<&PD::autoTrainerLevelIndex, &GM::autoTrainerLevelIndex>(),
    shownField<&PD::instructionalSectionIndex, &GM::instructionalSectionIndex>(),
    property<&PD::BackgroundEnvironment, &GM::BackgroundEnvironment, &GM::setBackgroundEnvironment>(),
    shownField<&PD::BgdEnvIndex, &GM::BgdEnvIndex>(),
    field<&PD::userOffsetTime, &GM::userOffsetTime>(),
    property<&PD::UserDotTime, &GM::UserDotTime, &GM::setUserDotTime>(),
    property<&PD::UserDashTime, &GM::UserDashTime, &GM::setUserDashTime>(),
    shownField<&PD::hideNewChar, &GM::hideNewChar>(),
    shownField<&PD::showXmitLight, &GM::showXmitLight>(),
    shownField<&PD::assessModeOn, &GM::assessModeOn>(),
    shownField<&PD::ProSignsChecked, &GM::ProSignsChecked>(),
    shownField<&PD::DifficultCharList, &GM::DifficultCharList>(),
    field<&PD::lastWpm, &GM::lastWpm>(),
    field<&PD::lastLvl, &GM::lastLvl>(),
    field<&PD::lastNumWords, &GM::lastNumWords>(),
    field<&PD::lastCharsWord, &GM::lastCharsWord>(),
    field<&PD::lastScoreResult, &GM::lastScoreResult>(),
    field<&PD::lastCharSpc, &GM::lastCharSpc>(),
};

} // namespace

namespace StoredSettings {

void load(GameManager& controller, const PlayerData& record) {
    for (const Row& row : kRows)
        row.load(controller, record);
}

void store(const GameManager& controller, PlayerData& record) {
    for (const Row& row : kRows) {
        if (row.store)
            row.store(controller, record);
    }
}

} // namespace StoredSettings
