#pragma once
// A button with an on and an off face, such as the mute switch. A click raises the event of the
// state the button is in and then flips it: clicking while on raises `onEvent` and leaves the
// button off. Every frame the faces follow the state: the image shows `onIcon` or `offIcon` (when
// both are set), `onObject` or `offObject` is the one active (when both are set), and the button
// says the state to screen readers (Button::pressed).
//
// When created, it takes over the click of the button on its object: every listener the button
// had is removed and its own click handler is the only one. SetState puts it in a state without
// raising anything, for code that restores a stored setting.

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "utils/Runtime/Components/SceneEvent.h"

namespace Ostrel::Utils {

enum class ActiveState { DontChange = 0, On = 1, Off = 2 };

class ToggleButton : public Engine::Component {
public:
    // Applied when the component is created; a value outside the three raises
    // ArgumentOutOfRangeError from the creation hook.
    ActiveState stateOnCreated = ActiveState::DontChange;
    SceneEvent<> onEvent;
    SceneEvent<> offEvent;
    // Picture keys of the image's two faces.
    std::string onIcon;
    std::string offIcon;
    Engine::Handle<Engine::SceneObject> onObject;
    Engine::Handle<Engine::SceneObject> offObject;

    bool State() const { return _state; }
    void SetState(bool state) { _state = state; }
    // What a touch on the button does.
    void Click();

protected:
    void OnCreated() override;
    void OnUpdate(float deltaTime) override;

private:
    Engine::Handle<Engine::Image> _image;
    Engine::Handle<Engine::Button> _button;
    Engine::Subscription _click;
    bool _state = false;
};

}  // namespace Ostrel::Utils
