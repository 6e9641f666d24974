#pragma once
// The remote configuration service's current application configuration: one flat
// JSON object of key/value entries, asked whether it holds a key and for typed values with a
// default. The service keeps one; configuration entries read it when a fetch completes.
//
// The typed getters are where a value's type is checked. A key that is missing yields the default
// without a word (the entry that asked has already warned about it); a value of the wrong JSON
// type, or an integer outside 32 bits, yields the default and logs one warning through DebugX
// naming the key, what it holds and the default used. Booleans are JSON true/false only, integers
// JSON integers only (6.0 and "6" are not integers), texts JSON strings only.
//
// FromJson is the gate for untrusted documents: it enforces the limits below and throws
// std::invalid_argument, naming the fault, for a document that is not such an object.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Keyloom::Config {

class RemoteConfigValues {
public:
    // Limits of FromJson: the configuration is a handful of short entries.
    static constexpr std::size_t maxDocumentBytes = 64 * 1024;
    static constexpr int maxNesting = 4;

    // Empty: holds no key.
    RemoteConfigValues() = default;
    // Takes `values` as they are. Throws std::invalid_argument if it is not a JSON object.
    explicit RemoteConfigValues(nlohmann::json values);

    // Parses a configuration document. Throws std::invalid_argument if the text is larger than
    // maxDocumentBytes, is not JSON, nests deeper than maxNesting, or is not an object.
    static RemoteConfigValues FromJson(std::string_view text);

    bool HasKey(std::string_view key) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const;
    // The key's value when it is a 32-bit integer, without a word otherwise.
    std::optional<std::int32_t> FindInt(std::string_view key) const;
    std::string GetString(std::string_view key, const std::string& defaultValue) const;

    std::size_t Count() const { return _values.size(); }
    const nlohmann::json& Json() const { return _values; }

private:
    const nlohmann::json* Find(std::string_view key) const;

    nlohmann::json _values = nlohmann::json::object();
};

}  // namespace Keyloom::Config
