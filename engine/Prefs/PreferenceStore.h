#pragma once
// The key-value preference store the game keeps all persistent state in: integers, floats and
// strings under text keys. Each key holds one value of one kind, which KindOf tells; reading a
// key that holds nothing of the asked kind yields the caller's default. Every write is durable before the call
// returns, so a crash never loses a finished write.
//
// Transactions group writes that belong together (everything the end of a game changes): the
// writes between the outermost BeginTransaction and its CommitTransaction become durable
// together at the commit, or, after RollbackTransaction, a failed commit or a crash, none of
// them do. Reads inside a transaction see its writes. Calls nest; only the outermost pair acts,
// and a rollback at any depth makes the outermost commit roll back. A store without
// transactions of its own (a test double) writes each value at once.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {

enum class PreferenceKind { Int, Float, String };

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;

    // The kind whose read yields the stored value; none when every read yields its default (a
    // missing key, or a stored value this build cannot read).
    virtual std::optional<PreferenceKind> KindOf(std::string_view key) const = 0;
    bool HasKey(std::string_view key) const { return KindOf(key).has_value(); }
    virtual void DeleteKey(std::string_view key) = 0;

    // Writes are already durable; Save is the place for a store that batches (none does now).
    virtual void Save() = 0;

    // Throws what the store's own begin or commit throws; the transaction is over then
    // (rolled back) and nothing of it was kept.
    void BeginTransaction();
    void CommitTransaction();
    void RollbackTransaction() noexcept;
    bool InTransaction() const { return _transactionDepth > 0; }

protected:
    // The outermost begin, commit and rollback. A commit that throws has rolled back already.
    virtual void BeginOutermost() {}
    virtual void CommitOutermost() {}
    virtual void RollbackOutermost() noexcept {}

private:
    int _transactionDepth = 0;
    bool _rollbackOnly = false;
};

// Commits when Commit is called; rolls back when it goes out of scope without (an exception).
class PreferenceTransaction {
public:
    explicit PreferenceTransaction(PreferenceStore& store) : _store(&store) { _store->BeginTransaction(); }
    ~PreferenceTransaction()
    {
        if (_store)
            _store->RollbackTransaction();
    }
    PreferenceTransaction(const PreferenceTransaction&) = delete;
    PreferenceTransaction& operator=(const PreferenceTransaction&) = delete;

    void Commit()
    {
        PreferenceStore* store = std::exchange(_store, nullptr);
        if (store)
            store->CommitTransaction();
    }

private:
    PreferenceStore* _store;
};

}  // namespace Engine
