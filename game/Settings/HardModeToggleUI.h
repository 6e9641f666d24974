#pragma once
// The settings screen's hard-mode row: a button that flips the stored switch and a text that
// shows it ("[X]" / "[ ]", and the button's pressed state for screen readers). The switch changes
// only between games: while the session's game runs a tap changes nothing and a dialog says why.

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Button.h"
#include "engine/UI/Label.h"

namespace Keyloom::Common::UI {
class IScreenNavigator;
}
namespace Keyloom::Session {
class GameSession;
}

namespace Keyloom::Settings {

class HardModeToggleUI : public Engine::Component {
public:
    static constexpr const char* MidGameMessage = "Hard mode changes between games. Finish or leave this game first.";

    // Scene settings.
    Engine::Handle<Engine::Button> button;
    Engine::Handle<Engine::Label> valueText;
    Engine::Handle<Session::GameSession> session;
    // Where a switch refused mid-game says why.
    Engine::Handle<Common::UI::IScreenNavigator> screens;

    void Flip();

protected:
    void OnCreated() override;
    void OnEnabled() override { Show(); }

private:
    void Show();
};

}  // namespace Keyloom::Settings
