/*
 * Copies the platform's product name into the label once, on creation; without a label or a
 * platform the text stays as it was.
 */
#include "game/Common/UI/NameTextUI.h"

#include "engine/Core/SceneObject.h"
#include "engine/Core/Services.h"

namespace Keyloom::Common::UI {

void NameTextUI::OnCreated()
{
    _nameText = Object().GetComponent<Engine::Label>();
    if (Engine::Label* label = _nameText.Get(); label && Engine::Services::HasPlatform())
        label->text = Engine::Services::GetPlatform().ProductName();
}

}  // namespace Keyloom::Common::UI
