/*
 * The width is what changes: each frame it is set to the height of the last layout.
 */
#include "utils/Runtime/Components/MatchHeightToWidth.h"

#include "utils/Runtime/Components/RectSizing.h"

namespace Ostrel::Utils {

void MatchHeightToWidth::OnUpdate(float)
{
    Engine::SceneObject& target = rect ? *rect : Object();
    RectSizing::SetSizeWithCurrentAnchors(target, RectSizing::Axis::Horizontal, target.WorldRect().height);
}

}  // namespace Ostrel::Utils
