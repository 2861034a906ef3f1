/*
 * Derives, at compile time, what the data file declares for each field of PlayerData. memberTypeOf
 * takes the pointer held in a table row, FieldValue extracts the field's type from it, and
 * memberTypeFor turns that into the type written to the file, with EnumerationInfo supplying the
 * class name for enumerations. Names, order and number of rows are all part of the file format:
 * decode refuses a file that differs in any of them, so a change here makes files written earlier
 * unreadable.
 */
#pragma once

#include "exercise/NrbfConstants.h"
#include "exercise/PlayerData.h"

#include <array>
#include <string_view>
#include <type_traits>
#include <variant>

// How PlayerData appears in the data file: its class and library names and its members in file
// order, each tied to the field that holds its value. The writer and the reader both work from
// this one table, so the layout they agree on is stated once.
namespace PlayerDataLayout {

// Compared exactly when a file is read, so renaming the C++ struct must not change this text.
inline constexpr std::string_view kClassName = "PlayerData";
inline constexpr std::string_view kLibraryName =
    "Morselight, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The member's type in the file follows from the type of the field it points to.
using Field = std::variant<qint32 PlayerData::*, float PlayerData::*, double PlayerData::*,
                           bool PlayerData::*, std::optional<QString> PlayerData::*, GameModes PlayerData::*,
                           TrainingModes PlayerData::*, Background PlayerData::*>;

// Ties a name in the file to a place in PlayerData. The pointer belongs to no particular record;
// it yields a value only when applied to one, as in data.*field. The variant lets fields of
// different types share one array.
struct Member {
    std::string_view name;
    Field field;
};

// The enumeration's class name in the file, and how many values it has (numbered from 0).
template <typename Enumeration> struct EnumerationInfo;

// The count rests on CONVERSATION having the highest number, with no gaps below it. If it were
// numbered 4, the count would be 5 and readValue would accept 0 to 4. An enumerator added after it
// must take its place here, or files that hold the new value are refused.
template <> struct EnumerationInfo<GameModes> {
    static constexpr std::string_view name = "GameModes";
    static constexpr qint32 valueCount = static_cast<qint32>(GameModes::CONVERSATION) + 1;
};

// Relies on CUSTOM being the highest-numbered value, in the same way.
template <> struct EnumerationInfo<TrainingModes> {
    static constexpr std::string_view name = "TrainingModes";
    static constexpr qint32 valueCount = static_cast<qint32>(TrainingModes::CUSTOM) + 1;
};

// Relies on FLASHLIGHT2 being the highest-numbered value.
template <> struct EnumerationInfo<Background> {
    static constexpr std::string_view name = "Background";
    static constexpr qint32 valueCount = static_cast<qint32>(Background::FLASHLIGHT2) + 1;
};

// The type of the field that a Field alternative points to.
template <typename Pointer> struct FieldValue;

// Matches a pointer to a data member and picks out the member's type: qint32 PlayerData::* gives
// qint32.
template <typename T> struct FieldValue<T PlayerData::*> { using type = T; };

template <typename Pointer> using FieldValueType = typename FieldValue<Pointer>::type;

// A field of a new type needs an alternative in Field, a branch here, and overloads of writeValue
// and readValue. The last branch takes whatever is left as an enumeration; a type without an
// EnumerationInfo specialization stops the build there.
template <typename T> constexpr Nrbf::MemberType memberTypeFor() {
    using Nrbf::BinaryType;
    using Nrbf::PrimitiveType;
    if constexpr (std::is_same_v<T, qint32>)
        return {BinaryType::Primitive, PrimitiveType::Int32};
    else if constexpr (std::is_same_v<T, float>)
        return {BinaryType::Primitive, PrimitiveType::Single};
    else if constexpr (std::is_same_v<T, double>)
        return {BinaryType::Primitive, PrimitiveType::Double};
    else if constexpr (std::is_same_v<T, bool>)
        return {BinaryType::Primitive, PrimitiveType::Boolean};
    else if constexpr (std::is_same_v<T, std::optional<QString>>)
        return {BinaryType::String};
    else
        return {BinaryType::Class, {}, EnumerationInfo<T>::name};
}

// Only the pointer's type matters, not which field it points to. The lambda takes the pointer by
// value because a reference type would not match the FieldValue specialization. For
// &PlayerData::WPM the result is Primitive with Int32.
constexpr Nrbf::MemberType memberTypeOf(const Field& field) {
    return std::visit([](auto pointer) { return memberTypeFor<FieldValueType<decltype(pointer)>>(); }, field);
}

// Keep the size equal to the number of rows: with fewer rows the array would still compile and end
// in entries with an empty name and a null pointer. Each name must stand beside its own field,
// since swapping two pointers of the same type would load values into the wrong fields without any
// failure. A field of PlayerData without a row here is not stored.
inline constexpr std::array<Member, 44> kMembers{{
    {"WPM", &PlayerData::WPM},
    {"savedValue", &PlayerData::savedValue},
    {"gameMode", &PlayerData::gameMode},
    {"gameModeIndex", &PlayerData::gameModeIndex},
    {"trainingMode", &PlayerData::trainingMode},
    {"trainingModeIndex", &PlayerData::trainingModeIndex},
    {"ConversationModeType", &PlayerData::ConversationModeType},
    {"ConversationModeTypeIndex", &PlayerData::ConversationModeTypeIndex},
    {"TCDelay", &PlayerData::TCDelay},
    {"CharSpaceIncrease", &PlayerData::CharSpaceIncrease},
    {"CharSpaceIncreaseIndex", &PlayerData::CharSpaceIncreaseIndex},
    {"WordSpaceIncrease", &PlayerData::WordSpaceIncrease},
    {"WordSpaceIncreaseIndex", &PlayerData::WordSpaceIncreaseIndex},
    {"TransmitLightDistance", &PlayerData::TransmitLightDistance},
    {"TransmitLightDistanceIndex", &PlayerData::TransmitLightDistanceIndex},
    {"DoubleFlashActive", &PlayerData::DoubleFlashActive},
    {"newCharFrequency", &PlayerData::newCharFrequency},
    {"newCharFreqIndex", &PlayerData::newCharFreqIndex},
    {"difficultCharFrequency", &PlayerData::difficultCharFrequency},
    {"difficultCharFreqIndex", &PlayerData::difficultCharFreqIndex},
    {"numOfWords", &PlayerData::numOfWords},
    {"numOfWordsIndex", &PlayerData::numOfWordsIndex},
    {"numOfCharsWord", &PlayerData::numOfCharsWord},
    {"numOfCharsWordIndex", &PlayerData::numOfCharsWordIndex},
    {"autoTrainerLevel", &PlayerData::autoTrainerLevel},
    {"autoTrainerLevelIndex", &PlayerData::autoTrainerLevelIndex},
    {"instructionalSection", &PlayerData::instructionalSection},
    {"instructionalSectionIndex", &PlayerData::instructionalSectionIndex},
    {"BackgroundEnvironment", &PlayerData::BackgroundEnvironment},
    {"BgdEnvIndex", &PlayerData::BgdEnvIndex},
    {"userOffsetTime", &PlayerData::userOffsetTime},
    {"UserDotTime", &PlayerData::UserDotTime},
    {"UserDashTime", &PlayerData::UserDashTime},
    {"hideNewChar", &PlayerData::hideNewChar},
    {"showXmitLight", &PlayerData::showXmitLight},
    {"assessModeOn", &PlayerData::assessModeOn},
    {"ProSignsChecked", &PlayerData::ProSignsChecked},
    {"DifficultCharList", &PlayerData::DifficultCharList},
    {"lastWpm", &PlayerData::lastWpm},
    {"lastLvl", &PlayerData::lastLvl},
    {"lastNumWords", &PlayerData::lastNumWords},
    {"lastCharsWord", &PlayerData::lastCharsWord},
    {"lastScoreResult", &PlayerData::lastScoreResult},
    {"lastCharSpc", &PlayerData::lastCharSpc},
}};

} // namespace PlayerDataLayout
