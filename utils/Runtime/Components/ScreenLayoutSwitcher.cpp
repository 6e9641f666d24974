/*
 * While enabled, each canvas resize re-applies the layout to the scene's slots, and the size last
 * applied is kept so that enabling can tell whether a resize was missed.
 */
#include "utils/Runtime/Components/ScreenLayoutSwitcher.h"

#include "engine/Core/Scene.h"
#include "utils/Runtime/Components/ScreenLayoutSlot.h"

namespace Ostrel::Utils {

void ScreenLayoutSwitcher::ApplyAll()
{
    Engine::Scene& scene = GetScene();
    const Engine::Vec2 canvas = scene.CanvasSize();
    const ScreenOrientation orientation = OrientationOf(canvas);
    for (auto* slot : scene.FindComponents<ScreenLayoutSlot>())
        slot->Apply(orientation);
    _appliedCanvas = canvas;
    // An empty _orientation differs from every value, so the first ApplyAll raises OnSwitched too.
    const bool switched = _orientation != orientation;
    _orientation = orientation;
    if (switched)
        OnSwitched.Raise(orientation);
}

void ScreenLayoutSwitcher::OnEnabled()
{
    _resized = GetScene().OnCanvasResized.SubscribeScoped([this](Engine::Vec2) { ApplyAll(); });
    // Before the first ApplyAll there is no size to compare, so enabling alone applies nothing.
    if (_appliedCanvas && *_appliedCanvas != GetScene().CanvasSize())
        ApplyAll();
}

}  // namespace Ostrel::Utils
