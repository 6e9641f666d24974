#pragma once
// A terminal for tests of `keyloom --tui`: a detached tmux session of a given size on a server
// of its own, with keys sent in and the screen read back with its colours.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace KeyloomTests {

struct ScreenCell {
    char32_t ch = U' ';
    std::uint8_t fg[3] = {255, 255, 255};
    std::uint8_t bg[3] = {0, 0, 0};
};

// One capture of a pane: text rows and the colours of every cell.
class Screen {
public:
    // Parses `capture-pane -e -p` output (SGR colours in 24-bit, 256 or basic form).
    static Screen Parse(const std::string& captured);

    const std::vector<std::vector<ScreenCell>>& Rows() const { return _rows; }
    std::string Text(std::size_t row) const;  // ASCII of the row; other characters as '#'
    std::string AllText() const;
    // The first row and column where `text` starts, if anywhere.
    std::optional<std::pair<std::size_t, std::size_t>> Find(const std::string& text) const;
    bool Contains(const std::string& text) const { return Find(text).has_value(); }

private:
    std::vector<std::vector<ScreenCell>> _rows;
};

class TmuxTerminal {
public:
    // True when tmux can be run here.
    static bool Available();

    TmuxTerminal();
    ~TmuxTerminal();
    TmuxTerminal(const TmuxTerminal&) = delete;
    TmuxTerminal& operator=(const TmuxTerminal&) = delete;

    // Starts `command` (run by /bin/sh) in a new session of the size given.
    void Start(const std::string& command, int columns, int rows);
    // tmux's send-keys arguments, as given (key names such as Tab, Enter, C-c).
    void Send(const std::string& keys) const;
    // Bytes sent to the program as typed.
    void SendLiteral(const std::string& text) const;
    // A left click on a cell, as a terminal reports it in the mouse mode the program asks for.
    void Click(std::size_t column, std::size_t row) const;
    void Resize(int columns, int rows) const;
    Screen Capture() const;
    // The capture as tmux gives it, escape sequences and all.
    std::string CaptureRaw() const;
    // The value of a pane format such as #{alternate_on}.
    std::string Format(const std::string& format) const;
    // A tmux command on this terminal's server ("set-option -g set-clipboard on", "show-buffer"),
    // and what it printed.
    std::string Command(const std::string& arguments) const;
    // Captures until `pass` holds or `seconds` go by (a watchdog, not a timing); the last capture.
    template <typename Predicate>
    Screen WaitFor(Predicate pass, int seconds = 10) const
    {
        Screen screen;
        for (int i = 0; i < seconds * 20; ++i) {
            screen = Capture();
            if (pass(screen))
                break;
            Pause();
        }
        return screen;
    }

    // Runs a shell command and returns what it printed.
    static std::string Run(const std::string& command);

private:
    static void Pause();
    std::string Tmux() const;

    std::string _socket;
};

}  // namespace KeyloomTests
