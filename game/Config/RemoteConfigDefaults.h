#pragma once
// The designer defaults of the four configuration entries: what the game plays
// with offline and until the configuration service answers. They are designer data, kept in
// assets/config/RemoteConfigDefaults.json as one flat JSON object of the entry keys:
//
//     {"maxTries": 6, "minGamesBetweenCollectibleUnlocks": 3,
//      "maxGamesBetweenCollectibleUnlocks": 6, "latestVersion": "0.1.0"}
//
// Loading never stops the game; it follows the designer-data policy (Ostrel::Utils::DesignFile):
// a file that cannot be read, is not JSON or is not an object logs one error and yields the
// compiled-in fallback (the member initialisers below). Within a usable object every key is
// required: each that is missing, of the wrong type or out of its range logs one warning and keeps
// its fallback; an unknown key logs a warning (most likely a misspelt one). The ranges are
// what the consumers need: maxTries a budget the screens can show (Config::TryBudget), the unlock bounds 0 <= min < max (the scheduler
// draws from the half-open range; a pair that breaks this keeps both fallbacks), latestVersion
// two to four dot-separated decimal numbers (the version check parses it).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Ostrel::Utils {
class DesignFile;
}

namespace Keyloom::Config {

struct RemoteConfigDefaults {
    // Where the designer file lives, relative to the assets directory.
    static constexpr std::string_view assetPath = "config/RemoteConfigDefaults.json";

    // The entry keys: the keys of the configuration service and of the defaults file.
    static constexpr std::string_view minGamesBetweenCollectibleUnlocksKey = "minGamesBetweenCollectibleUnlocks";
    static constexpr std::string_view maxGamesBetweenCollectibleUnlocksKey = "maxGamesBetweenCollectibleUnlocks";
    static constexpr std::string_view maxTriesKey = "maxTries";
    static constexpr std::string_view latestVersionKey = "latestVersion";

    // The least unlock bound the scheduler can use; a fetched configuration passes the same rules.
    static constexpr std::int32_t minimumUnlockBound = 0;

    // The compiled-in fallback, in force when the defaults file is unusable.
    std::int32_t minGamesBetweenCollectibleUnlocks = 3;
    std::int32_t maxGamesBetweenCollectibleUnlocks = 6;
    std::int32_t maxTries = 6;
    std::string latestVersion = "0.1.0";

    // Reads the defaults file as described above; never throws. `path` appears in the log lines.
    static RemoteConfigDefaults LoadFile(const std::filesystem::path& path);
    // The same for a document at hand; `sourceName` names it in the log lines.
    static RemoteConfigDefaults FromJson(std::string_view text, std::string_view sourceName);
    static RemoteConfigDefaults FromFile(const Ostrel::Utils::DesignFile& file);

    // Two to four dot-separated runs of decimal digits ("1.2", "1.2.3.4").
    static bool IsVersionText(std::string_view text);

    friend bool operator==(const RemoteConfigDefaults&, const RemoteConfigDefaults&) = default;
};

}  // namespace Keyloom::Config
