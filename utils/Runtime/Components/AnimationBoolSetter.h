#pragma once
// Lets scene wiring drive one boolean of an animator without code: a toggle's value-changed event
// connected to SetValue opens and closes a drawer, for instance.

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Animator.h"

namespace Ostrel::Utils {

class AnimationBoolSetter : public Engine::Component {
public:
    // The animator on this object when not set.
    Engine::Handle<Engine::Animator> animator;
    std::string booleanName;

    // Does nothing while there is no animator.
    void SetValue(bool value);
};

}  // namespace Ostrel::Utils
