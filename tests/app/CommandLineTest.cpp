/*
 * Checks what ParseCommandLine makes of a list of arguments: the options it fills in, and the
 * error it gives instead when it cannot use them. Nothing is started and no state is shared, so a
 * case is just arguments and an expected result. Accepted lines are compared option by option.
 * Refused ones are checked in two ways, some only for being refused, the window and safe area ones
 * for a piece of their message.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

using Keyloom::App::ParseCommandLine;

TEST(CommandLineTest, AcceptsEveryFlagInBothForms)
{
    const auto spaced = ParseCommandLine({"--headless", "--data-dir", "/tmp/k", "--seed", "7", "--frames", "3"});
    ASSERT_TRUE(spaced.Ok()) << spaced.error;
    EXPECT_EQ(spaced.options.backend, "headless");
    EXPECT_EQ(spaced.options.dataDir, "/tmp/k");
    EXPECT_EQ(spaced.options.seed, 7u);
    EXPECT_EQ(spaced.options.frames, 3u);
    EXPECT_EQ(ParseCommandLine({"--tui"}).options.backend, "tui");
    // Repeating the same switch is harmless; two different ones are refused, as the --headless
    // with --tui row further down shows.
    EXPECT_EQ(ParseCommandLine({"--tui", "--tui"}).options.backend, "tui");

    // The seed is the largest unsigned 64-bit number, 2^64 - 1, so a parser going through a signed
    // or narrower type would fail here.
    const auto joined = ParseCommandLine({"--data-dir=/x", "--seed=18446744073709551615"});
    ASSERT_TRUE(joined.Ok()) << joined.error;
    EXPECT_EQ(joined.options.dataDir, "/x");
    EXPECT_EQ(joined.options.seed, 18446744073709551615u);
    EXPECT_EQ(joined.options.backend, "") << "no switch: KEYLOOM_BACKEND or the default decides";

    const auto version = ParseCommandLine({"--version"});
    ASSERT_TRUE(version.Ok()) << version.error;
    EXPECT_TRUE(version.options.version);
}

// What the system is taken to ask for: unset unless the flag says, and then each wish on or off.
TEST(CommandLineTest, PrefersNamesTheSystemsWishes)
{
    // The optionals have three states: no flag leaves both unset, while naming one wish also sets
    // the other to false, and "none" sets both to false. The last row gives the names in the other
    // order from the fields.
    const struct {
        std::vector<std::string> arguments;
        std::optional<bool> reducedMotion;
        std::optional<bool> highContrast;
    } cases[] = {
        {{}, std::nullopt, std::nullopt},
        {{"--prefers", "none"}, false, false},
        {{"--prefers", "reduced-motion"}, true, false},
        {{"--prefers=high-contrast,reduced-motion"}, true, true},
    };
    for (const auto& c : cases) {
        const auto result = ParseCommandLine(c.arguments);
        ASSERT_TRUE(result.Ok()) << result.error;
        EXPECT_EQ(result.options.prefersReducedMotion, c.reducedMotion);
        EXPECT_EQ(result.options.prefersHighContrast, c.highContrast);
    }
}

TEST(CommandLineTest, RefusesWhatItCannotUse)
{
    // These cover unknown words, missing or empty values, and values given to switches that take
    // none. A seed of -1 must not wrap round to a large number, 7x must not be read as 7, and
    // twenty nines do not fit in 64 bits. The trailing comma after reduced-motion leaves an empty
    // name, which is refused too.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},           {"play"},          {"--seed"},        {"--seed", "-1"}, {"--seed", "7x"},
        {"--frames", ""},      {"--seed", "99999999999999999999"}, {"--data-dir"}, {"--data-dir="},
        {"--headless=yes"},    {"--version=1"},       {"--tui=1"},           {"--headless", "--tui"},
        {"--prefers"},         {"--prefers", "fast"}, {"--prefers", "reduced-motion,"}, {"--prefers=high-contrast,bright"},
    };
    for (const auto& arguments : bad) {
        SCOPED_TRACE(arguments.front());
        const auto result = ParseCommandLine(arguments);
        EXPECT_FALSE(result.Ok());
    }
}

// The window's size and insets, in pixels: what a phone gives, and nothing that leaves no window.
TEST(CommandLineTest, WindowAndSafeArea)
{
    const auto given = ParseCommandLine({"--headless", "--window", "1080x2400", "--safe-area=120,0,60,0"});
    ASSERT_TRUE(given.Ok()) << given.error;
    // Width comes first, then height; the insets run top, right, bottom, left, so 120 is the top
    // and 60 the bottom.
    EXPECT_EQ(given.options.window, (Engine::Vec2{1080, 2400}));
    EXPECT_EQ(given.options.safeArea, (Engine::Insets{120, 0, 60, 0}));
    EXPECT_EQ(ParseCommandLine({"--window=2340X1080"}).options.window, (Engine::Vec2{2340, 1080}));
    EXPECT_FALSE(ParseCommandLine({"--headless"}).options.window) << "none given: the backend's default";

    struct Bad {
        std::vector<std::string> arguments;
        const char* message;
    };
    // The limits are tried one step outside: 63 and 8193 against 64 to 8192. Insets are refused
    // when they use up a whole side: 1000 + 920 is exactly the 1920 pixels of height that hold
    // when no --window is given, and 200 + 200 is the full width of a 400x800 window.
    const Bad bad[] = {
        {{"--window"}, "--window needs WxH"},
        {{"--window", "1080"}, "got '1080'"},
        {{"--window", "1080x"}, "--window needs WxH"},
        {{"--window", "x1920"}, "--window needs WxH"},
        {{"--window", "63x1920"}, "each from 64 to 8192"},
        {{"--window", "1080x8193"}, "each from 64 to 8192"},
        {{"--window", "1080x1920x3"}, "--window needs WxH"},
        {{"--window", "-1080x1920"}, "--window needs WxH"},
        {{"--window", "1080 x 1920"}, "--window needs WxH"},
        {{"--safe-area", "1,2,3"}, "--safe-area needs T,R,B,L"},
        {{"--safe-area", "1,2,3,4,5"}, "--safe-area needs T,R,B,L"},
        {{"--safe-area", "1,2,3,"}, "--safe-area needs T,R,B,L"},
        {{"--safe-area", "a,0,0,0"}, "got 'a,0,0,0'"},
        {{"--safe-area", "-1,0,0,0"}, "--safe-area needs T,R,B,L"},
        {{"--safe-area", "1000,0,920,0"}, "leave nothing of the window's 1920 pixels of height"},
        {{"--window", "400x800", "--safe-area", "0,200,0,200"}, "leave nothing of the window's 400 pixels of width"},
    };
    for (const auto& c : bad) {
        const auto result = ParseCommandLine(c.arguments);
        // Only a fragment is looked for, so the rest of a message can be reworded without touching
        // the table.
        EXPECT_NE(result.error.find(c.message), std::string::npos) << c.arguments.back() << ": " << result.error;
    }
}

}  // namespace
