/*
 * Holds the table of front ends and answers questions about it: which row a switch names, which
 * row a run should use, and what to tell a player whose choice matches nothing. TakeSwitch in the
 * command line parser finds a row by its flag and stores the row's name in Options::backend.
 * ChooseBackend later turns that name, or the environment's, back into a row whose run function
 * can be called. The table is constant and static, so the pointers and the span handed out stay
 * valid for the whole run.
 */
#include "app/Backends.h"

#include <algorithm>

#include "app/CommandLine.h"
#include "app/HeadlessFrontEnd.h"
#include "app/Product.h"
#include "app/TuiFrontEnd.h"
#include "app/WindowFrontEnd.h"
#include "engine/Core/Ascii.h"

namespace Keyloom::App {
namespace {

int RunTuiBackend(const BackendRun& run)
{
    // Every clipboard value but "off" leaves copying on, the empty default included.
    const TuiSettings settings{run.assetsDir, run.dataDir, run.options.frames, &run.platform,
                               run.options.terminalClipboard != "off"};
    return RunTui(run.game, settings, run.err);
}

// The order matters: ChooseBackend takes row 0 when nothing was asked for, and EveryChoice lists
// the rows as they stand. The window has an empty flag, so no switch chooses it and --help gives
// it no line.
constexpr BackendEntry Table[] = {
    {"sdl", {"window"}, "the window", "", "", false, &RunWindow},
    {"headless", {}, "the scripted driver", "--headless",
     "run without a window, reading driver commands from standard input\n"
     "(also KEYLOOM_BACKEND=headless; KEYLOOM_BACKEND=sdl is the window)",
     true, &RunHeadless},
    {"tui", {}, "the text terminal", "--tui",
     "play in this text terminal (also KEYLOOM_BACKEND=tui); Ctrl+C,\n"
     "Ctrl+Q or F10 quits",
     false, &RunTuiBackend},
};

bool Names(const BackendEntry& backend, std::string_view name)
{
    // A row without aliases still holds one empty string, which an empty name would match.
    // ChooseBackend therefore deals with the empty name before it calls this.
    return backend.name == name || std::find(backend.aliases.begin(), backend.aliases.end(), name) != backend.aliases.end();
}

// "use 'sdl' or 'window' for the window, 'headless' for the scripted driver or 'tui' for ..."
std::string EveryChoice()
{
    std::string text = "use ";
    for (std::size_t i = 0; i < std::size(Table); ++i) {
        const BackendEntry& backend = Table[i];
        // With three rows, row 1 is preceded by ", " and row 2, the last, by " or ".
        if (i > 0)
            text += i + 1 == std::size(Table) ? " or " : ", ";
        // Appended piece by piece: GCC 12's -Wrestrict misfires on "literal" + std::string at -O2.
        text.append("'").append(backend.name).append("'");
        for (const std::string_view alias : backend.aliases)
            if (!alias.empty())
                text.append(" or '").append(alias).append("'");
        text.append(" for ").append(backend.role);
    }
    return text;
}

}  // namespace

std::span<const BackendEntry> Backends()
{
    return Table;
}

const BackendEntry* BackendWithFlag(std::string_view flag)
{
    // Rows with an empty flag are passed over, so an empty argument does not select the window.
    const auto* found = std::find_if(std::begin(Table), std::end(Table),
                                     [flag](const BackendEntry& backend) { return !backend.flag.empty() && backend.flag == flag; });
    return found == std::end(Table) ? nullptr : found;
}

BackendChoice ChooseBackend(const Options& options, const std::optional<std::string>& fromEnvironment)
{
    std::string name = options.backend;
    // Only the environment's text is lowered. A name from a switch was copied from the table and
    // already has its spelling.
    if (name.empty() && fromEnvironment)
        name = Engine::Ascii::ToLower(*fromEnvironment);
    if (name.empty())
        return {&Table[0], {}};
    const auto* found = std::find_if(std::begin(Table), std::end(Table), [&name](const BackendEntry& backend) { return Names(backend, name); });
    if (found != std::end(Table))
        return {found, {}};
    // Quotes the variable as the player wrote it rather than the lowered copy used for the search.
    return {nullptr, "KEYLOOM_BACKEND is '" + fromEnvironment.value_or(name) + "'; " + EveryChoice()};
}

Engine::BackendConfig WindowConfig()
{
    Engine::BackendConfig config;
    config.title = std::string(Product::Name);
    return config;
}

}  // namespace Keyloom::App
