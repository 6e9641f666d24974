/*
 * Hands the scene's clock its target frame rate once, on creation.
 */
#include "game/Common/UI/FrameRateSetter.h"

#include "engine/Core/Scene.h"

namespace Keyloom::Common::UI {

void FrameRateSetter::OnCreated()
{
    GetScene().GetClock().SetTargetFrameRate(TargetFrameRate);
}

}  // namespace Keyloom::Common::UI
