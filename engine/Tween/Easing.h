#pragma once
// The standard easing curves, evaluated by the tweeny library.

namespace Engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

// The eased progress for a linear progress `t` in 0..1.
float Evaluate(Ease ease, float t);

}  // namespace Engine
