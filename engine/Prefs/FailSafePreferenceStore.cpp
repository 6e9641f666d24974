/*
 * Layers three places a value can live: the running transaction's writes, the writes the durable
 * store has not taken, and the durable store itself. Reads ask them in that order and stop at the
 * first that knows the key. Writes outside a transaction go through Put into the unsaved map and
 * on to Flush; writes inside one wait until CommitOutermost merges them into that map. Kept values
 * are dropped only in Saved, after a durable commit has succeeded, so a failure at any earlier
 * step leaves them readable and ready for the next attempt.
 */
#include "engine/Prefs/FailSafePreferenceStore.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <utility>

namespace Engine {

namespace {

// Null both for a deleted key and for a value of another kind, so callers that must tell these
// apart test the optional itself. The pointer aims into the argument and lives no longer than it.
template <typename T>
const T* As(const std::optional<std::variant<int, float, std::string>>& value)
{
    return value ? std::get_if<T>(&*value) : nullptr;
}

std::uint32_t Bits(float value)
{
    std::uint32_t bits;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

// The clock starts here, so the first reopen comes no sooner than RetrySeconds after construction.
// A given reason sets the problem directly, without passing through the describe callback.
FailSafePreferenceStore::FailSafePreferenceStore(std::unique_ptr<PreferenceStore> durable, Reopen reopen,
                                                 Report notSaving, std::function<void()> savingAgain,
                                                 std::optional<Problem> whyNotSaving, Describe describe)
    : _durable(std::move(durable)),
      _reopen(std::move(reopen)),
      _notSaving(std::move(notSaving)),
      _savingAgain(std::move(savingAgain)),
      _describe(std::move(describe)),
      _lastReopen(std::chrono::steady_clock::now())
{
    if (whyNotSaving) {
        _problem = whyNotSaving->cause;
        if (_notSaving)
            _notSaving(whyNotSaving->cause, whyNotSaving->detail);
    } else if (!_durable) {
        Failed(std::runtime_error("the preference store could not be opened"));
    }
}

// The stored cause doubles as the "already reported" flag: while it is set, later errors are
// dropped, and Saved clears it. It is mutable because const reads can fail too.
void FailSafePreferenceStore::Failed(const std::exception& error) const
{
    if (_problem)
        return;
    _problem = _describe ? _describe(error) : std::string("the saved data cannot be written");
    if (_notSaving)
        _notSaving(*_problem, error.what());
}

// A null pointer and a pointer to an empty value differ: the first sends the reader on to the
// durable store, the second says the key was deleted here and must hide whatever that store still
// has.
const FailSafePreferenceStore::Value* FailSafePreferenceStore::Kept(std::string_view key) const
{
    if (const auto found = _transaction.find(key); found != _transaction.end())
        return &found->second;
    if (const auto found = _unsaved.find(key); found != _unsaved.end())
        return &found->second;
    return nullptr;
}

template <typename T, typename Read>
T FailSafePreferenceStore::Get(std::string_view key, T defaultValue, const Read& read) const
{
    if (const Value* kept = Kept(key)) {
        // A kept value of another kind gives the default without asking the durable store, whose
        // older value it replaces.
        const T* value = As<T>(*kept);
        return value ? *value : defaultValue;
    }
    if (!_durable)
        return defaultValue;
    try {
        return read(*_durable);
    } catch (const std::exception& error) {
        Failed(error);
        return defaultValue;
    }
}

int FailSafePreferenceStore::GetInt(std::string_view key, int defaultValue) const
{
    return Get(key, defaultValue, [&](const PreferenceStore& store) { return store.GetInt(key, defaultValue); });
}

float FailSafePreferenceStore::GetFloat(std::string_view key, float defaultValue) const
{
    return Get(key, defaultValue, [&](const PreferenceStore& store) { return store.GetFloat(key, defaultValue); });
}

std::string FailSafePreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    return Get(key, std::string(defaultValue),
               [&](const PreferenceStore& store) { return store.GetString(key, defaultValue); });
}

std::optional<PreferenceKind> FailSafePreferenceStore::KindOf(std::string_view key) const
{
    if (const Value* kept = Kept(key)) {
        if (As<int>(*kept))
            return PreferenceKind::Int;
        if (As<float>(*kept))
            return PreferenceKind::Float;
        if (As<std::string>(*kept))
            return PreferenceKind::String;
        return std::nullopt;
    }
    if (!_durable)
        return std::nullopt;
    try {
        return _durable->KindOf(key);
    } catch (const std::exception& error) {
        Failed(error);
        return std::nullopt;
    }
}

void FailSafePreferenceStore::SetInt(std::string_view key, int value) { Put(key, value); }
void FailSafePreferenceStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void FailSafePreferenceStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }
void FailSafePreferenceStore::DeleteKey(std::string_view key) { Put(key, std::nullopt); }

void FailSafePreferenceStore::Put(std::string_view key, Value value)
{
    if (InTransaction()) {
        _transaction.insert_or_assign(std::string(key), std::move(value));
        return;
    }
    // The shortcut needs an empty unsaved map. Suppose the durable store holds 5 and a refused 6
    // is kept: setting 5 again would match the durable store, and returning here would leave reads
    // answering 6.
    if (_unsaved.empty() && DurableHolds(key, value))
        return;
    _unsaved.insert_or_assign(std::string(key), std::move(value));
    Flush();
}

bool FailSafePreferenceStore::DurableHolds(std::string_view key, const Value& value) const
{
    if (!_durable)
        return false;
    // Each read asks with a default unlike the value, so only a stored value of the same kind
    // can answer with it.
    try {
        if (!value)
            return !_durable->HasKey(key);
        // Flipping the lowest bit always gives a different number: for 7 the default is 6, so a
        // missing key answers 6 and does not match.
        if (const int* number = As<int>(value))
            return _durable->GetInt(key, *number ^ 1) == *number;
        if (const float* real = As<float>(value)) {
            // Doubling infinity gives infinity and doubling NaN gives NaN, so the default could
            // pass for a stored value; such values are always written.
            if (!std::isfinite(*real))
                return false;
            // Zero doubled is still zero, hence the separate default of 1; 3 is asked for with 6.
            const float stored = _durable->GetFloat(key, *real == 0 ? 1.f : *real * 2);
            return Bits(stored) == Bits(*real);  // 0 and -0 are two values
        }
        const std::string& text = std::get<std::string>(*value);
        return _durable->GetString(key, text + '.') == text;
    } catch (const std::exception&) {
        return false;  // the write then tells what is wrong
    }
}

// Needs a durable store and a transaction already open on it, since an error part-way leaves
// earlier entries written until the caller rolls back.
void FailSafePreferenceStore::WriteUnsaved()
{
    for (const auto& [key, value] : _unsaved) {
        if (const int* number = As<int>(value))
            _durable->SetInt(key, *number);
        else if (const float* real = As<float>(value))
            _durable->SetFloat(key, *real);
        else if (const std::string* text = As<std::string>(value))
            _durable->SetString(key, *text);
        else
            _durable->DeleteKey(key);
    }
}

void FailSafePreferenceStore::Saved()
{
    _unsaved.clear();
    if (_problem) {
        _problem.reset();
        if (_savingAgain)
            _savingAgain();
    }
}

bool FailSafePreferenceStore::Flush()
{
    if (!_durable && _reopen && std::chrono::steady_clock::now() - _lastReopen >= RetrySeconds) {
        // Stamped before the attempt, so a failed reopen also waits the full interval.
        _lastReopen = std::chrono::steady_clock::now();
        try {
            _durable = _reopen();
        } catch (const std::exception& error) {
            Failed(error);
        }
    }
    if (!_durable)
        return false;
    if (_unsaved.empty())
        return true;
    try {
        // If a write throws, the guard's destructor rolls back; the unsaved map is untouched and
        // goes down whole next time.
        PreferenceTransaction transaction(*_durable);
        WriteUnsaved();
        transaction.Commit();
    } catch (const std::exception& error) {
        Failed(error);
        return false;
    }
    Saved();
    return true;
}

void FailSafePreferenceStore::BeginOutermost()
{
    _transaction.clear();
    _durableTransaction = false;
    if (!_durable)
        return;
    try {
        _durable->BeginTransaction();
        _durableTransaction = true;
    } catch (const std::exception&) {
        // Played on without the lock (another copy may hold it a moment); the commit tries
        // again on its own and reports what it meets.
    }
}

void FailSafePreferenceStore::CommitOutermost()
{
    // Assigning over existing entries lets the transaction's newer value win over one refused
    // earlier.
    for (auto& [key, value] : _transaction)
        _unsaved.insert_or_assign(key, std::move(value));
    _transaction.clear();
    // With no durable transaction open, Flush starts its own, and may reopen the store first.
    if (!_durableTransaction) {
        Flush();
        return;
    }
    _durableTransaction = false;
    try {
        WriteUnsaved();
    } catch (const std::exception& error) {
        // A failed write leaves the durable transaction open, so it is rolled back here; a failed
        // commit below has already ended it.
        _durable->RollbackTransaction();
        Failed(error);
        return;
    }
    try {
        _durable->CommitTransaction();
    } catch (const std::exception& error) {
        Failed(error);
        return;
    }
    Saved();
}

void FailSafePreferenceStore::RollbackOutermost() noexcept
{
    // Values refused before this transaction stay in the unsaved map.
    _transaction.clear();
    if (_durableTransaction) {
        _durableTransaction = false;
        _durable->RollbackTransaction();
    }
}

}  // namespace Engine
