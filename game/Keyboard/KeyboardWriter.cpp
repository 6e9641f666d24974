/*
 * Types queued texts from one endless coroutine. Write only appends a request; ServeQueue takes
 * the front one, clears the terminal's input line, presses the keys with pauses between them and
 * runs the completion action. Each request carries the program switch count of the moment it was
 * queued, and that count decides at each step whether it still goes on. The writing count and the
 * pressing flag are restored by destructors, so a dropped task or a throwing listener cannot leave
 * them set.
 */
#include "game/Keyboard/KeyboardWriter.h"

#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"
#include "game/Keyboard/Keyboard.h"
#include "game/Terminal/Terminal.h"
#include "game/Terminal/TerminalInput.h"
#include "utils/Runtime/DebugX.h"

#include <string_view>
#include <utility>

namespace Keyloom::Keyboard {

// Counts one text as being written while it lives; a dropped task's coroutine frame is destroyed,
// and with it the token.
class KeyboardWriter::Writing {
public:
    explicit Writing(KeyboardWriter& writer) : _writer(writer) { ++_writer._writing; }
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;
    ~Writing() { --_writer._writing; }

private:
    KeyboardWriter& _writer;
};

void KeyboardWriter::OnCreated()
{
    _keyboard = Object().GetComponent<Keyboard>();
    if (!_keyboard)
        Ostrel::Utils::DebugX::LogError(
            "The keyboard writer has no keyboard on its object; it will run completion actions without typing.");
}

void KeyboardWriter::OnStarted() { StartQueue(); }

void KeyboardWriter::OnEnabled()
{
    // The first enable comes before the start, which starts the task.
    if (IsStarted())
        StartQueue();
}

void KeyboardWriter::StartQueue()
{
    // Stopping first keeps a second loop from serving the same queue and mixing the keys of two
    // texts.
    StopAllTasks();
    StartTask(ServeQueue());
}

void KeyboardWriter::Write(std::string text, std::function<void()> onComplete)
{
    const Terminal::Terminal* target = terminal.Get();
    // The 0 stored without a terminal is not compared while none is wired, as BelongsToTerminal
    // then accepts the task.
    _writingTasks.push_back(WritingTask{std::move(text), std::move(onComplete), target ? target->ProgramSwitches() : 0});
}

bool KeyboardWriter::BelongsToTerminal(const WritingTask& task) const
{
    const Terminal::Terminal* target = terminal.Get();
    return !target || target->ProgramSwitches() == task.ProgramSwitches;
}

Engine::Task KeyboardWriter::ServeQueue()
{
    Engine::Scene& scene = GetScene();
    const auto press = [this, &scene](Terminal::InputKey key) {
        scene.Guarded("A key pressed by the keyboard writer", [&] {
            if (Keyboard* keyboard = _keyboard.Get()) {
                struct Pressing {
                    bool& flag;
                    ~Pressing() { flag = false; }
                } pressing{_pressing};
                _pressing = true;
                keyboard->Press(key);
            }
        });
    };

    while (true) {
        // A condition, unlike a wait for every next frame, lets an idle game sleep between inputs.
        co_await Engine::WaitUntil{[this] { return !_writingTasks.empty(); }};

        // Moved out and popped before the first key, so texts queued during the typing only join
        // the back, and dropping the coroutine drops just this request.
        WritingTask task = std::move(_writingTasks.front());
        _writingTasks.pop_front();
        if (!BelongsToTerminal(task))
            continue;

        // Checked before every key and before the action: the program may switch in any pause.
        bool ours = true;
        {
            Writing writing(*this);
            if (Terminal::Terminal* target = terminal.Get())
                target->Input().Clear();
            for (std::string_view rest = task.Text; ours;) {
                // For "ab\n" the first pass finds 2, types "ab" and Return and cuts three
                // characters; the second finds nothing, so its empty line gets a Return of its own
                // and the loop ends. An empty text is thus a single Return.
                const std::size_t end = rest.find('\n');
                const std::string_view line = rest.substr(0, end);
                for (const char c : line) {
                    if (!(ours = BelongsToTerminal(task)))
                        break;
                    // By way of unsigned char, so that a byte above 127 does not become a negative
                    // key value where char is signed.
                    press(static_cast<Terminal::InputKey>(static_cast<unsigned char>(c)));
                    co_await Engine::WaitSeconds{timeBetweenWritingCharacters};
                }
                // Checks again because the program may have switched during the pause after the
                // line's last character, which the inner loop no longer sees.
                if (!ours || !(ours = BelongsToTerminal(task)))
                    break;
                press(Terminal::InputKey::Return);
                co_await Engine::WaitSeconds{timeBetweenWritingLines};
                if (end == std::string_view::npos)
                    break;
                rest.remove_prefix(end + 1);
            }
            if (ours && BelongsToTerminal(task) && task.OnComplete)
                scene.Guarded("The keyboard writer's completion action", task.OnComplete);
        }
        co_await Engine::WaitFrame{};
    }
}

}  // namespace Keyloom::Keyboard
