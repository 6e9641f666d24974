/*
 * Ties a key to the click of the button beside it, after deciding once, at creation, whether the
 * component stays.
 */
#include "utils/Runtime/Components/KeyboardButton.h"

#include <string>

#include "engine/Core/Scene.h"
#include "engine/Core/Services.h"
#include "engine/UI/PanelGroup.h"

namespace Ostrel::Utils {

bool KeyboardButton::HasPhysicalKeyboard(std::string_view platformName)
{
    return platformName != "android" && platformName != "ios";
}

void KeyboardButton::OnCreated()
{
    // Without a platform the name is empty, which counts as having a keyboard.
    const std::string platform = Engine::Services::HasPlatform() ? Engine::Services::GetPlatform().PlatformName() : std::string();
    if (!HasPhysicalKeyboard(platform)) {
        GetScene().Destroy(*this);
        return;
    }
    // Looked up only here: a button added to the object later is not found.
    _button = Object().GetComponent<Engine::Button>();
}

void KeyboardButton::OnUpdate(float)
{
    if (boundKey == Engine::KeyCode::None || !GetScene().GetInput().WasPressedThisFrame(boundKey))
        return;
    Engine::Button* button = _button.Get();
    // OnClick() is called directly, so whatever should keep the key from clicking has to be tested
    // first.
    if (!button || !button->IsActiveAndEnabled() || !button->interactable || !Engine::PanelGroup::AllowsInput(button->Object()))
        return;
    button->OnClick();
}

}  // namespace Ostrel::Utils
