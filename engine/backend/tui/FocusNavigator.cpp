#include "engine/backend/tui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/Core/Scene.h"
#include "engine/UI/InputRouter.h"

namespace Engine {
namespace {

Vec2 Centre(const Control& control)
{
    const Rect& r = control.Object().WorldRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// Reading order: rows first (controls whose tops are close share a row), then left to right.
bool ReadsBefore(const Control* a, const Control* b)
{
    const Rect& ra = a->Object().WorldRect();
    const Rect& rb = b->Object().WorldRect();
    const float rowTolerance = std::min(ra.height, rb.height) / 2;
    if (std::fabs(ra.y - rb.y) > rowTolerance)
        return ra.y < rb.y;
    return ra.x < rb.x;
}

// The nearest control in a direction: distance along it, with sideways distance weighing more,
// so that "down" from a key picks the key below rather than a far one diagonally.
Control* Nearest(const std::vector<Control*>& controls, const Control& from, FocusNavigator::Step step)
{
    const Vec2 origin = Centre(from);
    Control* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Control* candidate : controls) {
        if (candidate == &from)
            continue;
        const Vec2 c = Centre(*candidate);
        const float dx = c.x - origin.x;
        const float dy = c.y - origin.y;
        float along = 0;
        float across = 0;
        switch (step) {
        case FocusNavigator::Step::Up: along = -dy, across = dx; break;
        case FocusNavigator::Step::Down: along = dy, across = dx; break;
        case FocusNavigator::Step::Left: along = -dx, across = dy; break;
        case FocusNavigator::Step::Right: along = dx, across = dy; break;
        default: return nullptr;
        }
        if (along <= 1)
            continue;
        const float score = along + 2 * std::fabs(across);
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

}  // namespace

void FocusNavigator::Move(Scene& scene, Step step)
{
    std::vector<Control*> controls = InputRouter::Of(scene).ReachableControls();
    if (controls.empty()) {
        _focus = nullptr;
        _visible = false;
        return;
    }
    std::sort(controls.begin(), controls.end(), ReadsBefore);
    Control* current = _focus.Get();
    const auto at = std::find(controls.begin(), controls.end(), current);
    if (at == controls.end()) {
        // From nothing (or a control gone with its screen), every step starts at the beginning.
        _focus = step == Step::Previous ? controls.back() : controls.front();
        _visible = true;
        return;
    }
    if (!_visible) {
        _visible = true;
        return;
    }
    const std::size_t index = static_cast<std::size_t>(at - controls.begin());
    switch (step) {
    case Step::Next: _focus = controls[(index + 1) % controls.size()]; break;
    case Step::Previous: _focus = controls[(index + controls.size() - 1) % controls.size()]; break;
    default:
        if (Control* next = Nearest(controls, *current, step))
            _focus = next;
        break;
    }
}

Control* FocusNavigator::Focused(Scene& scene) const
{
    Control* control = _focus.Get();
    if (!_visible || !control || !InputRouter::Of(scene).IsReachable(*control))
        return nullptr;
    return control;
}

bool FocusNavigator::Press(Scene& scene)
{
    Control* control = Focused(scene);
    if (!control)
        return false;
    InputRouter::Of(scene).Tap(control->Object());
    return true;
}

}  // namespace Engine
