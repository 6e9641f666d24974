/*
 * Runs a terminal program inside tmux by way of shell commands, and turns captured panes into a
 * grid of coloured characters. Each tmux call is the prefix from Tmux, which picks this object's
 * own server, plus a command that Run executes, returning what it printed. Start has to come
 * first, since the other calls address the session it creates. Capture hands the pane's text to
 * Screen::Parse, and Text, AllText and Find then work on the cells as ASCII.
 */
#include "app/support/TmuxTerminal.h"

#include <array>
#include <cstdio>
#include <memory>
#include <regex>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace KeyloomTests {
namespace {

std::string Quote(const std::string& text)
{
    // Nothing is special to the shell within single quotes except the quote itself, which closes
    // the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Decodes one UTF-8 character at `i`, moving `i` past it.
char32_t NextCodepoint(const std::string& s, std::size_t& i)
{
    const auto lead = static_cast<unsigned char>(s[i++]);
    // The lead byte tells how many bytes follow, and each of those adds six bits: E2 94 80 starts
    // with 2, then gives 0x94, then 0x2500.
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 3 ? lead & 0x07 : extra == 2 ? lead & 0x0F : extra == 1 ? lead & 0x1F : lead;
    // The size check keeps a character cut off at the end from reading past the string.
    while (extra-- > 0 && i < s.size())
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return cp;
}

// The xterm palette, for captures of terminals with 256 or 8 colours.
void PaletteColor(int index, std::uint8_t* out)
{
    static const int basic[8][3] = {{0, 0, 0}, {205, 0, 0}, {0, 205, 0}, {205, 205, 0}, {0, 0, 238}, {205, 0, 205}, {0, 205, 205}, {229, 229, 229}};
    static const int levels[6] = {0, 95, 135, 175, 215, 255};
    int rgb[3] = {0, 0, 0};
    // Indexes 8 to 15 get the same colours as 0 to 7.
    if (index < 16) {
        for (int k = 0; k < 3; ++k)
            rgb[k] = basic[index % 8][k];
    } else if (index >= 232) {
        // The grey ramp runs from 8 at index 232 to 238 at index 255.
        rgb[0] = rgb[1] = rgb[2] = 8 + 10 * (index - 232);
    } else {
        // A 6x6x6 cube: index 208 gives i = 192, so levels 5, 2 and 0, which is 255, 135, 0.
        const int i = index - 16;
        rgb[0] = levels[i / 36];
        rgb[1] = levels[i / 6 % 6];
        rgb[2] = levels[i % 6];
    }
    for (int k = 0; k < 3; ++k)
        out[k] = static_cast<std::uint8_t>(rgb[k]);
}

}  // namespace

Screen Screen::Parse(const std::string& captured)
{
    Screen screen;
    // The pen lives outside the rows because colours carry on over a line break until a sequence
    // changes them.
    ScreenCell pen;
    std::vector<ScreenCell> row;
    const ScreenCell plain;
    for (std::size_t i = 0; i < captured.size();) {
        if (captured[i] == '\n') {
            screen._rows.push_back(std::move(row));
            row.clear();
            ++i;
            continue;
        }
        if (captured[i] == '\x1b' && i + 1 < captured.size() && captured[i + 1] == '[') {
            // Any of these letters ends a sequence, but only 'm' changes the pen; the others are
            // skipped whole. A sequence without an end stops the parse, keeping the row gathered
            // so far.
            const std::size_t end = captured.find_first_of("ABCDHJKmsu", i + 2);
            if (end == std::string::npos)
                break;
            if (captured[end] == 'm') {
                std::vector<int> p;
                std::string number;
                // The loop includes the final 'm' so that it closes the last number. An empty
                // number counts as 0, so a bare "m" resets the pen just as "0m" does.
                for (std::size_t k = i + 2; k <= end; ++k) {
                    if (captured[k] == ';' || captured[k] == ':' || k == end) {
                        p.push_back(number.empty() ? 0 : std::stoi(number));
                        number.clear();
                    } else {
                        number += captured[k];
                    }
                }
                for (std::size_t k = 0; k < p.size(); ++k) {
                    const int v = p[k];
                    if (v == 0) {
                        pen = plain;
                    } else if ((v == 38 || v == 48) && k + 1 < p.size()) {
                        // The numbers that follow belong to this colour, and k must move past
                        // them: in 38;5;31 the 31 would otherwise be taken as a red foreground.
                        std::uint8_t* target = v == 38 ? pen.fg : pen.bg;
                        if (p[k + 1] == 2 && k + 4 < p.size()) {
                            for (int c = 0; c < 3; ++c)
                                target[c] = static_cast<std::uint8_t>(p[k + 2 + static_cast<std::size_t>(c)]);
                            k += 4;
                        } else if (p[k + 1] == 5 && k + 2 < p.size()) {
                            PaletteColor(p[k + 2], target);
                            k += 2;
                        }
                    } else if (v >= 30 && v <= 37) {
                        PaletteColor(v - 30, pen.fg);
                    } else if (v >= 40 && v <= 47) {
                        PaletteColor(v - 40, pen.bg);
                    } else if (v == 39) {
                        std::copy(plain.fg, plain.fg + 3, pen.fg);
                    } else if (v == 49) {
                        std::copy(plain.bg, plain.bg + 3, pen.bg);
                    }
                }
            }
            i = end + 1;
            continue;
        }
        ScreenCell cell = pen;
        cell.ch = NextCodepoint(captured, i);
        row.push_back(cell);
    }
    // A capture that ends in a line break has stored its last row already, so no empty one is
    // added.
    if (!row.empty())
        screen._rows.push_back(std::move(row));
    return screen;
}

std::string Screen::Text(std::size_t row) const
{
    std::string text;
    if (row >= _rows.size())
        return text;
    // Each cell gives one byte, so an offset in the text is also a column, which Find relies on.
    for (const ScreenCell& cell : _rows[row])
        text += cell.ch < 0x80 ? static_cast<char>(cell.ch) : '#';
    return text;
}

std::string Screen::AllText() const
{
    std::string text;
    for (std::size_t r = 0; r < _rows.size(); ++r)
        text += Text(r) + '\n';
    return text;
}

std::optional<std::pair<std::size_t, std::size_t>> Screen::Find(const std::string& text) const
{
    // Rows are searched one by one, so text that wraps onto the next row is not found.
    for (std::size_t r = 0; r < _rows.size(); ++r)
        if (const auto at = Text(r).find(text); at != std::string::npos)
            return std::make_pair(r, at);
    return std::nullopt;
}

std::string TmuxTerminal::Run(const std::string& command)
{
    // pclose as the deleter also waits for the command to end, even when an exception leaves this
    // function.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe)
        throw std::runtime_error("cannot run " + command);
    std::string out;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
        out.append(buffer.data(), n);
    return out;
}

// Without tmux the shell prints only to standard error, so the output is empty and the test for
// the prefix fails.
bool TmuxTerminal::Available() { return Run("tmux -V 2>/dev/null").rfind("tmux", 0) == 0; }

TmuxTerminal::TmuxTerminal()
{
    static int counter = 0;
    // The process id separates test programs running side by side, the counter separates terminals
    // within one.
    _socket = "keyloom-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

TmuxTerminal::~TmuxTerminal() { Run(Tmux() + " kill-server 2>/dev/null"); }

// An empty configuration keeps the user's tmux settings out, and the socket name keeps this server
// apart from the user's sessions.
std::string TmuxTerminal::Tmux() const { return "tmux -f /dev/null -L " + _socket; }

void TmuxTerminal::Start(const std::string& command, int columns, int rows)
{
    // Quoting passes the whole command line to tmux as one argument; -d lets the session start
    // without a terminal attached.
    Run(Tmux() + " new-session -d -s game -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " " + Quote(command));
    // The pane stays when the program ends, so that what it left on the screen can be read.
    Run(Tmux() + " set-option -t game remain-on-exit on");
}

// The keys are not quoted, so "Tab Enter" arrives as two keys.
void TmuxTerminal::Send(const std::string& keys) const { Run(Tmux() + " send-keys -t game " + keys); }

// With -l the text is typed as it stands: "Enter" is five letters here, not the key.
void TmuxTerminal::SendLiteral(const std::string& text) const { Run(Tmux() + " send-keys -t game -l " + Quote(text)); }

void TmuxTerminal::Click(std::size_t column, std::size_t row) const
{
    // X10 mouse reports: button and position as bytes offset by 32 (and positions counted from 1).
    const auto at = [](std::size_t v) { return std::string(1, static_cast<char>(33 + v)); };
    // The space is the left button pressed (0 + 32), '#' a release (3 + 32). Cell column 0, row 9
    // is sent as "!*".
    SendLiteral("\x1b[M " + at(column) + at(row));
    SendLiteral("\x1b[M#" + at(column) + at(row));
}

void TmuxTerminal::Resize(int columns, int rows) const
{
    Run(Tmux() + " resize-window -t game -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

// Without -e tmux would leave out the colour sequences, and every cell would parse with the
// default colours.
std::string TmuxTerminal::CaptureRaw() const { return Run(Tmux() + " capture-pane -e -p -t game"); }

Screen TmuxTerminal::Capture() const { return Screen::Parse(CaptureRaw()); }

std::string TmuxTerminal::Format(const std::string& format) const
{
    // Unquoted, a format such as #{alternate_on} would be a comment to the shell.
    std::string value = Run(Tmux() + " display-message -p -t game " + Quote(format));
    while (!value.empty() && value.back() == '\n')
        value.pop_back();
    return value;
}

std::string TmuxTerminal::Command(const std::string& arguments) const { return Run(Tmux() + " " + arguments); }

// WaitFor counts on 50 ms here: it makes 20 rounds for each second of its limit.
void TmuxTerminal::Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

}  // namespace KeyloomTests
