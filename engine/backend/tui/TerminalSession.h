#pragma once
// The player's text terminal for as long as the game has it: ncurses puts it in the modes a
// full-screen program needs (the alternate screen, keys one at a time with no echo, the mouse,
// a hidden cursor) and decodes what comes in; Close gives the terminal back exactly as it was.
// Ctrl+C, SIGINT, SIGTERM and SIGHUP ask the game to quit, so that it leaves through the same
// door and keeps its data; Ctrl+Z and SIGTSTP stop it with the terminal given back until it is
// continued; a crash restores the terminal before the process ends. Only one
// session can be open at a time (signal handlers are process-wide).

#include <chrono>
#include <optional>
#include <string_view>

namespace Engine {

struct TerminalEvent {
    enum class Kind { Letter, Return, Space, Backspace, Escape, Tab, BackTab, Up, Down, Left, Right, MouseDown, MouseUp, Resize, Quit, Other };
    Kind kind = Kind::Other;
    char letter = 0;  // 'a'..'z' for letters, and '0'..'9', '-', '#' (also Kind::Letter)
    int column = 0;   // mouse events: the cell
    int row = 0;
};

class TerminalSession {
public:
    TerminalSession() = default;
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Takes over the terminal on standard input and output; throws std::runtime_error (having
    // changed nothing) when they are not a terminal or another session is open.
    void Open();
    // Restores the terminal; harmless when not open.
    void Close();
    bool IsOpen() const { return _open; }

    // The next decoded input, without waiting; nothing when none is pending.
    std::optional<TerminalEvent> Read();
    // Waits up to `seconds` for input; a signal (a resize, a quit) ends the wait at once. True
    // when the wait ended early.
    bool WaitForInput(double seconds) const;
    // True once a quit signal arrived.
    static bool QuitRequested();
    // Stops the process, the terminal given back meanwhile, when Ctrl+Z or SIGTSTP asked for it;
    // true when it did (the screen must then be drawn afresh).
    bool SuspendIfAsked();

    int Columns() const;
    int Rows() const;
    // The number of colours the terminal's description gives.
    int Colors() const;
    bool Utf8() const { return _utf8; }

    // Sends bytes to the terminal as they are.
    void Write(std::string_view bytes) const;
    void Bell() const { Write("\a"); }

private:
    bool _open = false;
    bool _utf8 = false;
};

}  // namespace Engine
