/*
 * Pairs the controls the input router finds reachable with their rectangles, mapped from the
 * canvas to the window.
 */
#include "engine/UI/ControlRects.h"

#include "engine/Core/CanvasMapping.h"
#include "engine/Core/Scene.h"
#include "engine/UI/Control.h"
#include "engine/UI/InputRouter.h"

namespace Engine {

std::vector<ControlRect> ControlRects::InWindow(Scene& scene)
{
    const CanvasMapping mapping = CanvasMapping::Fit(scene.CanvasSize(), scene.GetInput().WindowSize());
    std::vector<ControlRect> rects;
    // ReachableControls runs the layout pass before it returns, so the world rectangles read in
    // the loop are up to date.
    for (const Control* control : InputRouter::Of(scene).ReachableControls())
        rects.push_back({control->Object().Name(), mapping.ToOutputRect(control->Object().WorldRect()), control});
    return rects;
}

}  // namespace Engine
