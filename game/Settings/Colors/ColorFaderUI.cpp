/*
 * Maps the game clock through a sine to a gradient position on each update and writes the blended
 * colour to the graphic found at creation. No phase is kept between updates.
 */
#include "game/Settings/Colors/ColorFaderUI.h"

#include <cmath>

#include "engine/Core/Scene.h"

namespace Keyloom::Settings::Colors {

Engine::Color ColorGradient::Evaluate(float position) const
{
    if (stops.empty())
        return {};
    if (position <= stops.front().position)
        return stops.front().color;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        const Stop& next = stops[i];
        // Stops must be in ascending order. With stops at 0.2 and 0.6, position 0.3 gives t =
        // 0.25. Two stops at one position make a hard step, the later one counting from there on.
        if (position < next.position) {
            const Stop& previous = stops[i - 1];
            const float span = next.position - previous.position;
            const float t = span > 0 ? (position - previous.position) / span : 1.f;
            const auto lerp = [t](float a, float b) { return a + (b - a) * t; };
            return {lerp(previous.color.r, next.color.r), lerp(previous.color.g, next.color.g),
                    lerp(previous.color.b, next.color.b), lerp(previous.color.a, next.color.a)};
        }
    }
    return stops.back().color;
}

}  // namespace Keyloom::Settings::Colors

void ColorFaderUI::OnCreated()
{
    _graphic = Object().GetComponent<Engine::Graphic>();
}

void ColorFaderUI::OnUpdate(float)
{
    Engine::Graphic* graphic = _graphic.Get();
    if (!graphic)
        return;
    GetScene().RequestFrameAfter(0);  // fades without end: every frame
    const double t = GetScene().GetClock().GameTime();
    // At time 0 the sine is 0, so the pulse starts at 0.5, mid-gradient.
    float position = static_cast<float>((std::sin(t * frequency) + 1) / 2);
    position = position < 0 ? 0.f : (position > 1 ? 1.f : position);
    graphic->color = gradient.Evaluate(position);
}
