// The JSON encodings of the preference values. The stored text lives in a file on the player's
// device, where anything can happen to it; the statistics dictionaries are read from it on every
// game.
//
// The first byte picks a preference kind (the game's two statistics dictionaries, a dictionary of
// texts, a JSON list of texts); the rest is the stored text. A read either yields a value that
// survives encode and decode unchanged, or raises PrefsFormatError; either way the read writes
// nothing, and after a failed read a write raises too and leaves the text alone. Then the same
// bytes build a value of that kind, which must survive its own encoding.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Core/Services.h"
#include "engine/Prefs/PreferenceStore.h"
#include "game/Puzzle/PuzzleStatusNames.h"
#include "support/FuzzSupport.h"
#include "utils/Runtime/OrderedDictionary.h"
#include "utils/Runtime/Prefs/DictionaryPref.h"
#include "utils/Runtime/Prefs/JsonPref.h"
#include "utils/Runtime/Prefs/PrefsExtras.h"

using Keyloom::Fuzz::Require;
using Keyloom::Puzzle::PuzzleStatus;
using Ostrel::Utils::OrderedDictionary;
using namespace Ostrel::Utils::Prefs;

namespace {

constexpr const char* Key = "Fuzzed";

// Strings only (every kind here is stored as a string), with a count of writes.
class RecordingStore final : public Engine::PreferenceStore {
public:
    void SetInt(std::string_view key, int value) override { Write(key, std::to_string(value)); }
    int GetInt(std::string_view, int defaultValue) const override { return defaultValue; }
    void SetString(std::string_view key, std::string_view value) override { Write(key, std::string(value)); }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override
    {
        const auto it = values.find(std::string(key));
        return it == values.end() ? std::string(defaultValue) : it->second;
    }
    void SetFloat(std::string_view key, float value) override { Write(key, std::to_string(value)); }
    float GetFloat(std::string_view, float defaultValue) const override { return defaultValue; }
    std::optional<Engine::PreferenceKind> KindOf(std::string_view key) const override
    {
        return values.count(std::string(key)) != 0 ? std::optional(Engine::PreferenceKind::String) : std::nullopt;
    }
    void DeleteKey(std::string_view key) override
    {
        ++writes;
        values.erase(std::string(key));
    }
    void Save() override {}

