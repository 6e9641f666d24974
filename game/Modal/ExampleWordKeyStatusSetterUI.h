#pragma once
// Colours one key of the help's example word, so the help shows what each key colour means. It runs
// when the help content is first shown, since that is when its object first becomes active.

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "game/Common/UI/KeyboardButtonState.h"

namespace Keyloom::Keyboard {
class KeyboardKeyUI;
}

namespace Keyloom::Modal {

class ExampleWordKeyStatusSetterUI : public Engine::Component {
public:
    // Scene setting.
    Common::UI::KeyboardButtonState stateOnCreated = Common::UI::KeyboardButtonState::Normal;

protected:
    void OnCreated() override;

private:
    Engine::Handle<Keyboard::KeyboardKeyUI> _keyboardKeyUI;
};

}  // namespace Keyloom::Modal
