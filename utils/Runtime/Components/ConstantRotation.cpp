#include "utils/Runtime/Components/ConstantRotation.h"

#include <cmath>

#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"

namespace Ostrel::Utils {

void ConstantRotation::OnUpdate(float deltaTime)
{
    GetScene().RequestFrameAfter(0);  // turns without end: every frame
    float& rotation = Object().Layout().rotation;
    const float turned = rotation + degreesPerSecond.z * deltaTime;
    if (!std::isfinite(turned))
        return;
    // Kept within one turn, so a spinner that runs for hours loses no precision.
    rotation = std::fmod(turned, 360.f);
}

}  // namespace Ostrel::Utils
