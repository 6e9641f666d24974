#pragma once
// `keyloom --tui`: the scene in the player's own text terminal until they leave.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>

namespace Engine {
class LinuxPlatform;
}

namespace Keyloom::App {

class GameScene;

struct TuiSettings {
    std::filesystem::path assetsDir;
    std::filesystem::path dataDir;
    std::optional<std::uint64_t> frames;  // stop after this many frames
    // Where the game's copies go while the terminal is taken: the terminal's own clipboard
    // (the platform hands texts to it), or, when null or `terminalClipboard` is off, nowhere,
    // and the game shows the text to copy by hand.
    Engine::LinuxPlatform* platform = nullptr;
    bool terminalClipboard = true;
};

// Runs the frame loop on the text-terminal backend until the player leaves (the typed "quit" among
// the ways). While it runs, log lines that would go to the terminal go to `tui.log` in the data
// directory instead, where they cannot scribble over the game. Returns the exit status: 0, or 1
// when there is no terminal to play in.
int RunTui(GameScene& game, const TuiSettings& settings, std::ostream& err);

}  // namespace Keyloom::App
