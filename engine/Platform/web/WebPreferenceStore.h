#pragma once
// The preference store of the browser build: every value lives in the page's localStorage, so
// it survives reloads and closing the tab, and each write reaches the browser before the call
// returns (localStorage is synchronous). Same semantics as the other stores: a key holds one
// value of one kind; reading another kind or a missing key yields the default.
//
// Entries are kept as text the browser stores without change whatever the bytes: the key is
// "keyloom/" and the key with every byte outside printable ASCII (and '%') written as %XX; the
// value is "i:" and a decimal, "f:" and the float's eight hex bit digits (so NaN payloads and
// negative zero come back exactly), or "s:" and the string escaped like a key. An entry that does
// not parse (edited by hand, left by another program) reads as missing; it is not lost: at the
// first read it moves to the key with ".corrupt" added ("-2", "-3"... when taken), as a string of
// its text, and one warning names both keys, as the desktop's statistics do with a value they
// cannot read.
//
// When the browser refuses a write (storage full or disabled) the value is kept in this object
// for the rest of the run and one warning says that preferences will not be kept.
//
// The Storage seam lets the native tests run the encoding against a map; LocalStorage() exists
// only in the web build.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Prefs/PreferenceStore.h"

namespace Engine {

class WebPreferenceStore final : public PreferenceStore {
public:
    // Where the encoded entries live. Keys and values handed to it are printable ASCII.
    class Storage {
    public:
        virtual ~Storage() = default;
        virtual std::optional<std::string> Get(const std::string& key) const = 0;
        // False when the entry could not be stored.
        virtual bool Set(const std::string& key, const std::string& value) = 0;
        virtual void Remove(const std::string& key) = 0;
    };

#ifdef __EMSCRIPTEN__
    static std::unique_ptr<Storage> LocalStorage();
#endif

    WebPreferenceStore(std::unique_ptr<Storage> storage, std::function<void(std::string_view)> warn);

    void SetInt(std::string_view key, int value) override;
    int GetInt(std::string_view key, int defaultValue) const override;
    void SetFloat(std::string_view key, float value) override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;

    std::optional<PreferenceKind> KindOf(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    // Every write is already in the browser's storage.
    void Save() override {}

    // The text forms described above, exposed for tests of hostile stored entries.
    static std::string StorageKey(std::string_view key);
    static std::string Escape(std::string_view bytes);
    static std::optional<std::string> Unescape(std::string_view text);

protected:
    // A transaction collects its entries here and hands them to the browser at the commit, all
    // in one turn of the page's script, which nothing can interrupt half-way.
    void BeginOutermost() override { _transaction.clear(); }
    void CommitOutermost() override;
    void RollbackOutermost() noexcept override { _transaction.clear(); }

private:
    std::optional<std::string> Entry(std::string_view key) const;
    // Moves an entry that does not parse aside under a ".corrupt" key, with a warning.
    void SetAside(std::string_view key, const std::string& storageKey, const std::string& text) const;
    void Put(std::string_view key, std::string entry);
    void Store(std::string storageKey, std::optional<std::string> entry);

    std::unique_ptr<Storage> _storage;
    std::function<void(std::string_view)> _warn;
    // Entries the browser refused, by storage key; they hold for this run only.
    std::map<std::string, std::string, std::less<>> _unsaved;
    // The running transaction's entries by storage key; none for a deleted key.
    std::map<std::string, std::optional<std::string>, std::less<>> _transaction;
    bool _warned = false;
};

}  // namespace Engine
