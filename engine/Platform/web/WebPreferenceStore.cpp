/*
 * Keeps ints, floats and strings as tagged text ("i:", "f:" or "s:" and a payload) in a key-value
 * storage, which in the browser is localStorage. Writes pass through Store, which holds them in
 * _transaction while a transaction is open, and otherwise sends them to the storage or, when that
 * refuses, to _unsaved. Reads pass through Entry, which asks those three places in the same order,
 * so the newest value wins. Text that parses as none of the three kinds is moved to another key
 * and reads as absent.
 */
#include "engine/Platform/web/WebPreferenceStore.h"

#include "engine/Core/LogText.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <cstdlib>
#endif

namespace Engine {
namespace {

// Sets these entries apart from others in the same localStorage, such as the "keyloom-claims/"
// ones of WebPlatform.cpp. Values stored under an earlier prefix would no longer be found if this
// changed.
constexpr std::string_view KeyPrefix = "keyloom/";
constexpr char HexDigits[] = "0123456789ABCDEF";

// Takes lower case too, though the writers here use upper case only; -1 marks a character that is
// no hex digit.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The payload after a kind's two-character tag, or nothing when the entry is of another kind.
std::optional<std::string_view> Payload(const std::optional<std::string>& entry, char kind)
{
    if (!entry || entry->size() < 2 || (*entry)[0] != kind || (*entry)[1] != ':')
        return std::nullopt;
    return std::string_view(*entry).substr(2);
}

// The whole text must be the number. from_chars stops quietly at the first character it cannot
// use, so "12x" is caught by ptr falling short of end; a value out of range for T comes back as an
// error.
template <typename T>
std::optional<T> ParseWhole(std::string_view text, int base)
{
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value, base);
    if (text.empty() || error != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

std::optional<int> IntOf(const std::optional<std::string>& entry)
{
    const auto payload = Payload(entry, 'i');
    return payload ? ParseWhole<int>(*payload, 10) : std::nullopt;
}

std::optional<float> FloatOf(const std::optional<std::string>& entry)
{
    const auto payload = Payload(entry, 'f');
    // ParseWhole would accept fewer digits, so the length is checked here: SetFloat writes exactly
    // eight.
    if (!payload || payload->size() != 8)
        return std::nullopt;
    const auto bits = ParseWhole<std::uint32_t>(*payload, 16);
    if (!bits)
        return std::nullopt;
    float value;
    std::memcpy(&value, &*bits, sizeof value);
    return value;
}

std::optional<std::string> StringOf(const std::optional<std::string>& entry)
{
    const auto payload = Payload(entry, 's');
    return payload ? WebPreferenceStore::Unescape(*payload) : std::nullopt;
}

#ifdef __EMSCRIPTEN__

// localStorage throws when storage is disabled or full; every call catches it, and a missing
// entry comes back as null.
EM_JS(char*, KeyloomStorageGet, (const char* key), {
    try {
        const value = window.localStorage.getItem(UTF8ToString(key));
        if (value === null)
            return 0;
        return allocateUTF8(value);
    } catch (e) {
        return 0;
    }
});

// A 0 makes Store keep the value in _unsaved instead.
EM_JS(int, KeyloomStorageSet, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, KeyloomStorageRemove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
    } catch (e) {
    }
});

class BrowserStorage final : public WebPreferenceStore::Storage {
public:
    std::optional<std::string> Get(const std::string& key) const override
    {
        char* value = KeyloomStorageGet(key.c_str());
        if (!value)
            return std::nullopt;
        std::string text(value);
        // allocateUTF8 took the buffer from the C heap, so it is freed here, after the copy.
        std::free(value);
        return text;
    }
    bool Set(const std::string& key, const std::string& value) override { return KeyloomStorageSet(key.c_str(), value.c_str()) != 0; }
    void Remove(const std::string& key) override { KeyloomStorageRemove(key.c_str()); }
};

#endif

}  // namespace

#ifdef __EMSCRIPTEN__
std::unique_ptr<WebPreferenceStore::Storage> WebPreferenceStore::LocalStorage() { return std::make_unique<BrowserStorage>(); }
#endif

WebPreferenceStore::WebPreferenceStore(std::unique_ptr<Storage> storage, std::function<void(std::string_view)> warn)
    : _storage(std::move(storage)), _warn(std::move(warn))
{
}

// The result is printable ASCII only, so zero bytes and invalid UTF-8 survive the trip through C
// strings and JavaScript strings. "50%" followed by a newline becomes "50%25%0A"; the percent sign
// is escaped so that Unescape can tell it from an escape.
std::string WebPreferenceStore::Escape(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        // A plain char may be negative, which would make the HexDigits index below negative.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && byte != '%') {
            text += c;
        } else {
            text += '%';
            text += HexDigits[byte >> 4];
            text += HexDigits[byte & 0xf];
        }
    }
    return text;
}

std::optional<std::string> WebPreferenceStore::Unescape(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            bytes += text[i];
            continue;
        }
        // Both digits must be there: "%4" fails (2 >= 2), while "%41" passes (2 >= 3 is false) and
        // gives "A".
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return bytes;
}

