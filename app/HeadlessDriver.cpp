/*
 * Plays the game from text commands, one to a line, and answers errors and state requests with one
 * line of JSON each. Run reads a line of limited length and Execute splits it into a command and
 * its argument, finds the handler in a table and reports what the handler throws. Handlers reach
 * the game through its input router or through events injected into the backend, and the
 * application is stepped only by Frames. Commands such as start or timescale run no frame
 * themselves, so a script has to ask for frames to see their effect play out. Log lines and
 * announcements gather between commands until the next state command hands them over.
 */
#include "app/HeadlessDriver.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>
#include <utility>

#include "app/scene/GameScene.h"
#include "app/scene/StateProbe.h"
#include "engine/App/Application.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Services.h"
#include "engine/UI/Control.h"
#include "engine/UI/ControlRects.h"
#include "engine/UI/FocusRing.h"
#include "app/CommandLine.h"
#include "engine/UI/Label.h"
#include "engine/UI/PanelGroup.h"
#include "engine/UI/RichText.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/UI/InputRouter.h"
#include "game/Shell/UIManager.h"
#include "game/Session/GameSession.h"
#include "game/Common/UI/UIPanel.h"
#include "game/Keyboard/Keyboard.h"
#include "game/Keyboard/KeyboardKeyUI.h"
#include "game/Modal/ModalWindowManager.h"
#include "game/Puzzle/PuzzleStatusNames.h"
#include "game/Settings/AccessibilitySettings.h"
#include "game/Settings/HardModeSetting.h"
#include "game/Terminal/InputKey.h"
#include "game/Terminal/Programs/WordPuzzleProgram/WordPuzzleProgram.h"
#include "game/Terminal/Terminal.h"
#include "game/Terminal/TerminalInput.h"
#include "game/Terminal/TerminalOutput.h"
#include "game/Terminal/TerminalPopup.h"
#include "engine/Core/Services.h"

