#pragma once
// The main menu's buttons. Each acts at once and also types its command ("play", "daily", "ls",
// "config", "help", "stats") into the terminal through the keyboard writer; only Play, and Daily
// when today's game is still to be played, wait for the typing, and start the game when the
// command and Return have been typed. Daily after the day's game shows that game's summary.
// The same commands typed by the player do what the buttons do, from whatever screen the idle
// terminal shows; typed, "play" and "daily" start their game at once, the line having been typed.

#include <functional>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Button.h"

namespace Keyloom::Keyboard {
class KeyboardWriter;
}

namespace Keyloom::Session {
class GameSession;
}
namespace Keyloom::Terminal {
class Terminal;
}

namespace Keyloom::Shell {

class UIManager;

class MenuControllerUI : public Engine::Component {
public:
    // Scene settings.
    Engine::Handle<Engine::Button> playButton;
    Engine::Handle<Engine::Button> collectionButton;
    Engine::Handle<Engine::Button> settingsButton;
    Engine::Handle<Engine::Button> helpButton;
    Engine::Handle<Engine::Button> dailyButton;
    Engine::Handle<Engine::Button> statsButton;
    Engine::Handle<UIManager> ui;
    Engine::Handle<Terminal::Terminal> terminal;
    Engine::Handle<Keyboard::KeyboardWriter> keyboardWriter;
    Engine::Handle<Session::GameSession> session;

protected:
    void OnCreated() override;

private:
    void Write(const char* command, std::function<void()> onComplete = {});
    void RegisterCommand(const char* name, std::function<void()> action);
    void Subscribe(Engine::Handle<Engine::Button>& button, std::function<void()> handler);

    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Keyloom::Shell
