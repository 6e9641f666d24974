#pragma once
// What a preference store holds under a key, kind included, found out through the store's public
// reads alone: a kind is present when two reads with different defaults agree.

#include "engine/Prefs/PreferenceStore.h"

#include <ostream>
#include <string>
#include <variant>

namespace Ostrel::Utils::Tests {

struct Nothing {
    friend bool operator==(Nothing, Nothing) { return true; }
};

using StoredValue = std::variant<Nothing, int, float, std::string>;

inline StoredValue ReadStored(const Engine::PreferenceStore& store, std::string_view key)
{
    if (const int a = store.GetInt(key, 1), b = store.GetInt(key, 2); a == b)
        return a;
    if (const float a = store.GetFloat(key, 1.0f), b = store.GetFloat(key, 2.0f); a == b)
        return a;
    if (std::string a = store.GetString(key, "a"), b = store.GetString(key, "b"); a == b)
        return a;
    return Nothing{};
}

inline std::ostream& operator<<(std::ostream& out, const StoredValue& value)
{
    if (std::holds_alternative<Nothing>(value))
        return out << "(nothing)";
    if (const int* i = std::get_if<int>(&value))
        return out << "int " << *i;
    if (const float* f = std::get_if<float>(&value))
        return out << "float " << *f;
    return out << "string \"" << std::get<std::string>(value) << "\"";
}

}  // namespace Ostrel::Utils::Tests
