#include "utils/Runtime/Components/LeanSafeArea.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"

namespace Ostrel::Utils {
namespace {

struct Span {
    float from;
    float to;
};

// The safe part of one axis of the screen, in fractions of it. The backend's safe area is outside
// input: a rectangle that pokes out of the screen or is turned inside out still gives anchors
// inside the screen, in order.
Span Fit(bool enabled, Engine::Vec2 range, float safeFrom, float safeTo, float size)
{
    if (!enabled)
        return {0, 1};
    float from = std::max(safeFrom, range.x * size);
    float to = std::min(safeTo, range.y * size);
    from = std::isfinite(from) ? std::clamp(from / size, 0.f, 1.f) : 0.f;
    to = std::isfinite(to) ? std::clamp(to / size, 0.f, 1.f) : 1.f;
    return {from, std::max(from, to)};
}

}  // namespace

void LeanSafeArea::OnUpdate(float) { UpdateSafeArea(); }

void LeanSafeArea::UpdateSafeArea()
{
    const Engine::Input& input = GetScene().GetInput();
    const Engine::Vec2 screen = input.ScreenSize();
    if (!(screen.x > 0) || !(screen.y > 0))
        return;
    Engine::Rect safe = input.SafeArea();
    if (const Engine::SceneObject* band = clearOf.Get(); band && band->IsActiveInHierarchy()) {
        const Engine::Rect& r = band->WorldRect();
        const float below = r.y + r.height;
        if (std::isfinite(below) && below > safe.y && r.height > 0) {
            safe.height = std::max(0.f, safe.y + safe.height - below);
            safe.y = below;
        }
    }
    const Span across = Fit(horizontal, horizontalRange, safe.x, safe.x + safe.width, screen.x);
    const Span down = Fit(vertical, verticalRange, safe.y, safe.y + safe.height, screen.y);
    Engine::RectLayout& layout = Object().Layout();
    layout.anchorMin = {across.from, down.from};
    layout.anchorMax = {across.to, down.to};
}

}  // namespace Ostrel::Utils
