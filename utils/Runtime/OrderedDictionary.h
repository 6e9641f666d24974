#pragma once
// A dictionary that keeps its entries in the order they were added: the dictionary type of the
// utility library. Its order is "the dictionary's own order", so a dictionary
// read from stored JSON and written back gives the same text, member for member.
//
// Contents:
//   OrderedDictionary<TKey, TValue>  the container (a vector of pairs, linear lookup: the
//                                    dictionaries of the game have a handful of entries)
//   to_json / from_json              nlohmann-json glue: one JSON object, member names from
//                                    DictionaryKeyText, members in the dictionary's order
//
// Replacing the value of a present key keeps its place; removing an entry keeps the order of the
// others; a new key goes to the end.

#include "utils/Runtime/ArgumentErrors.h"
#include "utils/Runtime/DictionaryKeyText.h"
#include "utils/Runtime/JsonConversionError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Ostrel::Utils {

template <typename TKey, typename TValue>
class OrderedDictionary {
public:
    using Entry = std::pair<TKey, TValue>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    OrderedDictionary() = default;
    // Raises the duplicate-key error of Add when two entries share a key.
    OrderedDictionary(std::initializer_list<Entry> entries)
    {
        for (const auto& entry : entries)
            Add(entry.first, entry.second);
    }

    std::size_t Count() const noexcept { return _entries.size(); }
    bool IsEmpty() const noexcept { return _entries.empty(); }

    bool ContainsKey(const TKey& key) const { return FindEntry(key) != _entries.end(); }

    // A pointer to the value under `key`, or null; valid until the dictionary next changes.
    TValue* Find(const TKey& key)
    {
        const auto it = FindEntry(key);
        return it == _entries.end() ? nullptr : &it->second;
    }
    const TValue* Find(const TKey& key) const
    {
        const auto it = FindEntry(key);
        return it == _entries.end() ? nullptr : &it->second;
    }

    // The value under `key`; std::out_of_range (the key-not-found error) when absent.
    const TValue& At(const TKey& key) const
    {
        if (const TValue* value = Find(key))
            return *value;
        throw std::out_of_range("the key " + DescribeKey(key) + "was not present in the dictionary");
    }
    TValue& At(const TKey& key) { return const_cast<TValue&>(std::as_const(*this).At(key)); }

    // Adds the entry, or replaces the value of a present key in its place.
    void Set(const TKey& key, TValue value)
    {
        if (TValue* existing = Find(key))
            *existing = std::move(value);
        else
            _entries.emplace_back(key, std::move(value));
    }

    // Adds the entry at the end; ArgumentError (the duplicate-key error) when the key is present.
    void Add(const TKey& key, TValue value)
    {
        if (ContainsKey(key))
            throw ArgumentError("an item with the same key " + DescribeKey(key) + "has already been added", "key");
        _entries.emplace_back(key, std::move(value));
    }

    // True when an entry was removed.
    bool Remove(const TKey& key)
    {
        const auto it = FindEntry(key);
        if (it == _entries.end())
            return false;
        _entries.erase(it);
        return true;
    }

    void Clear() noexcept { _entries.clear(); }

    std::vector<TKey> Keys() const
    {
        std::vector<TKey> keys;
        keys.reserve(_entries.size());
        for (const auto& entry : _entries)
            keys.push_back(entry.first);
        return keys;
    }
    std::vector<TValue> Values() const
    {
        std::vector<TValue> values;
        values.reserve(_entries.size());
        for (const auto& entry : _entries)
            values.push_back(entry.second);
        return values;
    }

    iterator begin() noexcept { return _entries.begin(); }
    iterator end() noexcept { return _entries.end(); }
    const_iterator begin() const noexcept { return _entries.begin(); }
    const_iterator end() const noexcept { return _entries.end(); }

