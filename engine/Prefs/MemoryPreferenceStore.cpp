/*
 * Keeps each key's value in one map of variants, where the alternative held is the value's kind.
 * The setters all go through Set and the typed getters through Find, which turns a missing key and
 * a wrong kind into the same null. Writes change the live map even inside a transaction, so reads
 * see them at once, and a rollback swaps back the copy taken at the begin.
 */
#include "engine/Prefs/MemoryPreferenceStore.h"

#include <utility>

namespace Engine {

void MemoryPreferenceStore::Set(std::string_view key, Value value)
{
    auto it = _values.find(key);
    if (it == _values.end())
        _values.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

// The pointer aims into the map, so it must be used before the key is next written or deleted.
template <typename T>
const T* MemoryPreferenceStore::Find(std::string_view key) const
{
    const auto it = _values.find(key);
    return it == _values.end() ? nullptr : std::get_if<T>(&it->second);
}

void MemoryPreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }

int MemoryPreferenceStore::GetInt(std::string_view key, int defaultValue) const
{
    const int* value = Find<int>(key);
    // Tests the pointer, not the number: a stored 0 comes back as 0, not as the default.
    return value ? *value : defaultValue;
}

void MemoryPreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }

float MemoryPreferenceStore::GetFloat(std::string_view key, float defaultValue) const
{
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

std::optional<PreferenceKind> MemoryPreferenceStore::KindOf(std::string_view key) const
{
    const auto it = _values.find(key);
    if (it == _values.end())
        return std::nullopt;
    if (std::holds_alternative<int>(it->second))
        return PreferenceKind::Int;
    if (std::holds_alternative<float>(it->second))
        return PreferenceKind::Float;
    // The variant has just three alternatives, so what is neither int nor float is a string.
    return PreferenceKind::String;
}

void MemoryPreferenceStore::DeleteKey(std::string_view key)
{
    const auto it = _values.find(key);
    if (it != _values.end())
        _values.erase(it);
}

}  // namespace Engine