namespace Keyloom::App {
namespace {

// The keys of a player's keyboard by the names `physical` takes: the game's own keys, and those
// that move and press the focus or close a dialog.
std::optional<Engine::KeyCode> PhysicalKey(std::string_view name)
{
    // The cast carries the number across unchanged, so it relies on both enumerations giving the
    // same key the same number.
    if (const auto key = Terminal::InputKeyFromName(name))
        return static_cast<Engine::KeyCode>(static_cast<int>(*key));
    static constexpr std::pair<std::string_view, Engine::KeyCode> others[] = {
        {"Escape", Engine::KeyCode::Escape}, {"Tab", Engine::KeyCode::Tab},
        {"Shift+Tab", Engine::KeyCode::BackTab}, {"Up", Engine::KeyCode::Up}, {"Down", Engine::KeyCode::Down},
        {"Left", Engine::KeyCode::Left}, {"Right", Engine::KeyCode::Right},
    };
    for (const auto& [known, key] : others)
        if (known == name)
            return key;
    return std::nullopt;
}

// One day of game time. Multiplied by 60 it is also the most frames one command may run: 86400 *
// 60 = 5184000.
constexpr double MaxWaitSeconds = 24 * 3600;

void Error(std::ostream& out, std::string message)
{
    // Messages quote the input; a long one is cut to a short prefix, with the full length.
    constexpr std::size_t longest = HeadlessDriver::MaxQuotedBytes + 120;
    // The right side is worked out before the assignment, so the size quoted is that of the full
    // message. The cut may fall inside a multi-byte character, which the replacing dump below
    // tolerates.
    if (message.size() > longest)
        message = message.substr(0, longest) + "... (" + std::to_string(message.size()) + " bytes)";
    // The message quotes the command line, which may hold any bytes; the strict dump would throw
    // on one that is not UTF-8 and take the driver down.
    out << nlohmann::json{{"error", message}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

// End means that nothing was left to read; text cut off by the end of input still counts as a
// line.
enum class LineRead { Line, TooLong, End };

// One line of at most `limit` bytes into `line`; a longer one is read to its newline and only its
// first `limit` bytes are kept.
LineRead ReadLine(std::istream& in, std::string& line, std::size_t limit)
{
    // Reads byte by byte from the stream's buffer rather than with getline, so that an endless
    // line cannot grow the string past the limit.
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    bool any = false;
    bool tooLong = false;
    for (;;) {
        const int c = buffer ? buffer->sbumpc() : EOF;
        if (c == EOF) {
            // Reading the buffer directly does not set the stream's own state, so the end is
            // recorded by hand.
            in.setstate(std::ios::eofbit);
            // A final "state" without a newline is returned as a Line here, and the call after it
            // returns End.
            return !any ? LineRead::End : tooLong ? LineRead::TooLong : LineRead::Line;
        }
        any = true;
        if (c == '\n')
            return tooLong ? LineRead::TooLong : LineRead::Line;
        // A line of exactly limit bytes is still a Line. The next byte marks it too long, and the
        // rest is read and dropped so that the following command starts at its own beginning.
        if (line.size() < limit)
            line.push_back(static_cast<char>(c));
        else
            tooLong = true;
    }
}

// Accepts the text only when the whole of it is one finite number: "1.5" passes, "1.5x" and "" do
// not.
bool ParseNumber(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    std::istringstream stream(text);
    // The classic locale keeps the decimal point a point whatever locale the program runs in.
    stream.imbue(std::locale::classic());
    stream >> value;
    // The stream is tested before the peek because peeking at a stream already at its end marks it
    // as failed.
    return stream && stream.peek() == EOF && std::isfinite(value);
}

}  // namespace

HeadlessDriver::HeadlessDriver(Engine::Application& application, Engine::HeadlessBackend& backend, GameScene& game,
                               ScreenshotWriter screenshot)
    : _application(application), _backend(backend), _game(game), _screenshot(std::move(screenshot))
{
    // Both listeners capture this and append to the driver's own lists, so they must not outlive
    // it; the destructor removes them.
    Engine::Services::SetLogListener([this](Engine::LogSeverity, const std::string& line) { _log.push_back(line); });
    Engine::Services::SetAnnouncementListener([this](std::string_view text) { _announcements.emplace_back(text); });
    // A typed "quit" ends the driver as its own quit command does.
    _quitCommand = _game.Terminal().Commands().Register("quit", [this] { _application.Quit(); });
}

HeadlessDriver::~HeadlessDriver()
{
    // Empty functions take the place of the two listeners, so that later log lines or
    // announcements do not call into a destroyed driver.
    Engine::Services::SetLogListener({});
    Engine::Services::SetAnnouncementListener({});
}

int HeadlessDriver::Run(std::istream& in, std::ostream& out)
{
    std::string line;
    // An overlong line is reported and skipped, never run from its first part, and the loop
    // carries on with the next line.
    for (LineRead read; (read = ReadLine(in, line, MaxLineBytes)) != LineRead::End;) {
        bool goOn = true;
        if (read == LineRead::TooLong)
            Error(out, "command line longer than " + std::to_string(MaxLineBytes) + " bytes refused: '" +
                           line.substr(0, MaxQuotedBytes) + "...'");
        else
            goOn = Execute(line, out) && !_application.HasQuit();
        // Each command's answer is flushed before the next read, so that a program at the other
        // end of a pipe can wait for it.
        out.flush();
        if (!goOn)
            break;
    }
    // Commands that failed are reported only in the output; the result is 0 for them as well.
    return 0;
}

void HeadlessDriver::Frames(std::uint64_t count)
{
    // Stops early once the application declines to step, so fewer frames than asked may run.
    for (std::uint64_t i = 0; i < count; ++i)
        if (!_application.Step())
            return;
}

bool HeadlessDriver::PressKey(const std::string& name, std::ostream& out)
{
    // Presses a key of the on-screen keyboard but runs no frame. It reports its own failure, and
    // the callers step the game only when it returns true.
    const auto code = Terminal::InputKeyFromName(name);
    Keyboard::KeyboardKeyUI* key = code ? _game.Keyboard().FindKey(*code) : nullptr;
    if (!key) {
        Error(out, "no key named '" + name + "' (A..Z, Return, Backspace)");
        return false;
    }
    // The same path as a finger: the scene's touch dispatch, which refuses a hidden keyboard.
    if (!Engine::InputRouter::Of(_game.Scene()).Tap(key->Object())) {
        Error(out, "key '" + name + "' cannot be touched now");
        return false;
    }
    return true;
}

void HeadlessDriver::Hold(const std::string& argument, std::ostream& out)
{
    std::istringstream parts(argument);
    std::string name, seconds, extra;
    parts >> name >> seconds >> extra;
    double value = 0;
    // The third word is read only to be refused, so "A 1 2" is an error instead of a hold of one
    // second.
    if (name.empty() || !ParseNumber(seconds, value) || value < 0 || value > 60 || !extra.empty()) {
        Error(out, "hold needs a key (A..Z, Return, Backspace) and seconds from 0 to 60, got '" + argument + "'");
        return;
    }
    const auto code = Terminal::InputKeyFromName(name);
    Keyboard::KeyboardKeyUI* key = code ? _game.Keyboard().FindKey(*code) : nullptr;
    if (!key) {
        Error(out, "no key named '" + name + "' (A..Z, Return, Backspace)");
        return;
    }
    auto& router = Engine::InputRouter::Of(_game.Scene());
    // Layout is brought up to date first, since both the reach test and the position Touch aims at
    // depend on where the key is now.
    _game.Scene().UpdateLayout();
    if (!router.IsReachable(*key)) {
        Error(out, "key '" + name + "' cannot be touched now");
        return;
    }
    Touch(key->Object(), value);
}

void HeadlessDriver::Touch(const Engine::SceneObject& object, double seconds)
{
    // A finger on the object's middle, through the backend as a real touch comes, for that much
    // game time, then lifted.
    const Engine::Rect& r = object.WorldRect();
    // The lift is a copy of the press, so it comes at the same point even if the object moves
    // while it is held.
    Engine::InputEvent down{Engine::InputEvent::Kind::TouchDown, {r.x + r.width / 2, r.y + r.height / 2}, 1};
    Engine::InputEvent up = down;
    up.kind = Engine::InputEvent::Kind::TouchUp;
    _backend.Inject(down);
    const double scale = _game.Scene().GetClock().TimeScale();
    // Game time that passes in one frame. At time scale 0 it would be zero and the division below
    // would fail, so the unscaled step is used instead.
    const double perFrame = _backend.Step() * (scale > 0 ? scale : 1);
    // With a step of 1/60 and time scale 1, half a second gives 30 frames and one more that takes
    // in the press, 31 in all; zero seconds gives just that one. The 1e-9 keeps a rounding error
    // from adding a frame.
    Frames(1 + static_cast<std::uint64_t>(std::ceil(seconds / perFrame - 1e-9)));
    _backend.Inject(up);
    // One more frame, so that the lift is handled before the next command is read.
    Frames(1);
}

bool HeadlessDriver::Execute(const std::string& line, std::ostream& out)
{
    std::istringstream words(line);
    std::string command;
    words >> command;
    std::string argument;
    // The argument is the rest of the line with its inner spaces, so a file name or an object name
    // may contain them.
    std::getline(words >> std::ws, argument);
    // Removes trailing spaces and the carriage return of lines that end in CR LF, either of which
    // would spoil a comparison of names.
    while (!argument.empty() && (argument.back() == '\r' || argument.back() == ' '))
        argument.pop_back();

    // A blank line does nothing and gets no answer.
    if (command.empty())
        return true;
    // Handled apart from the table because handlers return nothing and so could not tell Run to
    // stop.
    if (command == "quit")
        return false;
    using Command = void (HeadlessDriver::*)(const std::string& command, const std::string& argument, std::ostream& out);
    // Handlers are given the command's name as well as its argument, because Wait serves both
    // "frames" and "wait" and tells them apart by it.
    static const std::pair<const char*, Command> commands[] = {
        {"frames", &HeadlessDriver::Wait},     {"wait", &HeadlessDriver::Wait},     {"timescale", &HeadlessDriver::SetTimeScale},
        {"start", &HeadlessDriver::Start},     {"abort", &HeadlessDriver::Abort},   {"key", &HeadlessDriver::Key},
        {"type", &HeadlessDriver::Type},       {"physical", &HeadlessDriver::Physical}, {"hold", &HeadlessDriver::HoldKey},
        {"touch", &HeadlessDriver::TouchNamed}, {"tap", &HeadlessDriver::TapNamed}, {"window", &HeadlessDriver::Resize},
        {"state", &HeadlessDriver::State},     {"screenshot", &HeadlessDriver::Screenshot},
    };
    try {
        for (const auto& [name, handler] : commands)
            if (command == name) {
                (this->*handler)(command, argument, out);
                return true;
            }
        Error(out, "unknown command '" + command + "'");
    } catch (const std::exception& e) {
        // A command the game refuses (a factory error, a broken file) is reported; the game goes on.
        Error(out, command + " failed: " + e.what());
    }
    return true;
}

void HeadlessDriver::Start(const std::string&, const std::string&, std::ostream&)
{
    // A scripted game skips the menu's typing and fades. The screen switch comes after the
    // start: a game replaced by this one was abandoned, which brings the menu up.
    _game.Session().StartNew();
    _game.UI().ShowGameAtOnce();
}

void HeadlessDriver::Abort(const std::string&, const std::string&, std::ostream&)
{
    _game.Session().Abort();
}

void HeadlessDriver::Key(const std::string&, const std::string& argument, std::ostream& out)
{
    // The frame lets the game act on the press. After a refused key no frame runs, so a failed
    // command does not advance the game.
    if (PressKey(argument, out))
        Frames(1);
}

void HeadlessDriver::HoldKey(const std::string&, const std::string& argument, std::ostream& out)
{
    Hold(argument, out);
}

void HeadlessDriver::State(const std::string&, const std::string&, std::ostream& out)
{
    WriteState(out);
}

void HeadlessDriver::Wait(const std::string& command, const std::string& argument, std::ostream& out)
{
    Engine::Scene& scene = _game.Scene();
    double value = 0;
    // "wait" counts seconds, up to 86400, and "frames" counts frames, up to 5184000. Only "frames"
    // insists on a whole number.
    const double limit = command == "wait" ? MaxWaitSeconds : MaxWaitSeconds * 60;
    if (!ParseNumber(argument, value) || value < 0 || value > limit || (command == "frames" && value != std::floor(value))) {
        Error(out, command + " needs a " + (command == "frames" ? "whole number" : "number") + " from 0 to " +
                       std::to_string(static_cast<long long>(limit)) + ", got '" + argument + "'");
        return;
    }
    // A wait is game time: at time scale 0 nothing on game time moves, so it runs the
    // frames that real time would take.
    const double scale = scene.GetClock().TimeScale();
    const double perFrame = _backend.Step() * (scale > 0 ? scale : 1);
    // With a step of 1/60 and time scale 2, a frame covers 1/30 of a second and "wait 1" runs 30
    // frames. At scale 0.01, "wait 3600" would need 21600000 and is refused below. A part of a
    // frame is rounded up, so a wait is not cut short.
    const double count = command == "frames" ? value : std::ceil(value / perFrame - 1e-9);
    // At a tiny time scale a long wait would take billions of frames: the driver would
    // seem to hang, so it refuses what the frames command would refuse.
    if (count > MaxWaitSeconds * 60) {
        Error(out, "wait " + argument + " at this time scale needs more than " +
                       std::to_string(static_cast<long long>(MaxWaitSeconds * 60)) + " frames");
        return;
    }
    Frames(static_cast<std::uint64_t>(count));
}

void HeadlessDriver::SetTimeScale(const std::string&, const std::string& argument, std::ostream& out)
{
    Engine::Scene& scene = _game.Scene();
    double value = 0;
    // Zero is allowed and stops game time; Wait and Touch each have a case for it.
    if (!ParseNumber(argument, value) || value < 0 || value > 100) {
        Error(out, "timescale needs a number from 0 to 100, got '" + argument + "'");
        return;
    }
    scene.GetClock().SetTimeScale(static_cast<float>(value));
}

void HeadlessDriver::Type(const std::string&, const std::string& argument, std::ostream& out)
{
    if (argument.empty()) {
        Error(out, "type needs a word");
        return;
    }
    if (argument.size() > MaxTypeLetters) {
        Error(out, "type takes at most " + std::to_string(MaxTypeLetters) + " letters, got " +
                       std::to_string(argument.size()));
        return;
    }
    // The whole word is checked before the first key is pressed, so "AB1" types nothing rather
    // than "AB". The cast to unsigned char is needed because isalpha is undefined for negative
    // values.
    for (char c : argument) {
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            Error(out, std::string("type takes letters only, got '") + c + "'");
            return;
        }
    }
    for (char c : argument) {
        // Keys are looked up by capital letters, so "word" is pressed as W, O, R, D. If a key is
        // refused, PressKey has already reported it and the loop stops, leaving the earlier
        // letters typed.
        if (!PressKey(std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c)))), out))
            break;
        // One frame for each letter, so that every press is handled on its own before the next.
        Frames(1);
    }
}

