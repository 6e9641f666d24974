#pragma once
// A shake: a quick run of swings to alternate sides that settles back where it started, for a
// locked item that refuses a touch or a banner that wants attention. The swings are drawn once,
// when the shake starts, from a random generator, so a seeded generator gives the same shake
// every run. Shake::Rotation plays one on an object's drawn rotation through the tween manager:
// it runs on game time, ends with its target, and stops where it is on TweenManager::Kill.

#include <vector>

#include "engine/Core/Random.h"
#include "engine/Tween/TweenManager.h"

namespace Engine {

class SceneObject;

class Shake {
public:
    struct Settings {
        float duration = 1;     // seconds
        float strength = 1;     // the largest swing, in the shaken value's units
        int vibrato = 10;       // swings per second
        float randomness = 90;  // degrees, 0..180: how far a swing may stray from straight back
        bool fadeOut = true;    // the swings shrink to nothing by the end
    };

    // Swings beyond this are not drawn: a shake is over in moments, and a huge vibrato or
    // duration from designer data must not allocate without bound.
    static constexpr int MaxSwings = 1000;

    Shake(const Settings& settings, Random& random);

    // The offset from the start value at linear progress 0..1 (clamped); 0 at both ends.
    float OffsetAt(float progress) const;
    // The turning points at equal steps of progress, the rest positions at both ends included.
    const std::vector<float>& Points() const { return _points; }

    // Shakes the object's drawn rotation (degrees) about its current value. Only the change is
    // applied each frame, so a rotation that other code changes meanwhile is kept.
    static TweenRef Rotation(TweenManager& tweens, SceneObject& object, const Settings& settings,
                             Random& random = Random::Shared());

private:
    std::vector<float> _points;
};

}  // namespace Engine
