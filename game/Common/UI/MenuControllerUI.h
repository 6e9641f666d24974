#pragma once
// The main menu's four buttons. Each acts at once and also types its command ("play", "ls",
// "config", "help") into the terminal through the keyboard writer; only Play waits for the typing,
// and starts the game when "play" and Return have been typed. The same four commands typed by the
// player do what the buttons do, from whatever screen the idle terminal shows; typed, "play"
// starts the game at once, its line having been typed already.

#include <functional>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Button.h"

namespace Keyloom::Keyboard {
class KeyboardWriter;
}

namespace Keyloom::Common::UI {

class MenuControllerUI : public Engine::Component {
public:
    // Scene settings.
    Engine::Handle<Engine::Button> playButton;
    Engine::Handle<Engine::Button> collectionButton;
    Engine::Handle<Engine::Button> settingsButton;
    Engine::Handle<Engine::Button> helpButton;

protected:
    void OnCreated() override;

private:
    void Write(const char* command, std::function<void()> onComplete = {});
    void RegisterCommand(const char* name, std::function<void()> action);

    Engine::Handle<Keyboard::KeyboardWriter> _keyboardWriter;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Keyloom::Common::UI
