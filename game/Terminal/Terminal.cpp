#include "game/Terminal/Terminal.h"

#include "game/Terminal/TerminalAudio.h"
#include "game/Terminal/TerminalInput.h"
#include "game/Terminal/TerminalOutput.h"
#include "game/Terminal/TerminalPopup.h"
#include "utils/Runtime/ArgumentErrors.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace Keyloom::Terminal {

namespace {

template <typename T>
T& Wired(const Engine::Handle<T>& part, const char* name)
{
    if (T* p = part.Get())
        return *p;
    throw std::logic_error(std::string("Terminal: the ") + name + " is not wired; assembly must set Terminal::" + name);
}

}  // namespace

Terminal::Terminal() = default;
Terminal::~Terminal() = default;

TerminalInput& Terminal::Input() const { return Wired(input, "input"); }
TerminalOutput& Terminal::Output() const { return Wired(output, "output"); }
TerminalPopup& Terminal::Popup() const { return Wired(popup, "popup"); }
TerminalAudio& Terminal::Audio() const { return Wired(audio, "audio"); }

void Terminal::SetProgram(std::unique_ptr<Programs::TerminalProgram> program)
{
    if (!program)
        throw Ostrel::Utils::ArgumentNullError("program");

    std::exception_ptr shutdownError;
    if (_currentProgram) {
        Programs::TerminalProgram& leaving = *_currentProgram;
        _retiredPrograms.push_back(std::move(_currentProgram));
        try {
            leaving.OnShutdown();
        } catch (...) {
            // The new program still starts, so the terminal is never left without one; the error
            // then goes on to the caller.
            shutdownError = std::current_exception();
        }
        if (_currentProgram) {
            // A SetProgram made inside the shutdown has already installed and started its program.
            // It is the newer request, so it stays and this one is dropped unstarted.
            _retiredPrograms.push_back(std::move(program));
            if (shutdownError)
                std::rethrow_exception(shutdownError);
            return;
        }
    }

    _currentProgram = std::move(program);
    ++_programSwitches;
    Programs::TerminalProgram& starting = *_currentProgram;
    starting.OnStartup();
    if (shutdownError)
        std::rethrow_exception(shutdownError);
}

void Terminal::OnKeyPress(InputKey key, KeySource source)
{
    if (!_currentProgram)
        return;
    // Restored however the press ends: a program's key handler may throw.
    struct Restore {
        KeySource& current;
        KeySource previous;
        ~Restore() { current = previous; }
    } restore{_keySource, _keySource};
    _keySource = source;
    _currentProgram->OnKeyPress(key);
}

void Terminal::OnStarted()
{
    // Something may have installed a program before the first frame; replacing it here would
    // skip its shutdown.
    if (!_currentProgram)
        _currentProgram = Programs::TerminalProgram::Default(*this);
}

void Terminal::OnUpdate(float)
{
    _retiredPrograms.clear();
    if (_currentProgram)
        _currentProgram->OnUpdate();
}

void Terminal::OnDestroyed()
{
    // Dropped without a shutdown: a scene being torn down does not end a game.
    _retiredPrograms.clear();
    _currentProgram.reset();
}

}  // namespace Keyloom::Terminal
