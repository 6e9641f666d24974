#pragma once
// A gentle pulse of an object's drawn size, for a button that wants to be pressed: every frame the
// scale is the scale it had when enabled plus amplitude × sin((game time + offset) × frequency) on
// both axes. Disabling puts the scale back. With `randomOffset`, each enable draws a new offset so
// that neighbouring objects do not pulse in step.

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"

namespace Ostrel::Utils {

class ScaleOscillator : public Engine::Component {
public:
    float amplitude = 0;
    float frequency = 0;
    float offset = 0;
    bool randomOffset = false;

protected:
    void OnEnabled() override;
    void OnUpdate(float deltaTime) override;
    void OnDisabled() override;

private:
    Engine::Vec2 _initialScale{1, 1};
};

}  // namespace Ostrel::Utils
