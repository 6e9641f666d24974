#pragma once
// An explicit, opt-in reflection of enumeration member names. C++ has no way to ask an enum for
// the names of its members, so each enum that needs them (for instance as the key of a
// DictionaryPref, whose stored member names are the enum's member names) specialises EnumNames
// with a table of its members, next to the enum:
//
//     enum class PuzzleStatus { MaxTriesReached = 0, Solved = 1, InProgress = 2 };
//
//     template <>
//     struct Ostrel::Utils::EnumNames<PuzzleStatus> {
//         static constexpr std::array<EnumName<PuzzleStatus>, 3> entries{{
//             {PuzzleStatus::MaxTriesReached, "MaxTriesReached"},
//             {PuzzleStatus::Solved, "Solved"},
//             {PuzzleStatus::InProgress, "InProgress"},
//         }};
//     };
//
// The table is plain data: nothing is generated and no macro is involved. A value that has no
// entry (an enum holds any value of its underlying type) has no name; callers fall back to its
// number. When two entries share a value, the first one names it.

#include <array>
#include <optional>
#include <string_view>
#include <type_traits>

namespace Ostrel::Utils {

template <typename E>
struct EnumName {
    E value;
    std::string_view name;
};

// Primary template left undefined: only specialised enums have names.
template <typename E>
struct EnumNames;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
    { EnumNames<E>::entries.size() } -> std::convertible_to<std::size_t>;
    { EnumNames<E>::entries[0].value } -> std::convertible_to<E>;
    { EnumNames<E>::entries[0].name } -> std::convertible_to<std::string_view>;
};

// The name of `value`, or none when the table has no entry for it.
template <NamedEnum E>
constexpr std::optional<std::string_view> EnumToName(E value)
{
    for (const auto& entry : EnumNames<E>::entries)
        if (entry.value == value)
            return entry.name;
    return std::nullopt;
}

// The member called `name` (exact, case-sensitive match), or none.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name)
{
    for (const auto& entry : EnumNames<E>::entries)
        if (entry.name == name)
            return entry.value;
    return std::nullopt;
}

}  // namespace Ostrel::Utils
