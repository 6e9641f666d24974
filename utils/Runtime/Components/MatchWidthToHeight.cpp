/*
 * Passes the last laid-out width on as the new height, for the component's own object without a
 * handle.
 */
#include "utils/Runtime/Components/MatchWidthToHeight.h"

#include "utils/Runtime/Components/RectSizing.h"

namespace Ostrel::Utils {

void MatchWidthToHeight::OnUpdate(float)
{
    Engine::SceneObject& target = rect ? *rect : Object();
    RectSizing::SetSizeWithCurrentAnchors(target, RectSizing::Axis::Vertical, target.WorldRect().width);
}

}  // namespace Ostrel::Utils
