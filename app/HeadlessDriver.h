#pragma once
// Plays the scene from line commands on standard input, answering on standard output; time moves
// only by command, one fixed 1/60 s step per frame. Tests and scripts drive the game with it.
// A command that cannot be carried out answers one line {"error":"..."} and the driver goes on.

#include <iosfwd>
#include <string>

namespace Engine {
class Application;
class HeadlessBackend;
}  // namespace Engine

namespace Keyloom::App {

class HeadlessDriver {
public:
    HeadlessDriver(Engine::Application& application, Engine::HeadlessBackend& backend);

    // Reads commands until "quit" or the end of input; returns the exit status.
    int Run(std::istream& in, std::ostream& out);
    // Carries out one command line; false when it was "quit".
    bool Execute(const std::string& line, std::ostream& out);

private:
    void Frames(std::uint64_t count);

    Engine::Application& _application;
    Engine::HeadlessBackend& _backend;
};

}  // namespace Keyloom::App
