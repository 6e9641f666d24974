#pragma once
// Makes the graphic on its object pulse through a colour gradient: at game time t it shows the
// gradient at (sin(t * frequency) + 1) / 2, so one cycle takes 2π / frequency seconds.

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/Core/Math.h"
#include "engine/UI/Graphic.h"

namespace Keyloom::Settings::Colors {

// Colours at positions 0..1, blended linearly between neighbours and held past the ends.
struct ColorGradient {
    struct Stop {
        float position;
        Engine::Color color;
    };
    std::vector<Stop> stops;

    Engine::Color Evaluate(float position) const;
};

}  // namespace Keyloom::Settings::Colors

// The pulsing component belongs to no namespace of the game, like the version banner.
class ColorFaderUI : public Engine::Component {
public:
    // Scene settings.
    Keyloom::Settings::Colors::ColorGradient gradient;
    float frequency = 1;

protected:
    void OnCreated() override;
    void OnUpdate(float deltaTime) override;

private:
    Engine::Handle<Engine::Graphic> _graphic;
};
