#pragma once
// The key-value preference store the game keeps all persistent state in: integers, floats and
// strings under text keys. Each key holds one value of one kind; reading a key that holds
// nothing of the asked kind yields the caller's default. Every write is durable before the call
// returns, so a crash never loses a finished write.

#include <string>
#include <string_view>

namespace Engine {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;

    // Writes are already durable; Save is the place for a store that batches (none does now).
    virtual void Save() = 0;
};

}  // namespace Engine
