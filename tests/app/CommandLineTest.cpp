#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

using Keyloom::App::ParseCommandLine;

TEST(CommandLineTest, AcceptsEveryFlagInBothForms)
{
    const auto spaced = ParseCommandLine({"--headless", "--data-dir", "/tmp/k", "--seed", "7", "--frames", "3"});
    ASSERT_TRUE(spaced.Ok()) << spaced.error;
    EXPECT_TRUE(spaced.options.headless);
    EXPECT_EQ(spaced.options.dataDir, "/tmp/k");
    EXPECT_EQ(spaced.options.seed, 7u);
    EXPECT_EQ(spaced.options.frames, 3u);
    EXPECT_FALSE(spaced.options.tui);
    EXPECT_TRUE(ParseCommandLine({"--tui"}).options.tui);

    const auto joined = ParseCommandLine({"--data-dir=/x", "--seed=18446744073709551615"});
    ASSERT_TRUE(joined.Ok()) << joined.error;
    EXPECT_EQ(joined.options.dataDir, "/x");
    EXPECT_EQ(joined.options.seed, 18446744073709551615u);
    EXPECT_FALSE(joined.options.headless);

    const auto version = ParseCommandLine({"--version"});
    ASSERT_TRUE(version.Ok()) << version.error;
    EXPECT_TRUE(version.options.version);
}

// What the system is taken to ask for: unset unless the flag says, and then each wish on or off.
TEST(CommandLineTest, PrefersNamesTheSystemsWishes)
{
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
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},           {"play"},          {"--seed"},        {"--seed", "-1"}, {"--seed", "7x"},
        {"--frames", ""},      {"--seed", "99999999999999999999"}, {"--data-dir"}, {"--data-dir="},
        {"--headless=yes"},    {"--version=1"},       {"--tui=1"},
        {"--prefers"},         {"--prefers", "fast"}, {"--prefers", "reduced-motion,"}, {"--prefers=high-contrast,bright"},
    };
    for (const auto& arguments : bad) {
        SCOPED_TRACE(arguments.front());
        const auto result = ParseCommandLine(arguments);
        EXPECT_FALSE(result.Ok());
    }
}

}  // namespace
