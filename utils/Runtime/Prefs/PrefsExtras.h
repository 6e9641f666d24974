#pragma once
// The static entry point of every preference read and write of the library:
// the store's three native kinds, plus booleans, dates and enumerations encoded on top of them.
// Every call goes to the engine's preference store installed at that moment
// (Engine::Services::Preferences(): the game's store, or the one a test installs); with none
// installed it throws the std::logic_error of Engine::Services.
//
// Encodings (the persisted format):
//   int, float, string   the store's own value, unchanged
//   bool                 the store's integer: 1 for true, 0 for false; only 1 reads as true
//   date                 a string, the UTC reading as "MM/dd/yyyy HH:mm:ss" (PrefsDate)
//   enumeration          the store's integer: the enumerator's underlying value

#include "engine/Prefs/PreferenceStore.h"
#include "utils/Runtime/Prefs/PrefsDate.h"

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Ostrel::Utils::Prefs {

class PrefsExtras {
public:
    PrefsExtras() = delete;

    // The kind of value stored under `key`, or none when nothing readable is stored.
    static std::optional<Engine::PreferenceKind> KindOf(std::string_view key);

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    // As GetString, with a default that may be none: none comes back only when nothing is stored.
    static std::optional<std::string> GetOptionalString(std::string_view key,
                                                        const std::optional<std::string>& defaultValue = std::nullopt);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue);

    static void SetBool(std::string_view key, bool value);
    static bool GetBool(std::string_view key, bool defaultValue = false);

    // Stores the UTC clock reading of `value` (PrefsDate::Format); see Format for the year range.
    static void SetUtc(std::string_view key, DateTime value);
    // The stored reading taken as UTC; `defaultValue` when nothing is stored, the text is empty
    // or it does not parse. This reads the strings SetUtc has always written: the pattern is
    // unchanged, only the reading is no longer shifted by the local zone (see GetUtc's notes in
    // PrefsExtras.cpp).
    static DateTime GetUtc(std::string_view key, DateTime defaultValue);

    template <typename T>
        requires std::is_enum_v<T>
    static void SetEnum(std::string_view key, T value)
    {
        SetInt(key, ToStoredInt(value));
    }
    // Any stored integer reads as the enumerator with that underlying value, named or not.
    template <typename T>
        requires std::is_enum_v<T>
    static T GetEnum(std::string_view key, T defaultValue)
    {
        return static_cast<T>(GetInt(key, ToStoredInt(defaultValue)));
    }

    static void Save();

private:
    template <typename T>
    static int ToStoredInt(T value)
    {
        using Underlying = std::underlying_type_t<T>;
        static_assert(sizeof(Underlying) < sizeof(int) || (sizeof(Underlying) == sizeof(int) && std::is_signed_v<Underlying>),
                      "an enumeration stored in the preference store must fit the store's 32-bit signed integer");
        return static_cast<int>(static_cast<Underlying>(value));
    }
};

}  // namespace Ostrel::Utils::Prefs
