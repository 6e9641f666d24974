#pragma once
// Plays the game from line commands on standard input, answering on standard output; time moves
// only by command, one fixed 1/60 s step per frame. Tests and scripts drive the game with it, so
// its commands and its state line are a contract (the README lists them).
// A command that cannot be carried out answers one line {"error":"..."} and the driver goes on.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/Core/Event.h"

namespace Engine {
class Label;
class SceneObject;
class Application;
class HeadlessBackend;
}  // namespace Engine

namespace Keyloom::App {

class GameScene;

class HeadlessDriver {
public:
    // A longer command line is refused whole (read to its newline and dropped), so no input can
    // make the driver hold or echo an unbounded line.
    static constexpr std::size_t MaxLineBytes = 64 * 1024;
    // `type` presses one key per frame; a word longer than this is refused.
    static constexpr std::size_t MaxTypeLetters = 256;
    // Error answers quote at most this much of the input.
    static constexpr std::size_t MaxQuotedBytes = 80;

    // Saves a PNG of the scene; empty where the build cannot draw (then `screenshot` answers an error).
    using ScreenshotWriter = std::function<void(const std::string& path)>;

    HeadlessDriver(Engine::Application& application, Engine::HeadlessBackend& backend, GameScene& game,
                   ScreenshotWriter screenshot = {});
    ~HeadlessDriver();
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    // Reads commands until "quit" (the driver's command, or the game's typed into the terminal) or
    // the end of input; returns the exit status.
    int Run(std::istream& in, std::ostream& out);
    // Carries out one command line; false when it was "quit".
    bool Execute(const std::string& line, std::ostream& out);

    // Lines of a scene that logs elsewhere than the one log (Engine::Services::Log), which the
    // driver hears by itself, so that `state` can report them.
    void RecordEngineLine(const std::string& line) { _log.push_back(line); }

private:
    void Frames(std::uint64_t count);
    bool PressKey(const std::string& name, std::ostream& out);
    // `hold NAME SECONDS`: a finger down on an on-screen key for that long, then lifted.
    void Hold(const std::string& argument, std::ostream& out);
    // A finger down on the middle of `object` for `seconds` of game time, then up.
    void Touch(const Engine::SceneObject& object, double seconds);
    void WriteState(std::ostream& out);
    // The commands, each given its name, what follows it on the line, and where to answer.
    void Wait(const std::string& command, const std::string& argument, std::ostream& out);
    void SetTimeScale(const std::string& command, const std::string& argument, std::ostream& out);
    void Start(const std::string& command, const std::string& argument, std::ostream& out);
    void Abort(const std::string& command, const std::string& argument, std::ostream& out);
    void Key(const std::string& command, const std::string& argument, std::ostream& out);
    void Type(const std::string& command, const std::string& argument, std::ostream& out);
    void Physical(const std::string& command, const std::string& argument, std::ostream& out);
    void HoldKey(const std::string& command, const std::string& argument, std::ostream& out);
    void TouchNamed(const std::string& command, const std::string& argument, std::ostream& out);
    void TapNamed(const std::string& command, const std::string& argument, std::ostream& out);
    void Resize(const std::string& command, const std::string& argument, std::ostream& out);
    void State(const std::string& command, const std::string& argument, std::ostream& out);
    void Screenshot(const std::string& command, const std::string& argument, std::ostream& out);

    Engine::Application& _application;
    Engine::HeadlessBackend& _backend;
    GameScene& _game;
    ScreenshotWriter _screenshot;
    std::vector<std::string> _log;
    // What the screen reader was handed since the last `state`.
    std::vector<std::string> _announcements;
    Engine::Subscription _quitCommand;
};

}  // namespace Keyloom::App
