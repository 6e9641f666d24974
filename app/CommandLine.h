#pragma once
// The command line of the `keyloom` executable. Every setting is a flag; the settings that also
// come from the environment are resolved where they are used (the data directory, for one).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/CanvasShape.h"

namespace Keyloom::App {

struct Options {
    bool help = false;
    bool version = false;
    std::string backend;                    // the backend a switch chose (its name in app/Backends); empty: none
    std::string dataDir;                    // empty: from KEYLOOM_DATA_DIR or the XDG location
    std::optional<std::uint64_t> seed;      // the shared random generator's seed
    std::optional<std::uint64_t> frames;    // run this many frames, then exit
    std::string screenshot;                 // after the frames (1 unless given), write a PNG here and exit
    std::optional<Engine::Vec2> window;     // --window WxH: the window's size in pixels
    std::optional<Engine::Insets> safeArea; // --safe-area T,R,B,L: the headless window's insets in pixels
    // --prefers LIST: what the system is taken to ask for ("reduced-motion", "high-contrast",
    // comma-separated, or "none"); unset: the platform does not say.
    std::optional<bool> prefersReducedMotion;
    std::optional<bool> prefersHighContrast;

    // Settings of the remote services and the data; empty: from the environment (see Usage),
    // else none (the game plays offline on its built-in data).
    std::string assetsDir;  // empty: found from where the program is (AssetsFolder)
    std::string assetsUrl;
    std::string configUrl;
    std::string playFabTitleId;
    std::string playFabUrl;
    std::string caFile;
    std::string today;                      // YYYY-MM-DD the daily password goes by; empty: the local date
    std::string terminalClipboard;          // "on" (also empty) or "off": copies in --tui go to the terminal
};

// Fills every setting the command line left empty from its environment variable.
using EnvironmentLookup = std::optional<std::string> (*)(const char* name);
void ApplyEnvironment(Options& options, EnvironmentLookup lookup);
// How a player gives the setting of `flag` ("--config-url"): "--config-url / KEYLOOM_CONFIG_URL",
// for messages about a setting that is missing. Throws std::invalid_argument for an unknown flag.
std::string SettingName(std::string_view flag);

struct ParseResult {
    Options options;
    std::string error;  // non-empty when the command line is unusable
    bool Ok() const { return error.empty(); }
};

// "WxH" in whole pixels, each side from MinWindowSide to MaxWindowSide; nothing otherwise.
constexpr int MinWindowSide = 64;
constexpr int MaxWindowSide = 8192;
std::optional<Engine::Vec2> ParseWindowSize(std::string_view text);
// "T,R,B,L" (top, right, bottom, left) in whole pixels from 0; nothing otherwise.
std::optional<Engine::Insets> ParseInsets(std::string_view text);
// Why `insets` leave no room in a window of `window` ("" when they leave some).
std::string InsetsProblem(Engine::Vec2 window, const Engine::Insets& insets);

// Accepts "--flag value" and "--flag=value".
ParseResult ParseCommandLine(const std::vector<std::string>& arguments);
std::string Usage();

}  // namespace Keyloom::App
