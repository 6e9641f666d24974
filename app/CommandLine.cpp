/*
 * Turns the program's arguments into Options, fills gaps from the environment, and writes the
 * --help text. ParseCommandLine walks the arguments once, offers each first to TakeSwitch and then
 * to the options that take a value, and stops at the first error. ApplyEnvironment has to come
 * after it, because it fills only the settings that are still empty. The string settings live in
 * one table that parsing, the environment and SettingName share, and the backend switches come
 * from the table of front ends. The small parsers return nothing on bad text and leave the wording
 * of the error to their caller.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <stdexcept>

#include "app/Backends.h"

namespace Keyloom::App {
namespace {

// Accepts decimal digits and nothing else. from_chars skips no spaces and takes no plus sign,
// "12x" stops before the end, and a number too big for 64 bits sets ec, so each of these gives
// nothing.
std::optional<std::uint64_t> ParseCount(const std::string& text)
{
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// A whole number of pixels, at most `most`.
std::optional<int> ParsePixels(std::string_view text, int most)
{
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars reads a minus sign for an int, so negative numbers parse and have to be refused
    // here.
    if (text.empty() || ec != std::errc() || ptr != end || value < 0 || value > most)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<Engine::Vec2> ParseWindowSize(std::string_view text)
{
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos)
        return std::nullopt;
    // For "1080x1920" the x is at 4, giving "1080" and "1920". Only the first x splits the text,
    // so in "10x20x30" the height is "20x30", which ParsePixels refuses.
    const auto width = ParsePixels(text.substr(0, x), MaxWindowSide);
    const auto height = ParsePixels(text.substr(x + 1), MaxWindowSide);
    // ParsePixels checks only 0 to the maximum, so the smallest side is enforced here: "63x64"
    // gives nothing, "64x64" is accepted.
    if (!width || !height || *width < MinWindowSide || *height < MinWindowSide)
        return std::nullopt;
    return Engine::Vec2{static_cast<float>(*width), static_cast<float>(*height)};
}

std::optional<Engine::Insets> ParseInsets(std::string_view text)
{
    float values[4] = {};
    for (int i = 0; i < 4; ++i) {
        const auto comma = text.find(',');
        // A comma must follow each of the first three numbers and none may follow the fourth.
        // "1,2,3" fails at i = 2 for want of a comma, and "1,2,3,4,5" fails at i = 3 for having
        // one.
        if ((comma == std::string_view::npos) != (i == 3))
            return std::nullopt;
        // On the last number comma is npos, and substr then takes all that remains.
        const auto value = ParsePixels(text.substr(0, comma), MaxWindowSide);
        if (!value)
            return std::nullopt;
        values[i] = static_cast<float>(*value);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return Engine::Insets{values[0], values[1], values[2], values[3]};
}

std::string InsetsProblem(Engine::Vec2 window, const Engine::Insets& insets)
{
    // Insets that exactly fill the window are refused too: 960 + 960 in a height of 1920 leaves no
    // pixel to play on.
    if (insets.top + insets.bottom >= window.y)
        return "the top and bottom insets (" + std::to_string(static_cast<int>(insets.top)) + " + " +
               std::to_string(static_cast<int>(insets.bottom)) + ") leave nothing of the window's " +
               std::to_string(static_cast<int>(window.y)) + " pixels of height";
    if (insets.left + insets.right >= window.x)
        return "the left and right insets (" + std::to_string(static_cast<int>(insets.left)) + " + " +
               std::to_string(static_cast<int>(insets.right)) + ") leave nothing of the window's " +
               std::to_string(static_cast<int>(window.x)) + " pixels of width";
    return {};
}

namespace {

// Each backend's switch with its lines, in the columns of the other options.
std::string BackendSwitches()
{
    constexpr std::size_t Column = 21;
    std::string text;
    for (const BackendEntry& backend : Backends()) {
        if (backend.flag.empty())
            continue;
        // Two spaces, the flag and the gap together fill 21 columns: "--tui" has 5 characters and
        // gets 14 spaces. A flag too long for the column still gets one space before its text.
        const std::size_t gap = backend.flag.size() + 3 < Column ? Column - 2 - backend.flag.size() : 1;
        text += "  " + std::string(backend.flag) + std::string(gap, ' ');
        // Each line break in the usage text is followed by 21 spaces, so that continuation lines
        // start under the first one.
        for (const char c : backend.usage)
            text += c == '\n' ? "\n" + std::string(Column, ' ') : std::string(1, c);
        text += '\n';
    }
    return text;
}

}  // namespace

std::string Usage()
{
    // Only the backend switches are generated. The other options are typed out here, so one added
    // to the parser also needs its lines in this text.
    return "Usage: keyloom [options]\n"
           "\n"
           "Options:\n"
           "  --help             show this text and exit\n"
           "  --version          show the version and exit\n" +
           BackendSwitches() +
           "  --data-dir DIR     where to keep preferences and caches\n"
           "                     (default: $KEYLOOM_DATA_DIR, else $XDG_DATA_HOME/keyloom,\n"
           "                     else ~/.local/share/keyloom)\n"
           "  --seed N           seed of the random generator (a repeatable game)\n"
           "  --frames N         run N frames, then exit\n"
           "  --screenshot FILE  after the frames (1 unless --frames says), save a PNG of the\n"
           "                     window to FILE and exit\n"
           "  --window WxH       the window's size in pixels (headless: default 1080x1920;\n"
           "                     the window: default 85 % of the screen's height at 9:16)\n"
           "  --safe-area T,R,B,L  with --headless: the pixels a phone's notch and bars cover at\n"
           "                     the window's top, right, bottom and left (default 0,0,0,0)\n"
           "  --prefers LIST     what the system asks for, for the settings the player has not\n"
           "                     set: reduced-motion, high-contrast (comma-separated) or none\n"
           "\n"
           "Settings (each also from its environment variable; none is built in):\n"
           "  --assets-dir DIR          the game's designer data   KEYLOOM_ASSETS_DIR\n"
           "                            (default: share/keyloom beside the program's folder)\n"
           "  --assets-url URL          remote data assets         KEYLOOM_ASSETS_URL\n"
           "                            (<URL>/<key>.json; https:// or file://)\n"
           "  --config-url URL          remote configuration       KEYLOOM_CONFIG_URL\n"
           "  --playfab-title-id ID     PlayFab title              KEYLOOM_PLAYFAB_TITLE_ID\n"
           "  --playfab-url URL         PlayFab endpoint override  KEYLOOM_PLAYFAB_URL\n"
           "                            (default https://<ID>.playfabapi.com)\n"
           "  --ca-file FILE            CA bundle for https        KEYLOOM_CA_FILE\n"
           "  --today YYYY-MM-DD        the date of the daily      KEYLOOM_TODAY\n"
           "                            password (default: the local date)\n"
           "  --terminal-clipboard on|off  with --tui, copies  KEYLOOM_TERMINAL_CLIPBOARD\n"
           "                            go to the terminal's clipboard (OSC 52; default on);\n"
           "                            off: the game shows the text to copy by hand\n";
}

namespace {
// One row ties a flag and its variable to the member of Options they fill, so a new string setting
// needs no branch of its own in ParseCommandLine.
struct StringSetting {
    const char* flag;
    const char* variable;
    std::string Options::*field;
};
constexpr StringSetting StringSettings[] = {
    {"--assets-dir", "KEYLOOM_ASSETS_DIR", &Options::assetsDir},
    {"--assets-url", "KEYLOOM_ASSETS_URL", &Options::assetsUrl},
    {"--config-url", "KEYLOOM_CONFIG_URL", &Options::configUrl},
    {"--playfab-title-id", "KEYLOOM_PLAYFAB_TITLE_ID", &Options::playFabTitleId},
    {"--playfab-url", "KEYLOOM_PLAYFAB_URL", &Options::playFabUrl},
    {"--ca-file", "KEYLOOM_CA_FILE", &Options::caFile},
    {"--today", "KEYLOOM_TODAY", &Options::today},
    {"--terminal-clipboard", "KEYLOOM_TERMINAL_CLIPBOARD", &Options::terminalClipboard},
};
}  // namespace

void ApplyEnvironment(Options& options, EnvironmentLookup lookup)
{
    for (const auto& setting : StringSettings) {
        std::string& value = options.*(setting.field);
        // A value from the command line is never empty, as the parser refuses that, so a non-empty
        // field was already set and wins over the environment.
        if (!value.empty())
            continue;
        // A variable that is set but empty leaves the field empty, the same as one that is not
        // set.
        if (auto fromEnvironment = lookup(setting.variable))
            value = *fromEnvironment;
    }
}

std::string SettingName(std::string_view flag)
{
    for (const auto& setting : StringSettings) {
        if (flag == setting.flag)
            return std::string(setting.flag) + " / " + setting.variable;
    }
    throw std::invalid_argument("no setting " + std::string(flag));
}

namespace {

// The switches, which take no value.
struct Switch {
    // The field is a member of Options that the switch turns on. shortFlag is null when there is
    // no short form, so it must be tested before it is compared.
    const char* flag;
    const char* shortFlag;
    bool Options::*field;
};
constexpr Switch Switches[] = {
    {"--help", "-h", &Options::help},
    {"--version", nullptr, &Options::version},
};

// When `flag` is a switch: what it says, set in `options`, and the error ("" when none). Two
// switches choosing different backends are a mistake rather than a silent choice of one.
std::optional<std::string> TakeSwitch(const std::string& flag, bool hasValue, Options& options)
{
    const auto* toggle = std::find_if(std::begin(Switches), std::end(Switches),
                                      [&](const Switch& s) { return flag == s.flag || (s.shortFlag && flag == s.shortFlag); });
    // Both tables are searched before giving up. Returning nothing means "not a switch" and lets
    // the caller try the other options, while an empty string means the switch was taken.
    const BackendEntry* backend = BackendWithFlag(flag);
    if (toggle == std::end(Switches) && !backend)
        return std::nullopt;
    // Catches forms such as "--help=yes", which would otherwise drop the value silently.
    if (hasValue)
        return flag + " takes no value";
    if (!backend) {
        options.*(toggle->field) = true;
        return std::string();
    }
    // options.backend is empty until a first switch sets it, and no row has an empty name. "--tui
    // --tui" finds its own row and passes; "--headless --tui" finds another row and is an error.
    for (const BackendEntry& earlier : Backends())
        if (earlier.name == options.backend && &earlier != backend)
            return std::string(earlier.flag) + " and " + flag + " each choose a front end; give one";
    options.backend = backend->name;
    return std::string();
}

// --prefers: a comma-separated list of reduced-motion, high-contrast or none. The error, or empty.
std::string ReadPrefers(const std::optional<std::string>& value, Options& options)
{
    // Giving the option at all answers both questions. With "reduced-motion" alone, high contrast
    // becomes false rather than unset, and a later --prefers replaces an earlier one instead of
    // adding to it.
    options.prefersReducedMotion = false;
    options.prefersHighContrast = false;
    if (!value)
        return "--prefers needs reduced-motion, high-contrast or none";
    std::string_view rest = *value;
    // Takes one word per turn up to the next comma. "none" sets nothing, so it may stand beside
    // other words, while an empty word, as after a trailing comma, is refused.
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view word = rest.substr(0, comma);
        if (word == "reduced-motion")
            options.prefersReducedMotion = true;
        else if (word == "high-contrast")
            options.prefersHighContrast = true;
        else if (word != "none")
            return "--prefers takes reduced-motion, high-contrast or none, got '" + std::string(word) + "'";
        if (comma == std::string_view::npos)
            return {};
        rest.remove_prefix(comma + 1);
    }
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& arguments)
{
    ParseResult result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string flag = arguments[i];
        std::optional<std::string> inlineValue;
        // Only arguments starting with "--" are split, and only at their first '=', so
        // "--data-dir=/tmp/a=b" keeps "/tmp/a=b" as its value.
        if (const auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        // Gives the value after '=' or else consumes the next argument, whatever that looks like.
        // It moves i forward so that the loop does not read the value as an option, so a branch
        // must call it just once.
        auto takeValue = [&]() -> std::optional<std::string> {
            if (inlineValue)
                return inlineValue;
            if (i + 1 < arguments.size())
                return arguments[++i];
            return std::nullopt;
        };

        // For a switch that was accepted this stores an empty error, which Ok() reads as success.
        if (const std::optional<std::string> switchError = TakeSwitch(flag, inlineValue.has_value(), result.options)) {
            result.error = *switchError;
        } else if (flag == "--data-dir") {
            auto value = takeValue();
            if (!value || value->empty())
                result.error = "--data-dir needs a folder";
            else
                result.options.dataDir = *value;
        } else if (const auto* setting = std::find_if(std::begin(StringSettings), std::end(StringSettings),
                                                      [&](const StringSetting& s) { return flag == s.flag; });
                   setting != std::end(StringSettings)) {
            auto value = takeValue();
            // An empty value is refused because an empty field means "not given", and
            // ApplyEnvironment would then fill it from the variable.
            if (!value || value->empty())
                result.error = flag + " needs a value";
            else
                result.options.*(setting->field) = *value;
        } else if (flag == "--screenshot") {
            auto value = takeValue();
            if (!value || value->empty())
                result.error = "--screenshot needs a file name";
            else
                result.options.screenshot = *value;
        } else if (flag == "--window") {
            auto value = takeValue();
            // A missing value and a malformed one both leave the window unset; the message below
            // tells them apart by quoting the text or saying "nothing".
            result.options.window = value ? ParseWindowSize(*value) : std::nullopt;
            if (!result.options.window)
                result.error = "--window needs WxH in pixels, each from " + std::to_string(MinWindowSide) + " to " +
                               std::to_string(MaxWindowSide) + ", got " + (value ? "'" + *value + "'" : "nothing");
        } else if (flag == "--prefers") {
            result.error = ReadPrefers(takeValue(), result.options);
        } else if (flag == "--safe-area") {
            auto value = takeValue();
            result.options.safeArea = value ? ParseInsets(*value) : std::nullopt;
            if (!result.options.safeArea)
                result.error = "--safe-area needs T,R,B,L: four whole numbers of pixels, got " + (value ? "'" + *value + "'" : "nothing");
        } else if (flag == "--seed" || flag == "--frames") {
            // Both options take the same kind of number, so they share the parsing and the message
            // and differ only in the field they fill.
            auto value = takeValue();
            auto number = value ? ParseCount(*value) : std::nullopt;
            if (!number)
                result.error = flag + " needs a whole number, got " + (value ? "'" + *value + "'" : "nothing");
            else if (flag == "--seed")
                result.options.seed = number;
            else
                result.options.frames = number;
        } else {
            // Quotes the argument as typed, with any "=value" that was split off from flag.
            result.error = "unknown option '" + arguments[i] + "'";
        }
        // The options read so far stay in the result, but they are incomplete and should not be
        // used when error is set.
        if (!result.Ok())
            return result;
    }
    // Checked after the loop because --window may come after --safe-area. With "--safe-area
    // 50,0,50,0 --window 100x100" the insets take all 100 pixels of height, which is known only
    // once both have been read.
    if (result.options.safeArea)
        result.error = InsetsProblem(result.options.window.value_or(Engine::CanvasShape::Default), *result.options.safeArea);
    return result;
}

}  // namespace Keyloom::App