void HeadlessDriver::Physical(const std::string&, const std::string& argument, std::ostream& out)
{
    // Goes in as a key event through the backend rather than a tap on the on-screen keyboard, so
    // the check for a reachable key in PressKey plays no part here.
    const auto code = PhysicalKey(argument);
    if (!code) {
        Error(out, "no key named '" + argument +
                       "' (A..Z, 0..9, -, Return, Backspace, Escape, Space, Tab, Shift+Tab, Up, Down, Left, Right)");
        return;
    }
    Engine::InputEvent down{Engine::InputEvent::Kind::KeyDown};
    down.key = *code;
    Engine::InputEvent up = down;
    up.kind = Engine::InputEvent::Kind::KeyUp;
    // Press and release are both queued before the single frame, in that order.
    _backend.Inject(down);
    _backend.Inject(up);
    Frames(1);
}

void HeadlessDriver::TouchNamed(const std::string&, const std::string& argument, std::ostream& out)
{
    Engine::Scene& scene = _game.Scene();
    Engine::SceneObject* object = argument.empty() ? nullptr : scene.FindObject(argument);
    // Requires only that the object is active. Unlike tap, it does not ask the router whether the
    // object can be reached.
    if (!object || !object->IsActiveInHierarchy()) {
        Error(out, "no object named '" + argument + "' on the screen");
        return;
    }
    // Touch aims at the middle of the object's rectangle, which may be stale until layout has run.
    scene.UpdateLayout();
    // Zero seconds still gives one frame with the finger down and one after the lift.
    Touch(*object, 0);
}

