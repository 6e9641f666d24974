#include "engine/backend/tui/TerminalSession.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <term.h>
#include <termios.h>
#include <unistd.h>

namespace Engine {
namespace {

constexpr int QuitSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int CrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int Ctrl(char c) { return c & 0x1f; }

// A signal handler can reach only static storage, and only async-signal-safe calls: the crash
// handler restores the terminal from a termios copy and a byte string made ready at Open.
struct SignalState {
    volatile std::sig_atomic_t quit = 0;
    volatile std::sig_atomic_t suspend = 0;
    struct sigaction previousSuspend{};
    bool open = false;
    termios saved{};
    char restore[512]{};
    std::size_t restoreLength = 0;
    struct sigaction previousQuit[std::size(QuitSignals)]{};
    struct sigaction previousCrash[std::size(CrashSignals)]{};
    SCREEN* screen = nullptr;
    WINDOW* input = nullptr;
};

SignalState& State()
{
    static SignalState state;
    return state;
}

void WriteAll(int fd, const char* data, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        data += written;
        length -= static_cast<std::size_t>(written);
    }
}

void OnQuitSignal(int) { State().quit = 1; }
void OnSuspendSignal(int) { State().suspend = 1; }

void OnCrashSignal(int signal)
{
    SignalState& state = State();
    if (state.open) {
        WriteAll(STDOUT_FILENO, state.restore, state.restoreLength);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &state.saved);
        state.open = false;
    }
    // The handler that was there before (the default, or a sanitizer's report) finishes the job.
    for (std::size_t i = 0; i < std::size(CrashSignals); ++i)
        if (CrashSignals[i] == signal)
            ::sigaction(signal, &state.previousCrash[i], nullptr);
    ::raise(signal);
}

void AppendCapability(std::string& out, const char* name)
{
    // tigetstr answers (char*)-1 for a name that is not a string capability.
    const char* value = tigetstr(const_cast<char*>(name));
    if (value && reinterpret_cast<std::intptr_t>(value) != -1)
        out += value;
}

}  // namespace

TerminalSession::~TerminalSession() { Close(); }

void TerminalSession::Open()
{
    if (_open)
        return;
    SignalState& state = State();
    if (state.open)
        throw std::runtime_error("the text terminal is already in use by this program");
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO))
        throw std::runtime_error("--tui needs a terminal on standard input and output");
    if (::tcgetattr(STDIN_FILENO, &state.saved) != 0)
        throw std::runtime_error(std::string("cannot read the terminal's settings: ") + std::strerror(errno));

    std::setlocale(LC_CTYPE, "");
    _utf8 = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
    state.screen = newterm(nullptr, stdout, stdin);
    if (!state.screen)
        throw std::runtime_error(std::string("this terminal is not known (TERM=") + (std::getenv("TERM") ? std::getenv("TERM") : "") + ")");
    // The screen is drawn by moving the cursor; a terminal that cannot (a dumb one, an unknown
    // description) would show a scroll of fragments.
    const char* cup = tigetstr(const_cast<char*>("cup"));
    if (!cup || reinterpret_cast<std::intptr_t>(cup) == -1) {
        endwin();
        delscreen(state.screen);
        state.screen = nullptr;
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &state.saved);
        const char* term = std::getenv("TERM");
        throw std::runtime_error(std::string("this terminal (TERM=") + (term ? term : "") +
                                 ") cannot place the cursor; --tui needs one that can (xterm, screen, tmux, linux...)");
    }
    raw();
    noecho();
    nonl();
    set_escdelay(25);
    // Input comes through a pad: reading from a pad never repaints the screen, which is drawn
    // by the game's own writer.
    state.input = newpad(1, 1);
    keypad(state.input, TRUE);
    nodelay(state.input, TRUE);
    curs_set(0);
    mouseinterval(0);
    mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED, nullptr);
    refresh();

    std::string restore = "\x1b[0m\x1b[?1000l\x1b[?1002l\x1b[?1006l";
    AppendCapability(restore, "cnorm");
    AppendCapability(restore, "rmkx");
    AppendCapability(restore, "rmcup");
    state.restoreLength = std::min(restore.size(), sizeof(state.restore));
    std::memcpy(state.restore, restore.data(), state.restoreLength);

    state.quit = 0;
    state.suspend = 0;
    // A stop (Ctrl+Z, SIGTSTP) is carried out between frames, where the terminal can be given
    // back properly first.
    struct sigaction suspend{};
    suspend.sa_handler = OnSuspendSignal;
    sigemptyset(&suspend.sa_mask);
    ::sigaction(SIGTSTP, &suspend, &state.previousSuspend);
    struct sigaction quit{};
    quit.sa_handler = OnQuitSignal;
    sigemptyset(&quit.sa_mask);
    for (std::size_t i = 0; i < std::size(QuitSignals); ++i)
        ::sigaction(QuitSignals[i], &quit, &state.previousQuit[i]);
    struct sigaction crash{};
    crash.sa_handler = OnCrashSignal;
    sigemptyset(&crash.sa_mask);
    crash.sa_flags = SA_RESETHAND;
    for (std::size_t i = 0; i < std::size(CrashSignals); ++i)
        ::sigaction(CrashSignals[i], &crash, &state.previousCrash[i]);
    state.open = true;
    _open = true;
}

