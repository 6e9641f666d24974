#pragma once
// The clipboard of the player's terminal, for a game that runs in one (`keyloom --tui`, over SSH
// too, where no desktop clipboard is near): a text is sent with the terminal's clipboard sequence
// (OSC 52, "ESC ] 52 ; c ; <base64> BEL"), which xterm, kitty, foot, iTerm2, Windows Terminal and
// tmux (with `set-clipboard on`) understand. The sequence goes to the terminal as it is, not
// wrapped for tmux's passthrough: tmux takes it itself, into its paste buffer and on to the
// terminal it runs in. A terminal never answers, so the text is only known to be sent
// (Confirms is false).
//
// Where the terminal cannot be asked (the player turned it off, there is nothing to write to) or
// the text is longer than terminals take, SetText refuses, and the game shows the text instead.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Platform/Clipboard.h"

namespace Engine {

class TerminalClipboard : public Clipboard {
public:
    // Writes bytes to the terminal; false when there is none to write to now.
    using Writer = std::function<bool(std::string_view bytes)>;

    // Longer texts are refused: some terminals drop a longer sequence without a word.
    static constexpr std::size_t MaximumText = 32 * 1024;

    // An empty writer: the terminal is not to be asked.
    explicit TerminalClipboard(Writer writer) : _writer(std::move(writer)) {}

    bool SetText(std::string_view text) override;
    // The last text sent: a terminal's clipboard cannot be read back.
    std::string GetText() const override { return _sent; }
    bool Confirms() const override { return false; }

    // The sequence that puts `text` on the terminal's clipboard.
    static std::string Sequence(std::string_view text);

private:
    Writer _writer;
    std::string _sent;
};

}  // namespace Engine
