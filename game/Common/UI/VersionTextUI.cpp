/*
 * Fills the label on its own object once, at creation; with no label or no platform the text stays
 * as it was.
 */
#include "game/Common/UI/VersionTextUI.h"

#include "engine/Core/SceneObject.h"
#include "engine/Core/Services.h"

namespace Keyloom::Common::UI {

void VersionTextUI::OnCreated()
{
    _text = Object().GetComponent<Engine::Label>();
    if (Engine::Label* label = _text.Get(); label && Engine::Services::HasPlatform())
        label->text = prefix + Engine::Services::GetPlatform().Version() + suffix;
}

}  // namespace Keyloom::Common::UI
