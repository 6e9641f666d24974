/*
 * Checks how the program picks the backend it runs on, and that its help text names the choices.
 * The cases follow the real path: a list of arguments is parsed, then the options and an optional
 * environment value go to ChooseBackend. That value is handed over as a plain argument, so the
 * tests need not set a variable in the process. A choice carries either a backend or an error
 * text, and a null backend marks the refusal.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/Backends.h"
#include "app/CommandLine.h"

namespace {

using Keyloom::App::BackendChoice;
using Keyloom::App::ChooseBackend;
using Keyloom::App::ParseCommandLine;

BackendChoice Choose(const std::vector<std::string>& arguments, const std::optional<std::string>& environment)
{
    const auto parsed = ParseCommandLine(arguments);
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void.
    EXPECT_TRUE(parsed.Ok()) << parsed.error;
    return ChooseBackend(parsed.options, environment);
}

// A switch wins over KEYLOOM_BACKEND, which takes its names and aliases in any case; with neither,
// the window.
TEST(BackendsTest, SwitchThenEnvironmentThenTheWindow)
{
    const struct {
        std::vector<std::string> arguments;
        std::optional<std::string> environment;
        const char* chosen;
    } cases[] = {
        {{}, std::nullopt, "sdl"},
        {{}, "", "sdl"},
        {{}, "sdl", "sdl"},
        {{}, "Window", "sdl"},
        {{}, "HEADLESS", "headless"},
        {{}, "tui", "tui"},
        {{"--headless"}, "tui", "headless"},
        {{"--tui"}, "SDL", "tui"},
        {{"--tui"}, "no-such-backend", "tui"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment.value_or("(unset)"));
        const BackendChoice choice = Choose(c.arguments, c.environment);
        // Fatal, since the lines below go through the pointer.
        ASSERT_NE(choice.backend, nullptr) << choice.error;
        EXPECT_EQ(choice.backend->name, c.chosen);
        EXPECT_NE(choice.backend->run, nullptr);
    }
}

// A variable naming no backend is refused with what it said and everything it could have said.
TEST(BackendsTest, UnknownEnvironmentNameListsTheChoices)
{
    const BackendChoice choice = Choose({}, "Curses");
    ASSERT_EQ(choice.backend, nullptr);
    EXPECT_NE(choice.error.find("KEYLOOM_BACKEND is 'Curses'"), std::string::npos) << choice.error;
    for (const auto& backend : Keyloom::App::Backends()) {
        EXPECT_NE(choice.error.find("'" + std::string(backend.name) + "'"), std::string::npos) << choice.error;
        for (const auto alias : backend.aliases) {
            // An empty alias names nothing; without the skip the search would be for a bare pair
            // of quotes.
            if (!alias.empty()) {
                EXPECT_NE(choice.error.find("'" + std::string(alias) + "'"), std::string::npos) << choice.error;
            }
        }
    }
}

// The switches' help stands in the same columns as every other option's.
TEST(BackendsTest, HelpListsEverySwitchInTheOptionsColumns)
{
    const std::string usage = Keyloom::App::Usage();
    // Descriptions start after 21 characters: 12 for the indented --headless plus 9 spaces here, 7
    // for --tui plus 14 below.
    EXPECT_NE(usage.find("  --headless         run without a window, reading driver commands from standard input\n"
                         "                     (also KEYLOOM_BACKEND=headless; KEYLOOM_BACKEND=sdl is the window)\n"),
              std::string::npos)
        << usage;
    EXPECT_NE(usage.find("  --tui              play in this text terminal"), std::string::npos) << usage;
}

}  // namespace
