// The table of typed commands: lookup without regard to case, a command's argument, registrations
// that end with their subscription, and the names it refuses.

#include "game/Terminal/TerminalCommands.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Keyloom::Terminal::TerminalCommands;

struct LookupCase {
    const char* name;
    const char* line;
    // Compared with what the handlers record: the command's name, or "daily:" followed by the
    // argument it was given.
    std::optional<std::string> runs;  // none: no command runs
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the struct's raw bytes. It must stay in the same namespace as the struct.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class CommandLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(CommandLookup, RunsTheCommandTheLineNamesWhateverItsCase)
{
    TerminalCommands commands;
    std::vector<std::string> ran;
    // The returned subscriptions are kept in locals because a command leaves the table when its
    // subscription ends; a discarded result would make every lookup fail.
    const auto play = commands.Register("play", [&] { ran.push_back("play"); });
    const auto ls = commands.Register("LS", [&] { ran.push_back("ls"); });
    const auto daily = commands.RegisterWithArgument("daily", [&](const std::string& argument) { ran.push_back("daily:" + argument); });

    const bool found = commands.Run(GetParam().line);

    // Both signs are checked, the returned flag and the handler's own record, so a lookup that
    // reports success without running anything fails here.
    EXPECT_EQ(found, GetParam().runs.has_value());
    EXPECT_EQ(ran, GetParam().runs ? std::vector<std::string>{*GetParam().runs} : std::vector<std::string>{});
}

// A command without an argument must match the whole line, so even "play " with its trailing blank
// is refused. One with an argument needs a blank after its name and gets the rest trimmed at both
// ends: "DAILY #40" passes "#40", "daily  " passes an empty string, and "daily#40" matches
// nothing.
INSTANTIATE_TEST_SUITE_P(Lines, CommandLookup,
                         ::testing::Values(LookupCase{"LowerCase", "play", "play"}, LookupCase{"AsTheLineHoldsIt", "PLAY", "play"},
                                           LookupCase{"MixedCase", "PlAy", "play"},
                                           LookupCase{"RegisteredInCapitals", "ls", "ls"},
                                           LookupCase{"Prefix", "pla", std::nullopt},
                                           LookupCase{"Longer", "playy", std::nullopt}, LookupCase{"Empty", "", std::nullopt},
                                           LookupCase{"WithABlank", "play ", std::nullopt},
                                           LookupCase{"ArgumentForACommandWithout", "play 3", std::nullopt},
                                           LookupCase{"NoArgument", "DAILY", "daily:"},
                                           LookupCase{"BlankArgument", "daily  ", "daily:"},
                                           LookupCase{"Argument", "DAILY #40", "daily:#40"},
                                           LookupCase{"ArgumentTrimmed", "Daily  2026-02-10 ", "daily:2026-02-10"},
                                           LookupCase{"ArgumentKeepsInnerBlanks", "daily a b", "daily:a b"},
                                           LookupCase{"NameWithoutTheBlank", "daily#40", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TerminalCommandsTest, ARegistrationLastsAsLongAsItsSubscriptionAndTheNameCanBeTakenAgain)
{
    TerminalCommands commands;
    int first = 0;
    int second = 0;
    {
        const auto registration = commands.Register("home", [&] { ++first; });
        EXPECT_TRUE(commands.Run("HOME"));
        // "Home" clashes with "home" because names are compared without case. The refused attempt
        // leaves the first registration in force and adds none of its own, as the empty list after
        // the scope shows.
        EXPECT_THROW((void)commands.Register("Home", [] {}), std::invalid_argument) << "one live registration per name";
    }
    EXPECT_FALSE(commands.Run("HOME")) << "gone with its subscription";
    EXPECT_TRUE(commands.Names().empty());

    // The freed name goes to a new handler: `first` stays at 1 from the run inside the scope,
    // while `second` counts this one.
    const auto again = commands.Register("home", [&] { ++second; });
    EXPECT_TRUE(commands.Run("home"));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST(TerminalCommandsTest, NamesAreListedInLowerCaseAndSorted)
{
    TerminalCommands commands;
    const auto play = commands.Register("play", [] {});
    const auto config = commands.Register("Config", [] {});
    const auto ls = commands.Register("ls", [] {});
    // The order is alphabetical and not that of registration, which was play, Config, ls.
    EXPECT_EQ(commands.Names(), (std::vector<std::string>{"config", "ls", "play"}));
}

TEST(TerminalCommandsTest, NamesThatCannotBeTypedAreRefused)
{
    TerminalCommands commands;
    // Only unaccented letters make a name: the empty string, a blank, punctuation, a digit and a
    // non-ASCII letter are each refused.
    for (const char* name : {"", "two words", "play!", "l5", "caf\xc3\xa9"})
        EXPECT_THROW((void)commands.Register(name, [] {}), std::invalid_argument) << name;
    EXPECT_TRUE(commands.Names().empty());
}

TEST(TerminalCommandsTest, ACommandMayEndItsOwnRegistrationOrAddAnother)
{
    TerminalCommands commands;
    // Both subscriptions are declared before the handler that captures them by reference, and
    // after the table, so they are destroyed while the table still exists.
    Engine::Subscription quit;
    Engine::Subscription added;
    int runs = 0;
    quit = commands.Register("quit", [&] {
        ++runs;
        // The handler ends its own registration while it is still running, then goes on to use its
        // captures on the next line. The table therefore has to keep the callable alive until it
        // returns, and must tolerate being changed during a run.
        quit.Reset();
        added = commands.Register("again", [] {});
    });
    EXPECT_TRUE(commands.Run("quit"));
    // The name is already gone, so the second call finds nothing and `runs` stays at 1.
    EXPECT_FALSE(commands.Run("quit"));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(commands.Names(), (std::vector<std::string>{"again"}));
}

}  // namespace
