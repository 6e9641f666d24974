#pragma once
// The settings of a rotation shake, kept with the object that shakes (a locked collectible that
// refuses a touch). Shake() plays it through the engine's tweens on the object's drawn rotation.
// The canvas is flat, so of the three strengths only the one about the axis out of the screen
// (z) shows.

#include "engine/Core/SceneObject.h"
#include "engine/Tween/Shake.h"
#include "engine/Tween/TweenManager.h"
#include "utils/Runtime/Vector3.h"

namespace Ostrel::Utils {

struct RotationShakeParams {
    float duration = 1;
    Vector3 strength{1, 1, 1};
    int vibrato = 10;
    float randomness = 90;
    bool fadeOut = true;

    Engine::Shake::Settings ToSettings() const { return {duration, strength.z, vibrato, randomness, fadeOut}; }
    Engine::TweenRef Shake(Engine::SceneObject& object) const;
};

}  // namespace Ostrel::Utils
