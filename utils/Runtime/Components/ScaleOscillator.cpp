#include "utils/Runtime/Components/ScaleOscillator.h"

#include <cmath>

#include "engine/Core/Random.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"

namespace Ostrel::Utils {

void ScaleOscillator::OnEnabled()
{
    if (randomOffset)
        offset = -3.14f + 6.28f * Engine::Random::Shared().Value();
    _initialScale = Object().Layout().scale;
}

void ScaleOscillator::OnUpdate(float)
{
    GetScene().RequestFrameAfter(0);  // moves without end: every frame
    const double time = GetScene().GetClock().GameTime();
    const float s = amplitude * static_cast<float>(std::sin((time + offset) * frequency));
    // Settings that make no number leave the object at its own size rather than hide it.
    Object().Layout().scale = std::isfinite(s) ? Engine::Vec2{_initialScale.x + s, _initialScale.y + s} : _initialScale;
}

void ScaleOscillator::OnDisabled() { Object().Layout().scale = _initialScale; }

}  // namespace Ostrel::Utils
