#pragma once
// The store that every preference value of the library reads and writes, as PrefsExtras sees
// it. DefaultStorageService passes each operation to the engine's preference
// store; tests and tools may install another one through PrefsExtras::SetStorageService.
//
// Contract of an implementation: a key holds one value of one kind; a read of a key that holds
// nothing of the asked kind yields the caller's default; a write replaces whatever the key held.

#include <optional>
#include <string>
#include <string_view>

namespace Ostrel::Utils::Prefs::Interfaces {

class IPrefsStorageService {
public:
    virtual ~IPrefsStorageService() = default;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    // The stored string, or `defaultValue` (which may be none) when the key holds no string: the
    // store cannot hold "none", so a none result always means "nothing stored".
    virtual std::optional<std::string> GetString(std::string_view key,
                                                 const std::optional<std::string>& defaultValue) const = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    // Asks the store to make its contents permanent now.
    virtual void Save() = 0;

    // Groups writes that belong together: they become permanent together at the outermost
    // commit, or none of them does (rollback, a failed commit, a crash). Calls nest. A service
    // without transactions of its own writes each value at once.
    virtual void BeginTransaction() {}
    virtual void CommitTransaction() {}
    virtual void RollbackTransaction() noexcept {}
};

}  // namespace Ostrel::Utils::Prefs::Interfaces
