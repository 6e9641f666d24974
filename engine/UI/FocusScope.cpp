/*
 * Registers the scope with its scene's focus ring once, at creation; openness is computed on each
 * call.
 */
#include "engine/UI/FocusScope.h"

#include "engine/Core/SceneObject.h"
#include "engine/UI/FocusRing.h"
#include "engine/UI/PanelGroup.h"

namespace Engine {

bool FocusScope::IsOpen() const { return IsActiveAndEnabled() && PanelGroup::AllowsInput(Object()); }

void FocusScope::OnCreated() { FocusRing::Of(GetScene()).Register(*this); }

}  // namespace Engine