void HeadlessDriver::TapNamed(const std::string&, const std::string& argument, std::ostream& out)
{
    Engine::Scene& scene = _game.Scene();
    // An empty name is not looked up and ends as "no control named ''".
    Engine::SceneObject* object = argument.empty() ? nullptr : scene.FindObject(argument);
    bool tapped = object && Engine::InputRouter::Of(scene).Tap(*object);
    // Two screens may each have a control of the name (ArchiveButton): the one in reach.
    for (auto* control : object && !tapped ? scene.FindComponents<Engine::Control>() : std::vector<Engine::Control*>{})
        if (!tapped && &control->Object() != object && control->Object().Name() == argument)
            tapped = Engine::InputRouter::Of(scene).Tap(control->Object());
    // Tells a name that is not in the scene from one that is there but out of reach. The frame
    // runs only after a tap that was accepted.
    if (!object)
        Error(out, "no control named '" + argument + "'");
    else if (!tapped)
        Error(out, "'" + argument + "' cannot be touched now");
    else
        Frames(1);
}

void HeadlessDriver::Resize(const std::string&, const std::string& argument, std::ostream& out)
{
    // A resize or a turn, as a device reports one: the next frame lays the game out anew.
    std::istringstream parts(argument);
    std::string size, insets, extra;
    parts >> size >> insets >> extra;
    const auto window = ParseWindowSize(size);
    // Without a second word the insets become zero, so resizing with a size alone also clears
    // insets set earlier.
    const auto inset = insets.empty() ? std::optional<Engine::Insets>(Engine::Insets{}) : ParseInsets(insets);
    // The fit can be judged only when both parts parsed; otherwise problem stays empty and the
    // other conditions refuse the command.
    const std::string problem = window && inset ? InsetsProblem(*window, *inset) : std::string();
    if (!window || !inset || !extra.empty() || !problem.empty()) {
        Error(out, "window needs WxH (each side " + std::to_string(MinWindowSide) + " to " + std::to_string(MaxWindowSide) +
                       " pixels) and optionally T,R,B,L insets, got '" + argument + "'" + (problem.empty() ? "" : ": " + problem));
        return;
    }
    // Reached only with a size and insets that passed every check, so a refused command leaves the
    // window as it was.
    _backend.SetWindow(*window, *inset);
    Frames(1);
}

void HeadlessDriver::Screenshot(const std::string&, const std::string& argument, std::ostream& out)
{
    // The writer is optional, and calling an empty std::function would throw, so its absence is
    // reported first. An exception from the writer itself is caught and reported by Execute.
    if (!_screenshot)
        Error(out, "this build cannot draw screenshots");
    else if (argument.empty())
        Error(out, "screenshot needs a file name");
    else
        _screenshot(argument);
}

void HeadlessDriver::WriteState(std::ostream& out)
{
    nlohmann::json state = StateProbe::Describe(_game);
    // Each list is copied into the answer and then emptied, so a state command shows only what
    // came since the previous one. Lines logged while Describe ran are already in the list and are
    // included.
    state["log"] = _log;
    _log.clear();
    state["announcements"] = _announcements;
    _announcements.clear();
    // An indent of -1 keeps the whole answer on one line, as a reader that takes line by line
    // needs, and bytes that are not UTF-8 are replaced instead of throwing.
    out << state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

}  // namespace Keyloom::App
