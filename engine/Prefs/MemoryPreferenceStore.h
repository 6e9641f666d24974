#pragma once
// A preference store that lives only as long as the object: for tests and for a run that could
// not open its store on disk. Same semantics as the SQLite store: a key holds one value of one
// kind (int, float or string); reading it as another kind, or reading a missing key, returns the
// default; writing a key with another kind replaces the old value. Never throws on a write.

#include "engine/Prefs/PreferenceStore.h"

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace Engine {

class MemoryPreferenceStore final : public PreferenceStore {
public:
    void SetInt(std::string_view key, int value) override;
    int GetInt(std::string_view key, int defaultValue) const override;
    void SetFloat(std::string_view key, float value) override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;

    std::optional<PreferenceKind> KindOf(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    // Nothing to do: the values are not kept anywhere else.
    void Save() override {}

    std::size_t Count() const { return _values.size(); }

protected:
    void BeginOutermost() override { _beforeTransaction = _values; }
    void CommitOutermost() override { _beforeTransaction.clear(); }
    void RollbackOutermost() noexcept override { _values.swap(_beforeTransaction); _beforeTransaction.clear(); }

private:
    using Value = std::variant<int, float, std::string>;

    void Set(std::string_view key, Value value);
    template <typename T>
    const T* Find(std::string_view key) const;

    std::map<std::string, Value, std::less<>> _values;
    // The values as they were when the running transaction began.
    std::map<std::string, Value, std::less<>> _beforeTransaction;
};

}  // namespace Engine
