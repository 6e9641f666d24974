/*
 * Sets one named animator boolean, preferring the assigned animator and otherwise looking one up
 * on each call.
 */
#include "utils/Runtime/Components/AnimationBoolSetter.h"

#include "engine/Core/SceneObject.h"

namespace Ostrel::Utils {

void AnimationBoolSetter::SetValue(bool value)
{
    Engine::Animator* target = animator ? animator.Get() : Object().GetComponent<Engine::Animator>();
    if (target)
        target->SetBool(booleanName, value);
}

}  // namespace Ostrel::Utils
