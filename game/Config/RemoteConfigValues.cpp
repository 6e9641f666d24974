/*
 * Turns configuration text into a checked JSON object and answers typed lookups on it. A document
 * goes from FromJson through the constructor, and a fault in either ends in Refuse, so this path
 * yields an instance only with an object inside. The lookups start at Find, whose null result
 * means a missing key; the typed getters report a value that is present but unusable before they
 * fall back to the default.
 */
#include "game/Config/RemoteConfigValues.h"

#include "engine/Remote/JsonReader.h"
#include "utils/Runtime/DebugX.h"

#include <fmt/core.h>

#include <limits>
#include <stdexcept>
#include <utility>

namespace Keyloom::Config {

using Ostrel::Utils::DebugX;

namespace {

[[noreturn]] void Refuse(const std::string& reason)
{
    throw std::invalid_argument("configuration document: " + reason);
}

void WarnWrongType(std::string_view key, const nlohmann::json& value, std::string_view wanted,
                   const std::string& defaultText)
{
    DebugX::LogWarning(fmt::format("Config key {} holds a JSON {} where {} is expected; using the default {}", key,
                                   value.type_name(), wanted, defaultText));
}

}  // namespace

RemoteConfigValues::RemoteConfigValues(nlohmann::json values) : _values(std::move(values))
{
    // The check reads _values because the parameter has already been moved from.
    if (!_values.is_object())
        Refuse(fmt::format("the configuration is a JSON {}, not an object", _values.type_name()));
}

RemoteConfigValues RemoteConfigValues::FromJson(std::string_view text)
{
    std::string problem;
    auto document = Engine::JsonReader::ParseDocument(text, {maxDocumentBytes, maxDepth},
                                                      fmt::format("the document nests deeper than {} levels", maxDepth), problem);
    if (!document)
        Refuse(problem);
    return RemoteConfigValues(std::move(*document));
}

// The pointer leads into _values, so it is good only while this object lives unchanged. A key
// whose value is JSON null is still found: HasKey is true for it and the typed getters warn.
const nlohmann::json* RemoteConfigValues::Find(std::string_view key) const
{
    const auto it = _values.find(key);
    return it == _values.end() ? nullptr : &*it;
}

bool RemoteConfigValues::HasKey(std::string_view key) const
{
    return Find(key) != nullptr;
}

bool RemoteConfigValues::GetBool(std::string_view key, bool defaultValue) const
{
    const nlohmann::json* value = Find(key);
    if (!value)
        return defaultValue;
    if (!value->is_boolean()) {
        WarnWrongType(key, *value, "a boolean", defaultValue ? "True" : "False");
        return defaultValue;
    }
    return value->get<bool>();
}

std::optional<std::int32_t> RemoteConfigValues::FindInt(std::string_view key) const
{
    const nlohmann::json* value = Find(key);
    if (!value)
        return std::nullopt;
    constexpr auto low = std::numeric_limits<std::int32_t>::min();
    constexpr auto high = std::numeric_limits<std::int32_t>::max();
    // The JSON library keeps a parsed non-negative number as unsigned, and is_number_integer is
    // true for both kinds, so the unsigned case must come first. 2147483648 ends here with no
    // result; read as signed, a number beyond the signed 64-bit range could wrap to a false value.
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(high))
            return static_cast<std::int32_t>(number);
    } else if (value->is_number_integer()) {
        const auto number = value->get<std::int64_t>();
        if (number >= low && number <= high)
            return static_cast<std::int32_t>(number);
    }
    return std::nullopt;
}

std::int32_t RemoteConfigValues::GetInt(std::string_view key, std::int32_t defaultValue) const
{
    const nlohmann::json* value = Find(key);
    if (!value)
        return defaultValue;
    if (const auto number = FindInt(key))
        return *number;
    // FindInt gives nothing for two reasons, told apart here: 3000000000 is an integer out of
    // range, while a fraction or a text is the wrong type.
    if (value->is_number_integer())
        DebugX::LogWarning(fmt::format("Config key {} holds {}, outside the 32-bit integers; using the default {}", key,
                                       value->dump(), defaultValue));
    else
        WarnWrongType(key, *value, "an integer", std::to_string(defaultValue));
    return defaultValue;
}

std::string RemoteConfigValues::GetString(std::string_view key, const std::string& defaultValue) const
{
    const nlohmann::json* value = Find(key);
    if (!value)
        return defaultValue;
    if (!value->is_string()) {
        WarnWrongType(key, *value, "a string", defaultValue);
        return defaultValue;
    }
    return value->get<std::string>();
}

}  // namespace Keyloom::Config
