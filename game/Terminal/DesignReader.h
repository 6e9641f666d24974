#pragma once
// Reads one designer file of the terminal or the keyboard (assets/terminal/, assets/keyboard/):
// a flat JSON object of settings. Designer data never stops the game: a file that cannot be read
// or is not a JSON object logs one error and every setting keeps its built-in value; a setting
// that is of the wrong type or out of range logs one warning and keeps its built-in value; an
// unknown key logs a warning (most likely a misspelt one).
//
// Each Read leaves `value` untouched unless the document holds a usable value for `key`; a key
// that is absent is not an error (the built-in value applies).

#include "engine/Core/Math.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Keyloom::Terminal {

class DesignReader {
public:
    // Larger files are refused: designer files are a few hundred bytes.
    static constexpr std::size_t MaxFileBytes = 256 * 1024;

    // `knownKeys` are the settings the caller reads; any other key is reported.
    DesignReader(std::string_view text, std::string_view sourceName, std::initializer_list<std::string_view> knownKeys);
    // The file's text, or none with an error logged.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path);

    bool IsUsable() const { return _document.is_object(); }
    const std::string& SourceName() const { return _sourceName; }

    // A finite number of at least `minimum`.
    void Read(std::string_view key, float& value, float minimum) const;
    // A number of more than 0.
    void ReadPositive(std::string_view key, float& value) const;
    void Read(std::string_view key, std::string& value) const;
    // A non-empty array of non-empty strings.
    void Read(std::string_view key, std::vector<std::string>& value) const;
    // "#RRGGBB" or "#RRGGBBAA".
    void Read(std::string_view key, Engine::Color& value) const;

    // The raw value under `key`, or null; for settings of a shape of their own.
    const nlohmann::json* Find(std::string_view key) const;
    // A warning about `key` that ends by saying its built-in value stays.
    void Reject(std::string_view key, std::string_view problem) const;

private:
    // Numbers beyond this are refused as well: no setting here needs them, and a float must hold them.
    static constexpr double MaxNumber = 1e6;

    // The finite number under `key`, or none (with a warning when present but unusable).
    std::optional<double> Number(std::string_view key) const;

    nlohmann::json _document;
    std::string _sourceName;
};

}  // namespace Keyloom::Terminal
