#pragma once
// The front ends the program can play on, one row each: how the command line and KEYLOOM_BACKEND
// name it, what --help says of it and what runs it. The choice, its messages, --help and the
// dispatch all read this table, so a new front end is a row here and its run function.

#include <array>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/App/Backend.h"

namespace Engine {
class LinuxPlatform;
class Scene;
}  // namespace Engine

namespace Keyloom::App {

class GameScene;
struct Options;

// What every front end is handed once the scene is assembled.
struct BackendRun {
    Engine::Scene& scene;
    GameScene& game;
    Engine::LinuxPlatform& platform;
    const Options& options;
    const std::filesystem::path& assetsDir;
    const std::filesystem::path& dataDir;  // empty: nothing is kept
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    // Tells the player why the run failed, in the program's own form.
    std::function<void(std::string_view)> reportError;
};

struct BackendEntry {
    std::string_view name;                    // KEYLOOM_BACKEND=name, and in messages
    std::array<std::string_view, 1> aliases;  // other names KEYLOOM_BACKEND takes (empty: none)
    std::string_view role;                    // "the window", for the message naming every choice
    std::string_view flag;                    // the switch that chooses it; empty: none
    std::string_view usage;                   // the switch's lines in --help, after the switch
    // Driven by commands on standard input: opens no browser, and takes --safe-area.
    bool scripted = false;
    int (*run)(const BackendRun&) = nullptr;
};

// Every front end; the first is the default.
std::span<const BackendEntry> Backends();
// The one whose switch is `flag` ("--tui"), or null.
const BackendEntry* BackendWithFlag(std::string_view flag);

struct BackendChoice {
    const BackendEntry* backend = nullptr;  // null when `error` says why none could be chosen
    std::string error;
};

// A switch wins; then KEYLOOM_BACKEND (`fromEnvironment`, any case) by name or alias; then the
// default. A variable naming nothing in the table is an error listing what it could name.
BackendChoice ChooseBackend(const Options& options, const std::optional<std::string>& fromEnvironment);

// The window's title and the program's name to the system, for every backend.
Engine::BackendConfig WindowConfig();

}  // namespace Keyloom::App