    std::map<std::string, std::string> values;
    std::size_t writes = 0;

private:
    void Write(std::string_view key, std::string value)
    {
        ++writes;
        values[std::string(key)] = std::move(value);
    }
};

RecordingStore& Storage()
{
    static RecordingStore storage;
    static const Engine::ScopedServices installed(&storage, nullptr);
    return storage;
}

// Valid UTF-8 only: JSON text cannot carry anything else, so nothing else round-trips.
std::string Utf8Text(FuzzedDataProvider& input)
{
    std::string text;
    const std::size_t count = input.ConsumeIntegralInRange<std::size_t>(0, 12);
    for (std::size_t i = 0; i < count; ++i) {
        auto code = input.ConsumeIntegralInRange<std::uint32_t>(0, 0x10FFFF);
        if (code >= 0xD800 && code <= 0xDFFF)
            code = 0xFFFD;
        if (code < 0x80) {
            text.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            text.push_back(static_cast<char>(0xC0 | (code >> 6)));
            text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            text.push_back(static_cast<char>(0xE0 | (code >> 12)));
            text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            text.push_back(static_cast<char>(0xF0 | (code >> 18)));
            text.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return text;
}

template <typename T>
T Make(FuzzedDataProvider& input);

template <>
std::int32_t Make<std::int32_t>(FuzzedDataProvider& input) { return input.ConsumeIntegral<std::int32_t>(); }
template <>
std::string Make<std::string>(FuzzedDataProvider& input) { return Utf8Text(input); }
template <>
PuzzleStatus Make<PuzzleStatus>(FuzzedDataProvider& input)
{
    // Mostly the named members, sometimes a value without a name, which is stored by number.
    return static_cast<PuzzleStatus>(input.ConsumeBool() ? input.ConsumeIntegralInRange<std::int32_t>(0, 2)
                                                         : input.ConsumeIntegral<std::int32_t>());
}
template <>
OrderedDictionary<std::int32_t, std::int32_t> Make<OrderedDictionary<std::int32_t, std::int32_t>>(FuzzedDataProvider& input)
{
    OrderedDictionary<std::int32_t, std::int32_t> dictionary;
    const std::size_t count = input.ConsumeIntegralInRange<std::size_t>(0, 6);
    for (std::size_t i = 0; i < count; ++i)
        dictionary.Set(Make<std::int32_t>(input), Make<std::int32_t>(input));
    return dictionary;
}

// A value as the game stores it: the stored text decodes to the same value and encodes to the
// same text again.
template <typename T>
void CheckEncoding(const T& value)
{
    using Json = typename JsonPref<T>::Json;
    const std::string text = JsonPref<T>::ToJsonText(value);
    const T decoded = Json::parse(text).template get<T>();
    Require(decoded == value, "decode(encode(x)) == x");
    Require(JsonPref<T>::ToJsonText(decoded) == text, "encoding is stable");
}

template <typename TKey, typename TValue>
void FuzzDictionary(std::string_view stored, FuzzedDataProvider& input)
{
    using Dictionary = OrderedDictionary<TKey, TValue>;
    RecordingStore& storage = Storage();
    DictionaryPref<TKey, TValue> pref(Key);

    std::optional<Dictionary> read;
    bool refused = false;
    try {
        read = pref.Entries();
    } catch (const PrefsFormatError&) {
        refused = true;
    }
    Require(storage.writes == 0, "a read writes nothing");
    Require(storage.values.at(Key) == stored, "a read leaves the text as it was");

    const TKey key = Make<TKey>(input);
    const TValue value = Make<TValue>(input);
    if (refused) {
        bool writeRefused = false;
        try {
            pref.Set(key, value);
        } catch (const PrefsFormatError&) {
            writeRefused = true;
        }
        Require(writeRefused, "a write over unreadable text raises");
        Require(storage.writes == 0 && storage.values.at(Key) == stored, "a refused write leaves the text as it was");
        return;
    }

    CheckEncoding(*read);
    // The entries written back one by one give the same dictionary and its encoding.
    pref.Clear();
    for (const auto& [entryKey, entryValue] : *read)
        pref.Add(entryKey, entryValue);
    Require(pref.Entries() == *read, "entries written back read the same");
    Require(storage.values.at(Key) == JsonPref<Dictionary>::ToJsonText(*read), "what is stored is the encoding");

    Dictionary made;
    const std::size_t count = input.ConsumeIntegralInRange<std::size_t>(0, 8);
    for (std::size_t i = 0; i < count; ++i)
        made.Set(Make<TKey>(input), Make<TValue>(input));
    made.Set(key, value);
    CheckEncoding(made);
}

void FuzzTextList(std::string_view stored, FuzzedDataProvider& input)
{
    RecordingStore& storage = Storage();
    JsonPref<std::vector<std::string>> pref(Key);
    try {
        CheckEncoding(pref.Value());
    } catch (const PrefsFormatError&) {
        Require(storage.values.at(Key) == stored, "a failed read leaves the text as it was");
    }
    Require(storage.writes == 0, "a read writes nothing");

    std::vector<std::string> made;
    const std::size_t count = input.ConsumeIntegralInRange<std::size_t>(0, 8);
    for (std::size_t i = 0; i < count; ++i)
        made.push_back(Utf8Text(input));
    CheckEncoding(made);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    RecordingStore& storage = Storage();
    const std::string_view stored = Keyloom::Fuzz::AsText(data + 1, size - 1);
    storage.values.clear();
    storage.values[Key] = std::string(stored);
    storage.writes = 0;

    FuzzedDataProvider input(data + 1, size - 1);
    switch (data[0] % 4) {
    case 0: FuzzDictionary<PuzzleStatus, std::int32_t>(stored, input); break;
    case 1: FuzzDictionary<std::int32_t, OrderedDictionary<std::int32_t, std::int32_t>>(stored, input); break;
    case 2: FuzzDictionary<std::string, std::string>(stored, input); break;
    default: FuzzTextList(stored, input); break;
    }
    return 0;
}
