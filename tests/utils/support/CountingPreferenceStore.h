/*
 * Each setter first adds one to the tally of its key and then passes the value to an inner memory
 * store, which answers the reads. The tally counts calls, not changes, so storing the same value
 * twice counts as two. Values a test seeds through the setters are counted too, since nothing
 * resets the numbers. Saves have a separate counter and stop there, without reaching the inner
 * store.
 */
#pragma once
// An in-memory preference store that also counts the writes it receives, for the tests that
// check a write happened (or did not). Reads and writes behave as Engine::MemoryPreferenceStore.

#include "engine/Prefs/MemoryPreferenceStore.h"

#include <cstddef>
#include <map>
#include <string>

namespace Ostrel::Utils::Tests {

class CountingPreferenceStore final : public Engine::PreferenceStore {
public:
    void SetInt(std::string_view key, int value) override
    {
        Count(key);
        _store.SetInt(key, value);
    }
    int GetInt(std::string_view key, int defaultValue) const override { return _store.GetInt(key, defaultValue); }
    void SetFloat(std::string_view key, float value) override
    {
        Count(key);
        _store.SetFloat(key, value);
    }
    float GetFloat(std::string_view key, float defaultValue) const override { return _store.GetFloat(key, defaultValue); }
    void SetString(std::string_view key, std::string_view value) override
    {
        Count(key);
        _store.SetString(key, value);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override
    {
        return _store.GetString(key, defaultValue);
    }
    std::optional<Engine::PreferenceKind> KindOf(std::string_view key) const override { return _store.KindOf(key); }
    // Not counted as a write, and the tally stays: after SetInt("a", 1) and DeleteKey("a"),
    // Writes("a") is still 1.
    void DeleteKey(std::string_view key) override { _store.DeleteKey(key); }
    void Save() override { ++_saves; }

    std::size_t Writes(std::string_view key) const
    {
        // find leaves the map as it is, where operator[] would insert an entry and could not be
        // used in a const method.
        const auto it = _writes.find(std::string(key));
        return it == _writes.end() ? 0 : it->second;
    }
    std::size_t TotalWrites() const
    {
        std::size_t total = 0;
        for (const auto& [key, count] : _writes)
            total += count;
        return total;
    }
    std::size_t Saves() const { return _saves; }

private:
    // A new key starts at 0 through operator[], so its first write makes 1.
    void Count(std::string_view key) { ++_writes[std::string(key)]; }

    Engine::MemoryPreferenceStore _store;
    std::map<std::string, std::size_t> _writes;
    std::size_t _saves = 0;
};

}  // namespace Ostrel::Utils::Tests