    // Equal when both hold the same entries in the same order (the same stored text).
    friend bool operator==(const OrderedDictionary&, const OrderedDictionary&) = default;

private:
    const_iterator FindEntry(const TKey& key) const
    {
        return std::find_if(_entries.begin(), _entries.end(), [&](const Entry& entry) { return entry.first == key; });
    }
    iterator FindEntry(const TKey& key)
    {
        return std::find_if(_entries.begin(), _entries.end(), [&](const Entry& entry) { return entry.first == key; });
    }
    // "\"5\" " for keys that have a text form, "" for others; only used in error messages.
    static std::string DescribeKey(const TKey& key)
    {
        if constexpr (DictionaryKey<TKey>)
            return "\"" + DictionaryKeyText<TKey>::ToText(key) + "\" ";
        else
            return {};
    }

    std::vector<Entry> _entries;
};

namespace Detail {
// Whether `value` is representable in Target (std::in_range, written out: libc++ 13 may lack it).
template <typename Target, typename Source>
constexpr bool FitsIn(Source value)
{
    using Limits = std::numeric_limits<Target>;
    if constexpr (std::is_signed_v<Source>) {
        if (value < 0)
            return std::is_signed_v<Target> && static_cast<long long>(value) >= static_cast<long long>(Limits::min());
        return static_cast<unsigned long long>(value) <= static_cast<unsigned long long>(Limits::max());
    } else {
        return static_cast<unsigned long long>(value) <= static_cast<unsigned long long>(Limits::max());
    }
}

// A member value as TValue. Integers are checked: nlohmann-json would truncate 3.5 to 3 and cast
// 1e10 or 4294967296 out of range, so for an integral TValue only a JSON integer that fits is
// accepted, and anything else raises JsonConversionError.
template <typename TValue, typename BasicJsonType>
TValue DictionaryValueFromJson(const BasicJsonType& json)
{
    if constexpr (std::is_integral_v<TValue> && !std::is_same_v<TValue, bool>) {
        if (json.is_number_unsigned()) {
            const auto value = json.template get<typename BasicJsonType::number_unsigned_t>();
            if (FitsIn<TValue>(value))
                return static_cast<TValue>(value);
        } else if (json.is_number_integer()) {
            const auto value = json.template get<typename BasicJsonType::number_integer_t>();
            if (FitsIn<TValue>(value))
                return static_cast<TValue>(value);
        }
        throw JsonConversionError("dictionary value " + json.dump() + " is not an integer in the range of the value type");
    } else {
        return json.template get<TValue>();
    }
}
}  // namespace Detail

// nlohmann-json glue, found by argument-dependent lookup. Templates on the JSON type so that both
// nlohmann::json and nlohmann::ordered_json work; only ordered_json keeps the member order, which
// is why the preference values use it.
template <typename BasicJsonType, DictionaryKey TKey, typename TValue>
void to_json(BasicJsonType& json, const OrderedDictionary<TKey, TValue>& dictionary)
{
    json = BasicJsonType::object();
    for (const auto& [key, value] : dictionary)
        json[DictionaryKeyText<TKey>::ToText(key)] = value;
}

// Raises JsonConversionError for JSON that is not an object, for a member name that is not a key,
// for two member names that give the same key ("5" and "05") and for an integer value out of
// range or not whole; nlohmann-json's own errors for other member values of the wrong type.
template <typename BasicJsonType, DictionaryKey TKey, typename TValue>
void from_json(const BasicJsonType& json, OrderedDictionary<TKey, TValue>& dictionary)
{
    if (!json.is_object())
        throw JsonConversionError(std::string("a dictionary is stored as a JSON object, found ") + json.type_name());
    OrderedDictionary<TKey, TValue> result;
    for (auto it = json.begin(); it != json.end(); ++it) {
        TKey key = DictionaryKeyText<TKey>::FromText(it.key());
        if (result.ContainsKey(key))
            throw JsonConversionError("dictionary member name \"" + std::string(it.key()) + "\" repeats a key");
        result.Add(key, Detail::DictionaryValueFromJson<TValue>(it.value()));
    }
    dictionary = std::move(result);
}

}  // namespace Ostrel::Utils
