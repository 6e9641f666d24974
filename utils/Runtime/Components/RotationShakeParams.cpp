/*
 * Starts the shake on the tweens of the object's own scene and returns its reference.
 */
#include "utils/Runtime/Components/RotationShakeParams.h"

#include "engine/Core/Scene.h"

namespace Ostrel::Utils {

Engine::TweenRef RotationShakeParams::Shake(Engine::SceneObject& object) const
{
    return Engine::Shake::Rotation(object.GetScene().Tweens(), object, ToSettings());
}

}  // namespace Ostrel::Utils
