/*
 * Builds the game's starting configuration from a JSON document, falling back on the compiled-in
 * values entry by entry. LoadFile and FromJson both wrap their source as a DesignFile under the
 * same limits and hand it to FromFile, which does the checking. FromFile starts from a
 * default-constructed result and overwrites a member only once its new value has passed.
 */
#include "game/Config/RemoteConfigDefaults.h"

#include "engine/Core/LogText.h"
#include "game/Config/RemoteConfigValues.h"
#include "game/Config/TryBudget.h"
#include "utils/Runtime/DesignFile.h"

#include <fmt/core.h>

#include <limits>


namespace Keyloom::Config {

using Ostrel::Utils::DesignFile;

namespace {

// Nine digits reach at most 999999999, which fits a 32-bit signed integer; ten digits might not.
constexpr std::size_t maxVersionComponentDigits = 9;

// The same gate as a fetched configuration: its size and nesting limits.
constexpr DesignFile::Limits Limits{RemoteConfigValues::maxDocumentBytes, RemoteConfigValues::maxDepth};

}  // namespace

bool RemoteConfigDefaults::IsVersionText(std::string_view text)
{
    int components = 0;
    std::size_t digits = 0;
    for (const char c : text) {
        if (c == '.') {
            // A dot must close a run of digits, so ".1" and "1..2" are refused here.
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
    // Catches the empty text and a trailing dot, as in "1.2.".
    if (digits == 0)
        return false;
    // The last run has no dot after it and is counted here: "1.2" gets one at its dot and one
    // here, making 2, while "7" ends at 1 and is refused.
    ++components;
    return components >= 2 && components <= 4;
}

RemoteConfigDefaults RemoteConfigDefaults::FromJson(std::string_view text, std::string_view sourceName)
{
    return FromFile(DesignFile::FromText(text, std::string(sourceName), Limits));
}

RemoteConfigDefaults RemoteConfigDefaults::LoadFile(const std::filesystem::path& path)
{
    return FromFile(DesignFile::Load(path, Limits));
}

RemoteConfigDefaults RemoteConfigDefaults::FromFile(const DesignFile& file)
{
    const RemoteConfigDefaults fallback;
    RemoteConfigDefaults defaults;
    if (!file.IsUsable())
        return defaults;
    const auto document = file.Root();
    document.WarnUnknownKeys({maxTriesKey, minGamesBetweenCollectibleUnlocksKey, maxGamesBetweenCollectibleUnlocksKey,
                              latestVersionKey});

    // Every entry is expected: the file is the whole configuration the game starts with.
    const auto readInt = [&](std::string_view key, std::int32_t& value, std::int32_t minimum,
                             std::int32_t maximum = std::numeric_limits<std::int32_t>::max()) {
        // On entry `value` still holds the fallback, which Require is given as text; Read runs
        // only if Require succeeds.
        return document.Require(key, std::to_string(value)) && document.Read(key, value, minimum, maximum);
    };
    readInt(maxTriesKey, defaults.maxTries, Config::TryBudget::minimum, Config::TryBudget::maximum);

    // Both bounds go through locals, so one read from the file is judged together with the other's
    // fallback. A file giving only a minimum of 5 yields 5 and 6; one giving only 8 fails 8 < 6,
    // and the pair stays 3 and 6.
    std::int32_t min = fallback.minGamesBetweenCollectibleUnlocks;
    std::int32_t max = fallback.maxGamesBetweenCollectibleUnlocks;
    readInt(minGamesBetweenCollectibleUnlocksKey, min, minimumUnlockBound);
    readInt(maxGamesBetweenCollectibleUnlocksKey, max, minimumUnlockBound);
    // The pair must hold together, so a bound is only taken where the resulting pair is ordered.
    if (min < max) {
        defaults.minGamesBetweenCollectibleUnlocks = min;
        defaults.maxGamesBetweenCollectibleUnlocks = max;
    } else {
        document.Warn(fmt::format("\"{}\" ({}) must be less than \"{}\" ({}); the built-in values {} and {} stay",
                                  minGamesBetweenCollectibleUnlocksKey, min, maxGamesBetweenCollectibleUnlocksKey, max,
                                  fallback.minGamesBetweenCollectibleUnlocks, fallback.maxGamesBetweenCollectibleUnlocks));
    }

    // Read into a local first, so a text that fails IsVersionText never reaches the result.
    std::string version = fallback.latestVersion;
    if (document.Require(latestVersionKey, fallback.latestVersion) && document.Read(latestVersionKey, version)) {
        if (IsVersionText(version))
            defaults.latestVersion = std::move(version);
        else
            document.Reject(latestVersionKey, fmt::format("is \"{}\", not a version such as 1.2 or 1.2.3", Engine::LogText::Quote(version)),
                            fallback.latestVersion);
    }
    return defaults;
}

}  // namespace Keyloom::Config
