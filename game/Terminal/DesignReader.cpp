/*
 * Turns the text of a settings file into a JSON object and copies checked values out of it into
 * variables that already hold defaults. ReadFile and the constructor are separate steps, so the
 * text may also come from elsewhere. Each typed getter looks its key up through Find, which gives
 * null for an unusable document, so a caller can skip the IsUsable test and still keep its
 * defaults. A value that fails a check goes to Reject, and the getter returns before it assigns.
 */
#include "game/Terminal/DesignReader.h"

#include "game/Common/Utils/ColorExtensions.h"
#include "utils/Runtime/DebugX.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace Keyloom::Terminal {

using Ostrel::Utils::DebugX;

DesignReader::DesignReader(std::string_view text, std::string_view sourceName,
                           std::initializer_list<std::string_view> knownKeys)
    : _sourceName(sourceName)
{
    // The last argument turns exceptions off: malformed text yields a discarded value, which is
    // not an object, so the next test covers syntax errors and a wrong top-level type alike.
    nlohmann::json document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (!document.is_object()) {
        DebugX::LogError(fmt::format("Cannot use the designer file {}: it is not a JSON object. The built-in values "
                                     "stay in force; fix the file to change them.",
                                     _sourceName));
        // _document stays null here, so IsUsable is false and Find answers null for each key.
        return;
    }
    _document = std::move(document);
    for (const auto& item : _document.items()) {
        bool known = false;
        for (std::string_view k : knownKeys)
            known = known || item.key() == k;
        if (!known)
            DebugX::LogWarning(fmt::format("{}: unknown key \"{}\" is ignored", _sourceName, item.key()));
    }
}

std::optional<std::string> DesignReader::ReadFile(const std::filesystem::path& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // A size of 262144 bytes still passes; one byte more is refused before any content is loaded.
    if (error || size > MaxFileBytes) {
        DebugX::LogError(fmt::format("Cannot read the designer file {}: {}. The built-in values stay in force.",
                                     path.string(), error ? error.message() : "it is too large"));
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Buffer iterators do not touch the stream's state at the end of the file, while a failed open
    // sets failbit, which this test catches. An empty file passes here and is turned down later as
    // not JSON.
    if (!file.good() && !file.eof()) {
        DebugX::LogError(fmt::format("Cannot read the designer file {}. The built-in values stay in force.", path.string()));
        return std::nullopt;
    }
    return text;
}

const nlohmann::json* DesignReader::Find(std::string_view key) const
{
    if (!IsUsable())
        return nullptr;
    const auto it = _document.find(key);
    return it == _document.end() ? nullptr : &*it;
}

void DesignReader::Reject(std::string_view key, std::string_view problem) const
{
    DebugX::LogWarning(fmt::format("{}: \"{}\" {}; the built-in value stays", _sourceName, key, problem));
}

std::optional<double> DesignReader::Number(std::string_view key) const
{
    const nlohmann::json* found = Find(key);
    if (!found)
        return std::nullopt;
    if (!found->is_number()) {
        Reject(key, fmt::format("is a JSON {}, not a number", found->type_name()));
        return std::nullopt;
    }
    const double number = found->get<double>();
    // Checked as a double, before the callers narrow it to float. The limit applies to both signs:
    // 1000000 passes, -1000001 does not.
    if (!std::isfinite(number) || std::fabs(number) > MaxNumber) {
        Reject(key, fmt::format("is {}, which is out of range", found->dump()));
        return std::nullopt;
    }
    return number;
}

void DesignReader::Read(std::string_view key, float& value, float minimum) const
{
    const auto number = Number(key);
    if (!number)
        return;
    // The bound is inclusive: with a minimum of 0.5, 0.5 is stored and 0.25 is rejected.
    if (*number < minimum) {
        Reject(key, fmt::format("is {}, but it must be at least {}", *number, minimum));
        return;
    }
    value = static_cast<float>(*number);
}

void DesignReader::ReadPositive(std::string_view key, float& value) const
{
    const auto number = Number(key);
    if (!number)
        return;
    if (!(*number > 0)) {
        Reject(key, fmt::format("is {}, but it must be greater than 0", *number));
        return;
    }
    value = static_cast<float>(*number);
}

void DesignReader::Read(std::string_view key, std::string& value) const
{
    const nlohmann::json* found = Find(key);
    if (!found)
        return;
    if (!found->is_string()) {
        Reject(key, fmt::format("is a JSON {}, not a string", found->type_name()));
        return;
    }
    value = found->get<std::string>();
}

void DesignReader::Read(std::string_view key, std::vector<std::string>& value) const
{
    const nlohmann::json* found = Find(key);
    if (!found)
        return;
    if (!found->is_array() || found->empty()) {
        Reject(key, "must be a non-empty list of strings");
        return;
    }
    // Collected aside and moved over only after the last entry has passed, so a bad third string
    // cannot leave the caller with a half-replaced list.
    std::vector<std::string> items;
    for (const auto& item : *found) {
        if (!item.is_string() || item.get_ref<const std::string&>().empty()) {
            Reject(key, fmt::format("holds {}, which is not a non-empty string", item.dump()));
            return;
        }
        items.push_back(item.get<std::string>());
    }
    value = std::move(items);
}

void DesignReader::Read(std::string_view key, Engine::Color& value) const
{
    const nlohmann::json* found = Find(key);
    if (!found)
        return;
    // A value that is no string skips the parser and becomes nullopt, so a wrong type and an
    // unparsable string share one warning.
    const auto color = found->is_string() ? Common::Utils::ColorExtensions::TryParseRGBHex(found->get<std::string>())
                                          : std::nullopt;
    if (!color) {
        Reject(key, fmt::format("is {}, not a colour such as \"#00FF00\"", found->dump()));
        return;
    }
    value = *color;
}

}  // namespace Keyloom::Terminal
