#include "utils/Runtime/Components/GridAutoResizer.h"

#include <algorithm>
#include <cmath>

namespace Ostrel::Utils {

void GridAutoResizer::OnUpdate(float) { Resize(); }

void GridAutoResizer::Resize()
{
    Engine::SceneObject* matched = matchedRect.Get();
    Engine::GridLayoutGroup* grid = gridLayout.Get();
    if (!matched || !grid)
        return;
    const int count = std::max(1, columns);
    parentWidth = matched->WorldRect().width - grid->padding.left - grid->padding.right;
    // The spaces between cells come out of the width too, or the last column would stick out.
    float cell = (parentWidth - grid->spacing.x * static_cast<float>(count - 1)) / static_cast<float>(count);
    if (rows > 0) {
        const float height = matched->WorldRect().height - grid->padding.top - grid->padding.bottom;
        cell = std::min(cell, (height - grid->spacing.y * static_cast<float>(rows - 1)) / static_cast<float>(rows));
    }
    const float side = std::isfinite(cell) ? std::max(0.f, cell) : 0.f;
    grid->cellSize = {side, side};
}

}  // namespace Ostrel::Utils
