#pragma once
// How a dictionary key becomes the member name of a JSON object and back. This is the stored
// form of every DictionaryPref: integers in decimal, strings unchanged,
// enumeration keys by the name of their member (EnumNames), and an enumeration value without a
// member name by its number. Reading accepts exactly those forms and raises JsonConversionError
// for anything else, naming the text it could not read.
//
// Other key types opt in by specialising DictionaryKeyText with the two static operations
// `std::string ToText(const K&)` and `K FromText(std::string_view)`.

#include "utils/Runtime/EnumNames.h"
#include "utils/Runtime/JsonConversionError.h"

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace Ostrel::Utils {

template <typename K>
struct DictionaryKeyText;

namespace Detail {
// The whole of `text` as a decimal integer of type I: an optional '-', then digits only.
template <std::integral I>
bool ParseDecimal(std::string_view text, I& result)
{
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, result);
    return error == std::errc() && ptr == end;
}
}  // namespace Detail

template <typename K>
    requires std::integral<K> && (!std::same_as<K, bool>)
struct DictionaryKeyText<K> {
    static std::string ToText(K key) { return std::to_string(key); }
    static K FromText(std::string_view text)
    {
        K key{};
        if (!Detail::ParseDecimal(text, key))
            throw JsonConversionError("dictionary member name \"" + std::string(text) + "\" is not a decimal integer key");
        return key;
    }
};

template <>
struct DictionaryKeyText<std::string> {
    static std::string ToText(const std::string& key) { return key; }
    static std::string FromText(std::string_view text) { return std::string(text); }
};

template <NamedEnum E>
struct DictionaryKeyText<E> {
    using Underlying = std::underlying_type_t<E>;

    static std::string ToText(E key)
    {
        if (const auto name = EnumToName(key))
            return std::string(*name);
        return std::to_string(static_cast<Underlying>(key));
    }
    static E FromText(std::string_view text)
    {
        if (const auto value = EnumFromName<E>(text))
            return *value;
        Underlying number{};
        if (Detail::ParseDecimal(text, number))
            return static_cast<E>(number);
        throw JsonConversionError("dictionary member name \"" + std::string(text)
                                  + "\" is neither a member name of the key enumeration nor a number");
    }
};

template <typename K>
concept DictionaryKey = requires(const K& key, std::string_view text) {
    { DictionaryKeyText<K>::ToText(key) } -> std::convertible_to<std::string>;
    { DictionaryKeyText<K>::FromText(text) } -> std::convertible_to<K>;
};

}  // namespace Ostrel::Utils
