#pragma once
// The storage service in use unless another is installed: each operation goes unchanged to the
// engine's preference store, Engine::Services::Preferences() (the SQLite store in the game, an
// in-memory one in tests). It has no state of its own, so it follows whichever store is installed
// at the moment of each call; with none installed, every operation throws the std::logic_error
// of Engine::Services.

#include "utils/Runtime/Prefs/Interfaces/IPrefsStorageService.h"

namespace Ostrel::Utils::Prefs {

class DefaultStorageService final : public Interfaces::IPrefsStorageService {
public:
    void SetInt(std::string_view key, int value) override;
    int GetInt(std::string_view key, int defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    std::optional<std::string> GetString(std::string_view key,
                                         const std::optional<std::string>& defaultValue) const override;
    void SetFloat(std::string_view key, float value) override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    void Save() override;
    // With no store installed there is nothing to group; the writes themselves throw.
    void BeginTransaction() override;
    void CommitTransaction() override;
    void RollbackTransaction() noexcept override;
};

}  // namespace Ostrel::Utils::Prefs
