#pragma once
// A physical key for an on-screen button: in a frame in which `boundKey` goes down while the
// button on the same object accepts input (active, interactable, not behind a panel group that
// blocks input), the button is clicked as if touched. Escape on the desktop presses the escape
// button this way.
//
// On platforms that have no physical keyboard (Android, iOS) the component removes itself when it
// is created. Everywhere else it stays: a desktop always has a keyboard, and a browser may.

#include <string_view>

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/Input/Input.h"
#include "engine/UI/Button.h"

namespace Ostrel::Utils {

class KeyboardButton : public Engine::Component {
public:
    Engine::KeyCode boundKey = Engine::KeyCode::None;

    // Whether a platform, by its name ("linux", "web", "android", ...), can have a keyboard.
    static bool HasPhysicalKeyboard(std::string_view platformName);

protected:
    void OnCreated() override;
    void OnUpdate(float deltaTime) override;

private:
    Engine::Handle<Engine::Button> _button;
};

}  // namespace Ostrel::Utils
