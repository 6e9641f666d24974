#pragma once
// A persistent dictionary stored as one JSON object under one key: one member per
// entry, in the dictionary's own order (insertion order, OrderedDictionary), member names from
// DictionaryKeyText (integers in decimal, enumeration keys by member name, an enumeration value
// without a name by its number), values as JSON (a nested OrderedDictionary as a nested object).
//   {"Solved":3,"MaxTriesReached":1}      DictionaryPref<PuzzleStatus, int>
//   {"6":{"1":2,"4":1}}                  DictionaryPref<int, OrderedDictionary<int, int>>
//
// Every operation first reads the whole dictionary (a fresh parse of the stored text, through
// `_jsonPref`); the operations that change it then write the whole dictionary back. An operation
// that raises (a missing key, a duplicate key, stored text that is not valid JSON for the
// dictionary: PrefsFormatError) writes nothing. Nothing is cached: two handles on one key see
// each other's writes.
//
// Enumeration: `for (const auto& [key, value] : pref.Entries())` walks one read of the store.
// (begin() and end() of the handle itself would be two reads, so the handle offers neither.)

#include "utils/Runtime/ArgumentErrors.h"
#include "utils/Runtime/DictionaryKeyText.h"
#include "utils/Runtime/OrderedDictionary.h"
#include "utils/Runtime/Prefs/JsonPref.h"

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Ostrel::Utils::Prefs {

template <typename TKey, typename TValue>
class DictionaryPref {
public:
    static_assert(DictionaryKey<TKey>,
                  "a DictionaryPref key needs a text form: an integer, std::string, or an enum with EnumNames");

    using Dictionary = OrderedDictionary<TKey, TValue>;
    using Pair = std::pair<TKey, TValue>;

    explicit DictionaryPref(std::string key) : _jsonPref(std::move(key), Dictionary{}) {}
    DictionaryPref(const DictionaryPref&) = delete;
    DictionaryPref& operator=(const DictionaryPref&) = delete;

    const std::string& Key() const noexcept { return _jsonPref.Key(); }

    // The value under `key`; std::out_of_range (key not found) when absent.
    TValue Get(const TKey& key) const { return Read().At(key); }
    TValue operator[](const TKey& key) const { return Get(key); }
    // Adds or replaces the entry (a replaced entry keeps its place).
    void Set(const TKey& key, TValue value)
    {
        Dictionary dictionary = Read();
        dictionary.Set(key, std::move(value));
        Write(dictionary);
    }

    // Adds the entry at the end; ArgumentError (duplicate key) when the key is present, and then
    // nothing is written.
    void Add(const TKey& key, TValue value)
    {
        Dictionary dictionary = Read();
        dictionary.Add(key, std::move(value));
        Write(dictionary);
    }
    void Add(const Pair& pair) { Add(pair.first, pair.second); }

    // True when an entry was removed; writes back either way.
    bool Remove(const TKey& key)
    {
        Dictionary dictionary = Read();
        const bool removed = dictionary.Remove(key);
        Write(dictionary);
        return removed;
    }
    // Removes the entry with the pair's key, whatever its value.
    bool Remove(const Pair& pair) { return Remove(pair.first); }

    // Stores an empty dictionary ("{}").
    void Clear() { Write(Dictionary{}); }

    bool ContainsKey(const TKey& key) const { return Read().ContainsKey(key); }
    // Whether an entry with the pair's key and an equal value is present.
    bool Contains(const Pair& pair) const
    {
        const Dictionary dictionary = Read();
        const TValue* value = dictionary.Find(pair.first);
        return value && *value == pair.second;
    }

    bool TryGetValue(const TKey& key, TValue& value) const
    {
        const Dictionary dictionary = Read();
        if (const TValue* found = dictionary.Find(key)) {
            value = *found;
            return true;
        }
        return false;
    }
    std::optional<TValue> TryGetValue(const TKey& key) const
    {
        const Dictionary dictionary = Read();
        if (const TValue* found = dictionary.Find(key))
            return *found;
        return std::nullopt;
    }

    std::size_t Count() const { return Read().Count(); }
    bool IsReadOnly() const noexcept { return false; }

    std::vector<TKey> Keys() const { return Read().Keys(); }
    std::vector<TValue> Values() const { return Read().Values(); }

    // Copies the pairs into `array` from `arrayIndex` on. ArgumentOutOfRangeError when arrayIndex
    // is past the end, ArgumentError when the pairs do not fit; nothing is copied then.
    void CopyTo(std::span<Pair> array, std::size_t arrayIndex) const
    {
        const Dictionary dictionary = Read();
        if (arrayIndex > array.size())
            throw ArgumentOutOfRangeError("the index is past the end of the array", "arrayIndex");
        if (array.size() - arrayIndex < dictionary.Count())
            throw ArgumentError("the array is too small for the dictionary's entries", "array");
        for (const auto& entry : dictionary)
            array[arrayIndex++] = entry;
    }

    // One read of the whole dictionary, to enumerate or to inspect at leisure.
    Dictionary Entries() const { return Read(); }

private:
    Dictionary Read() const { return _jsonPref.Value(); }
    void Write(const Dictionary& dictionary) { _jsonPref.Value(dictionary); }

    JsonPref<Dictionary> _jsonPref;
};

}  // namespace Ostrel::Utils::Prefs
