#include "engine/Tween/Shake.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Core/SceneObject.h"

namespace Engine {

Shake::Shake(const Settings& settings, Random& random)
{
    const float duration = std::isfinite(settings.duration) ? std::max(0.f, settings.duration) : 0.f;
    const float strength = std::isfinite(settings.strength) ? settings.strength : 0.f;
    const float randomness = std::isfinite(settings.randomness) ? std::clamp(settings.randomness, 0.f, 180.f) : 0.f;
    const double wanted = std::round(static_cast<double>(std::max(1, settings.vibrato)) * duration);
    const int swings = static_cast<int>(std::clamp(wanted, 1.0, static_cast<double>(MaxSwings)));

    // A swing strayed by an angle from the line of the shake keeps the cosine of its size along
    // it; a stray beyond a right angle lands on the same side as the swing before.
    constexpr double degrees = std::numbers::pi / 180.0;
    double direction = random.Value() < 0.5f ? 0.0 : 180.0;
    _points.reserve(static_cast<std::size_t>(swings) + 2);
    _points.push_back(0);
    for (int i = 0; i < swings; ++i) {
        if (i > 0)
            direction += 180.0 + (2.0 * random.Value() - 1.0) * randomness;
        const float size = settings.fadeOut ? strength * (1.f - static_cast<float>(i) / static_cast<float>(swings)) : strength;
        _points.push_back(size * static_cast<float>(std::cos(direction * degrees)));
    }
    _points.push_back(0);
}

float Shake::OffsetAt(float progress) const
{
    const float p = std::isfinite(progress) ? std::clamp(progress, 0.f, 1.f) : 0.f;
    const float x = p * static_cast<float>(_points.size() - 1);
    const auto i = std::min(static_cast<std::size_t>(x), _points.size() - 2);
    const float t = x - static_cast<float>(i);
    return _points[i] + (_points[i + 1] - _points[i]) * t;
}

TweenRef Shake::Rotation(TweenManager& tweens, SceneObject& object, const Settings& settings, Random& random)
{
    // The tween ends with its target, so the object outlives every call of this function.
    auto apply = [&object, curve = Shake(settings, random), applied = 0.f](float progress) mutable {
        const float offset = curve.OffsetAt(progress);
        object.Layout().rotation += offset - applied;
        applied = offset;
    };
    return tweens.Value(object, 0, 1, std::max(0.f, settings.duration), std::move(apply)).SetEase(Ease::Linear);
}

}  // namespace Engine
