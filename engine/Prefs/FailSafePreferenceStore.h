#pragma once
// The store the game plays on: a durable store underneath (SQLite on the desktop) that may fail
// at any time, because the disk is full, the folder is read-only, another copy holds the lock,
// or it could not even be opened. Play must never stop for that, so this store never throws:
// what the durable store refuses is kept here, in memory, reads see it, and every later write
// (and every commit) tries to hand all of it down again, in one transaction of the durable
// store. The first failure, and only the first until saving works again, is reported through
// `notSaving` with the reason; the recovery through `savingAgain`.
//
// Transactions: the durable store's own transaction is begun with ours (so its lock is held
// while the game reads what it is about to change) and the writes are collected here and handed
// down at the commit; a failure anywhere keeps all of them in memory, none half-written.
//
// When there is no durable store (it could not be opened), `reopen` is asked for one again at
// most every RetrySeconds, on a write.

#include "engine/Prefs/PreferenceStore.h"

#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace Engine {

class FailSafePreferenceStore final : public PreferenceStore {
public:
    using Reopen = std::function<std::unique_ptr<PreferenceStore>()>;
    // (cause, detail): a few words a player understands ("the disk is full"), and the store's
    // own message for the log.
    using Report = std::function<void(const std::string& cause, const std::string& detail)>;
    // The cause a player is told for an error of the durable store; the store's platform knows
    // its errors. Without one every cause is "the saved data cannot be written".
    using Describe = std::function<std::string(const std::exception&)>;

    // Why nothing is saved, as `notSaving` reports it.
    struct Problem {
        std::string cause;
        std::string detail;
    };

    static constexpr std::chrono::seconds RetrySeconds{10};

    // `durable` may be null (and `reopen` empty: then nothing is ever saved); `whyNotSaving`, what
    // left it null or is known to stop its writes (a read-only folder), is reported at once.
    FailSafePreferenceStore(std::unique_ptr<PreferenceStore> durable, Reopen reopen, Report notSaving,
                            std::function<void()> savingAgain, std::optional<Problem> whyNotSaving = std::nullopt,
                            Describe describe = {});

    void SetInt(std::string_view key, int value) override;
    int GetInt(std::string_view key, int defaultValue) const override;
    void SetFloat(std::string_view key, float value) override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    std::optional<PreferenceKind> KindOf(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void Save() override { Flush(); }

    // True while values are kept here that the durable store has not taken.
    bool HasUnsavedValues() const { return !_unsaved.empty(); }
    // Why saving fails (the cause), while it does.
    const std::optional<std::string>& SavingProblem() const { return _problem; }

protected:
    void BeginOutermost() override;
    void CommitOutermost() override;
    void RollbackOutermost() noexcept override;

private:
    // None is a deleted key.
    using Value = std::optional<std::variant<int, float, std::string>>;
    using Values = std::map<std::string, Value, std::less<>>;

    void Put(std::string_view key, Value value);
    // The value kept here for `key`, or null when the durable store has the say.
    const Value* Kept(std::string_view key) const;
    template <typename T, typename Read>
    T Get(std::string_view key, T defaultValue, const Read& read) const;
    // Whether the durable store holds exactly `value` under `key` already: writing it again
    // would cost a synchronous commit for nothing (the game stores at every start the settings
    // it has just read).
    bool DurableHolds(std::string_view key, const Value& value) const;
    // Hands every unsaved value down; true when the durable store took them all.
    bool Flush();
    // Writes every unsaved value to the durable store, throwing its errors.
    void WriteUnsaved();
    // The durable store has everything: forget the kept values, and say so after a failure.
    void Saved();
    void Failed(const std::exception& error) const;

    std::unique_ptr<PreferenceStore> _durable;
    Reopen _reopen;
    Report _notSaving;
    std::function<void()> _savingAgain;
    Describe _describe;
    Values _unsaved;
    Values _transaction;
    bool _durableTransaction = false;
    std::chrono::steady_clock::time_point _lastReopen;
    mutable std::optional<std::string> _problem;
};

}  // namespace Engine
