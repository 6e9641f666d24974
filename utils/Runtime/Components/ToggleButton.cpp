/*
 * The boolean state is the one source of truth: Click and SetState change it, and OnUpdate copies
 * it to the button, the image and the two objects, so the faces follow at the next update.
 * Creation finds the image and button, sets the starting state and then takes over the click.
 */
#include "utils/Runtime/Components/ToggleButton.h"

#include "utils/Runtime/ArgumentErrors.h"
#include "utils/Runtime/DebugX.h"

namespace Ostrel::Utils {

void ToggleButton::OnCreated()
{
    _image = Object().GetComponent<Engine::Image>();
    _button = Object().GetComponent<Engine::Button>();
    switch (stateOnCreated) {
    case ActiveState::On:
        _state = true;
        break;
    case ActiveState::Off:
        _state = false;
        break;
    case ActiveState::DontChange:
        break;
    default:
        // Thrown before the click is taken over, so the button's earlier listeners are still in
        // place.
        throw ArgumentOutOfRangeError("not an ActiveState", "stateOnCreated");
    }
    Engine::Button* button = _button.Get();
    if (!button) {
        DebugX::LogError("Toggle button '" + Object().Name() + "' has no button on its object; it cannot be clicked.");
        return;
    }
    // Clearing has to come before subscribing, or it would remove this component's own handler as
    // well.
    button->OnClicked.Clear();
    _click = button->OnClicked.SubscribeScoped([this] { Click(); });
}

void ToggleButton::Click()
{
    // A listener may destroy this button: the flip only happens while it is still there.
    const Engine::Handle<ToggleButton> self(this);
    // The event runs before the flip, so a listener that reads State() sees the old value, and an
    // exception from one leaves the state unflipped.
    if (_state)
        onEvent.Invoke();
    else
        offEvent.Invoke();
    if (self)
        _state = !_state;
}

void ToggleButton::OnUpdate(float)
{
    if (Engine::Button* button = _button.Get())
        button->pressed = _state;
    if (Engine::Image* image = _image.Get(); image && !onIcon.empty() && !offIcon.empty())
        image->picture = _state ? onIcon : offIcon;
    Engine::SceneObject* on = onObject.Get();
    Engine::SceneObject* off = offObject.Get();
    if (on && off) {
        off->SetActive(!_state);
        on->SetActive(_state);
    }
}

}  // namespace Ostrel::Utils