std::string WebPreferenceStore::StorageKey(std::string_view key) { return std::string(KeyPrefix) + Escape(key); }

std::optional<std::string> WebPreferenceStore::Entry(std::string_view key) const
{
    const std::string storageKey = StorageKey(key);
    // A pending deletion is held as an empty optional and returned as such, hiding the value still
    // in the storage.
    if (auto pending = _transaction.find(storageKey); pending != _transaction.end())
        return pending->second;
    // Asked before the storage, which may still hold the older value that the refused write was to
    // replace.
    if (auto unsaved = _unsaved.find(storageKey); unsaved != _unsaved.end())
        return unsaved->second;
    std::optional<std::string> entry = _storage->Get(storageKey);
    // Reading can therefore write to the storage, even from a const getter and inside a
    // transaction.
    if (entry && !IntOf(entry) && !FloatOf(entry) && !StringOf(entry)) {
        SetAside(key, storageKey, *entry);
        return std::nullopt;
    }
    return entry;
}

void WebPreferenceStore::SetAside(std::string_view key, const std::string& storageKey, const std::string& text) const
{
    // The copy is stored as an escaped string, so it reads back as a valid entry and is not set
    // aside in turn. Names are tried as ".corrupt", ".corrupt-2" and so on, ending at
    // ".corrupt-100".
    std::string aside = std::string(key) + ".corrupt";
    for (int n = 2; n <= 100 && _storage->Get(StorageKey(aside)); ++n)
        aside = std::string(key) + ".corrupt-" + std::to_string(n);
    // Copied before the entry goes, so a refused copy loses nothing: the entry then stays.
    if (!_storage->Set(StorageKey(aside), "s:" + Escape(text)))
        return;
    _storage->Remove(storageKey);
    if (_warn)
        _warn("the stored value under \"" + LogText::Quote(key) + "\" is not one the game wrote and reads as empty; "
              "its text is kept under \"" + LogText::Quote(aside) + "\". Old text: " + LogText::Quote(text));
}

void WebPreferenceStore::Put(std::string_view key, std::string entry)
{
    Store(StorageKey(key), std::move(entry));
}

// An empty `entry` means deletion.
void WebPreferenceStore::Store(std::string storageKey, std::optional<std::string> entry)
{
    if (InTransaction()) {
        // A later write to the same key replaces the earlier one, so only the last reaches the
        // storage.
        _transaction.insert_or_assign(std::move(storageKey), std::move(entry));
        return;
    }
    if (!entry) {
        // Without this, Entry would go on returning the deleted value from _unsaved.
        _unsaved.erase(storageKey);
        _storage->Remove(storageKey);
        return;
    }
    if (_storage->Set(storageKey, *entry)) {
        // A leftover from an earlier refusal would otherwise hide the value just stored.
        _unsaved.erase(storageKey);
        return;
    }
    if (!_warned && _warn) {
        _warn("the browser refuses to store preferences (storage full or disabled); progress is kept only until the page closes");
        _warned = true;
    }
    _unsaved[std::move(storageKey)] = std::move(*entry);
}

void WebPreferenceStore::CommitOutermost()
{
    // InTransaction() must already be false here, or Store would put the entries back into
    // _transaction. Each entry is stored on its own, so a refused one goes to _unsaved while the
    // others are kept.
    auto entries = std::exchange(_transaction, {});
    for (auto& [storageKey, entry] : entries)
        Store(storageKey, std::move(entry));
}

void WebPreferenceStore::SetInt(std::string_view key, int value) { Put(key, "i:" + std::to_string(value)); }

// An entry of another kind gives the default too; nothing is converted.
int WebPreferenceStore::GetInt(std::string_view key, int defaultValue) const { return IntOf(Entry(key)).value_or(defaultValue); }

void WebPreferenceStore::SetFloat(std::string_view key, float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    std::string text = "f:";
    // Writes the bit pattern from the highest four bits down, leading zeros included, so the float
    // returns exactly, with no decimal rounding: 1.0f is 0x3F800000 and becomes "f:3F800000".
    for (int shift = 28; shift >= 0; shift -= 4)
        text += HexDigits[(bits >> shift) & 0xf];
    Put(key, std::move(text));
}

float WebPreferenceStore::GetFloat(std::string_view key, float defaultValue) const { return FloatOf(Entry(key)).value_or(defaultValue); }

void WebPreferenceStore::SetString(std::string_view key, std::string_view value) { Put(key, "s:" + Escape(value)); }

std::string WebPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    auto value = StringOf(Entry(key));
    return value ? std::move(*value) : std::string(defaultValue);
}

// The tags exclude one another, so the order of the tests does not matter.
std::optional<PreferenceKind> WebPreferenceStore::KindOf(std::string_view key) const
{
    const auto entry = Entry(key);
    if (IntOf(entry))
        return PreferenceKind::Int;
    if (FloatOf(entry))
        return PreferenceKind::Float;
    if (StringOf(entry))
        return PreferenceKind::String;
    return std::nullopt;
}

// Inside a transaction the deletion waits for the commit like any other write.
void WebPreferenceStore::DeleteKey(std::string_view key) { Store(StorageKey(key), std::nullopt); }

}  // namespace Engine