void TerminalSession::Close()
{
    if (!_open)
        return;
    SignalState& state = State();
    for (std::size_t i = 0; i < std::size(CrashSignals); ++i)
        ::sigaction(CrashSignals[i], &state.previousCrash[i], nullptr);
    mousemask(0, nullptr);
    if (state.input)
        delwin(state.input);
    state.input = nullptr;
    endwin();
    // endwin puts back the modes ncurses saved when it started; the settings read before that
    // are the ones the player had.
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &state.saved);
    delscreen(state.screen);
    state.screen = nullptr;
    for (std::size_t i = 0; i < std::size(QuitSignals); ++i)
        ::sigaction(QuitSignals[i], &state.previousQuit[i], nullptr);
    ::sigaction(SIGTSTP, &state.previousSuspend, nullptr);
    state.open = false;
    _open = false;
}

bool TerminalSession::QuitRequested() { return State().quit != 0; }

bool TerminalSession::SuspendIfAsked()
{
    SignalState& state = State();
    if (!_open || !state.suspend)
        return false;
    state.suspend = 0;
    // As a shell escape does: leave curses mode, stop, and come back into it when continued.
    endwin();
    ::raise(SIGSTOP);
    refresh();
    return true;
}

std::optional<TerminalEvent> TerminalSession::Read()
{
    if (!_open)
        return std::nullopt;
    using Kind = TerminalEvent::Kind;
    const int key = wgetch(State().input);
    if (key == ERR)
        return std::nullopt;
    if (key == Ctrl('c') || key == Ctrl('q') || key == KEY_F(10))
        return TerminalEvent{Kind::Quit};
    if (key == Ctrl('z')) {
        State().suspend = 1;
        return TerminalEvent{Kind::Other};
    }
    if ((key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z'))
        return TerminalEvent{Kind::Letter, static_cast<char>(key | 0x20)};
    // The characters of a typed command's argument ("daily 2026-02-10", "daily #40").
    if ((key >= '0' && key <= '9') || key == '-' || key == '#')
        return TerminalEvent{Kind::Letter, static_cast<char>(key)};
    switch (key) {
    case '\r':
    case '\n':
    case KEY_ENTER: return TerminalEvent{Kind::Return};
    case ' ': return TerminalEvent{Kind::Space};
    case KEY_BACKSPACE:
    case 127:
    case Ctrl('h'): return TerminalEvent{Kind::Backspace};
    case 27: return TerminalEvent{Kind::Escape};
    case '\t': return TerminalEvent{Kind::Tab};
    case KEY_BTAB: return TerminalEvent{Kind::BackTab};
    case KEY_UP: return TerminalEvent{Kind::Up};
    case KEY_DOWN: return TerminalEvent{Kind::Down};
    case KEY_LEFT: return TerminalEvent{Kind::Left};
    case KEY_RIGHT: return TerminalEvent{Kind::Right};
    case KEY_RESIZE: return TerminalEvent{Kind::Resize};
    case KEY_MOUSE: {
        MEVENT mouse{};
        if (getmouse(&mouse) != OK)
            return TerminalEvent{Kind::Other};
        if (mouse.bstate & BUTTON1_PRESSED)
            return TerminalEvent{Kind::MouseDown, 0, mouse.x, mouse.y};
        if (mouse.bstate & BUTTON1_RELEASED)
            return TerminalEvent{Kind::MouseUp, 0, mouse.x, mouse.y};
        return TerminalEvent{Kind::Other};
    }
    default: return TerminalEvent{Kind::Other};
    }
}

bool TerminalSession::WaitForInput(double seconds) const
{
    if (!_open || State().quit)
        return true;
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    const int ms = seconds <= 0 ? 0 : static_cast<int>(std::lround(seconds * 1000));
    // An interrupted wait (a resize, a quit signal) ends early, as input does.
    return ::poll(&fd, 1, ms) != 0;
}

int TerminalSession::Columns() const { return _open ? COLS : 0; }
int TerminalSession::Rows() const { return _open ? LINES : 0; }
int TerminalSession::Colors() const { return _open ? tigetnum(const_cast<char*>("colors")) : 0; }

void TerminalSession::Write(std::string_view bytes) const
{
    if (_open)
        WriteAll(STDOUT_FILENO, bytes.data(), bytes.size());
}

}  // namespace Engine
