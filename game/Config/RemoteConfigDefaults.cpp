#include "game/Config/RemoteConfigDefaults.h"

#include "game/Config/RemoteConfigValues.h"
#include "utils/Runtime/DebugX.h"

#include <fmt/core.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace Keyloom::Config {

using Ostrel::Utils::DebugX;

namespace {

constexpr std::size_t maxVersionComponentDigits = 9;

// The value under `key` when it is an integer of 32 bits at least `minimum`; otherwise a warning
// and nothing.
std::optional<std::int32_t> ReadInt(const nlohmann::json& document, std::string_view key, std::int32_t minimum,
                                    std::int32_t fallback, std::string_view sourceName)
{
    const auto it = document.find(key);
    if (it == document.end()) {
        DebugX::LogWarning(fmt::format("{} has no \"{}\"; using the built-in default {}", sourceName, key, fallback));
        return std::nullopt;
    }
    if (it->is_number_integer()) {
        const bool fits = it->is_number_unsigned()
                              ? it->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX)
                              : it->get<std::int64_t>() >= INT32_MIN && it->get<std::int64_t>() <= INT32_MAX;
        if (fits) {
            const auto value = static_cast<std::int32_t>(it->get<std::int64_t>());
            if (value >= minimum)
                return value;
        }
        DebugX::LogWarning(
            fmt::format("{}: \"{}\" is {}, but it must be a whole number of at least {}; using the built-in default {}",
                        sourceName, key, it->dump(), minimum, fallback));
        return std::nullopt;
    }
    DebugX::LogWarning(fmt::format("{}: \"{}\" is a JSON {}, not an integer; using the built-in default {}", sourceName,
                                   key, it->type_name(), fallback));
    return std::nullopt;
}

std::optional<std::string> ReadVersion(const nlohmann::json& document, std::string_view key,
                                       const std::string& fallback, std::string_view sourceName)
{
    const auto it = document.find(key);
    if (it == document.end()) {
        DebugX::LogWarning(fmt::format("{} has no \"{}\"; using the built-in default {}", sourceName, key, fallback));
        return std::nullopt;
    }
    if (!it->is_string()) {
        DebugX::LogWarning(fmt::format("{}: \"{}\" is a JSON {}, not a string; using the built-in default {}",
                                       sourceName, key, it->type_name(), fallback));
        return std::nullopt;
    }
    const auto& text = it->get_ref<const std::string&>();
    if (!RemoteConfigDefaults::IsVersionText(text)) {
        DebugX::LogWarning(
            fmt::format("{}: \"{}\" is {}, not a version such as 1.2 or 1.2.3; using the built-in default {}",
                        sourceName, key, it->dump(), fallback));
        return std::nullopt;
    }
    return text;
}

}  // namespace

bool RemoteConfigDefaults::IsVersionText(std::string_view text)
{
    int components = 0;
    std::size_t digits = 0;
    for (const char c : text) {
        if (c == '.') {
            if (digits == 0)
                return false;
            ++components;
            digits = 0;
        } else if (c >= '0' && c <= '9') {
            if (++digits > maxVersionComponentDigits)
                return false;
        } else {
            return false;
        }
    }
    if (digits == 0)
        return false;
    ++components;
    return components >= 2 && components <= 4;
}

RemoteConfigDefaults RemoteConfigDefaults::FromJson(std::string_view text, std::string_view sourceName)
{
    const RemoteConfigDefaults fallback;
    nlohmann::json document;
    try {
        // The same gate as a fetched configuration: size and nesting limits, an object.
        document = RemoteConfigValues::FromJson(text).Json();
    } catch (const std::invalid_argument& error) {
        DebugX::LogError(
            fmt::format("Cannot use the configuration defaults in {}: {}. The built-in defaults stay in force; "
                        "fix the file to change them.",
                        sourceName, error.what()));
        return fallback;
    }

    for (const auto& [key, value] : document.items()) {
        if (key != minGamesBetweenCollectibleUnlocksKey && key != maxGamesBetweenCollectibleUnlocksKey
            && key != maxTriesKey && key != latestVersionKey)
            DebugX::LogWarning(fmt::format("{}: unknown key \"{}\" is ignored (the keys are {}, {}, {} and {})",
                                           sourceName, key, maxTriesKey, minGamesBetweenCollectibleUnlocksKey,
                                           maxGamesBetweenCollectibleUnlocksKey, latestVersionKey));
    }

    RemoteConfigDefaults defaults;
    if (auto value = ReadInt(document, maxTriesKey, minimumMaxTries, fallback.maxTries, sourceName))
        defaults.maxTries = *value;

    const auto min = ReadInt(document, minGamesBetweenCollectibleUnlocksKey, minimumUnlockBound,
                             fallback.minGamesBetweenCollectibleUnlocks, sourceName);
    const auto max = ReadInt(document, maxGamesBetweenCollectibleUnlocksKey, minimumUnlockBound,
                             fallback.maxGamesBetweenCollectibleUnlocks, sourceName);
    // The pair must hold together, so a bound is only taken where the resulting pair is ordered.
    const std::int32_t newMin = min.value_or(fallback.minGamesBetweenCollectibleUnlocks);
    const std::int32_t newMax = max.value_or(fallback.maxGamesBetweenCollectibleUnlocks);
    if (newMin < newMax) {
        defaults.minGamesBetweenCollectibleUnlocks = newMin;
        defaults.maxGamesBetweenCollectibleUnlocks = newMax;
    } else {
        DebugX::LogWarning(fmt::format(
            "{}: \"{}\" ({}) must be less than \"{}\" ({}); using the built-in defaults {} and {}", sourceName,
            minGamesBetweenCollectibleUnlocksKey, newMin, maxGamesBetweenCollectibleUnlocksKey, newMax,
            fallback.minGamesBetweenCollectibleUnlocks, fallback.maxGamesBetweenCollectibleUnlocks));
    }

    if (auto value = ReadVersion(document, latestVersionKey, fallback.latestVersion, sourceName))
        defaults.latestVersion = std::move(*value);
    return defaults;
}

RemoteConfigDefaults RemoteConfigDefaults::LoadFile(const std::filesystem::path& path)
{
    const std::string sourceName = std::string("'").append(path.string()).append("'");
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        DebugX::LogError(
            fmt::format("Cannot open the configuration defaults file {}; the built-in defaults stay in force. "
                        "It ships in assets/config/.",
                        sourceName));
        return {};
    }
    // Read at most one byte over the limit, so a huge file is refused without reading it whole.
    std::string text(RemoteConfigValues::maxDocumentBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (file.bad()) {
        DebugX::LogError(fmt::format(
            "Cannot read the configuration defaults file {}; the built-in defaults stay in force.", sourceName));
        return {};
    }
    text.resize(static_cast<std::size_t>(file.gcount()));
    return FromJson(text, sourceName);
}

}  // namespace Keyloom::Config
