#pragma once
// Types texts on the on-screen keyboard, key by key, as if the player had typed them: every menu
// button echoes its command into the terminal this way, and the buttons that start a game wait for
// the typing. Because it presses the real keys, everything that listens to the keyboard sees the
// typing: the keys move, key sounds play and the terminal receives the characters.
//
// Requests queue up and are typed one after another, never overlapping. For each line of a text
// (split at "\n", empty lines kept) the writer presses each character's key and waits
// `timeBetweenWritingCharacters`, then presses Return and waits `timeBetweenWritingLines`; then it
// runs the request's completion action and waits one frame before the next request. All waits are
// on the scaled game clock. A character without a key only logs the keyboard's warning; its pause
// is still taken. A press or a completion action that throws is logged and dropped; the writer
// goes on.
//
// Typing belongs to the terminal program that ran when it was queued: once the terminal runs
// another program, the rest of the text and its completion action are dropped, and texts queued
// for an earlier program are skipped. A button's typing replaces what the player had half typed:
// the input line is cleared before each text. Without a terminal wired the writer only types.
//
// The writer must sit on the keyboard's object. Its queue task starts when the writer starts; if
// the writer is disabled (or its object deactivated) the engine drops the task along with the
// request being typed, and the task starts again, serving the rest of the queue, when the writer
// is enabled again.

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/Tasks/Task.h"
#include "game/Keyboard/WritingTask.h"

#include <deque>
#include <functional>
#include <string>

namespace Keyloom::Terminal {
class Terminal;
}

namespace Keyloom::Keyboard {

class Keyboard;

class KeyboardWriter : public Engine::Component {
public:
    // Scene settings.
    float timeBetweenWritingCharacters = 0.05f;
    float timeBetweenWritingLines = 0.5f;
    Engine::Handle<Terminal::Terminal> terminal;

    // Queues `text` with its completion action (which may be empty) and returns at once.
    void Write(std::string text, std::function<void()> onComplete = {});

    // Requests queued and not yet begun.
    std::size_t PendingCount() const { return _writingTasks.size(); }
    // True from the first key of a text until its completion action has run (or it was dropped).
    bool IsWriting() const { return _writing > 0; }
    // True only while the writer presses a key, so that a listener to the keyboard can tell the
    // writer's presses from the player's.
    bool IsPressing() const { return _pressing; }

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnEnabled() override;

private:
    class Writing;

    Engine::Task ServeQueue();
    void StartQueue();
    // Whether the program that `task` was queued for still runs in the terminal.
    bool BelongsToTerminal(const WritingTask& task) const;

    Engine::Handle<Keyboard> _keyboard;
    std::deque<WritingTask> _writingTasks;
    int _writing = 0;
    bool _pressing = false;
};

}  // namespace Keyloom::Keyboard
