#pragma once
// Square grid cells that fill a rectangle's width: every frame the grid's cells become as wide as
// `columns` cells (and the spaces between them) allow inside the matched rectangle's width less
// the grid's side paddings, and as high as they are wide. With `rows` set, the cells must also fit
// that many rows in the rectangle's height less the top and bottom paddings, and the smaller of
// the two sizes wins. Mosaics use it so their pieces stay square at any screen shape. The size is
// the one of the last layout pass, so a change shows in the cells one frame later.

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/GridLayoutGroup.h"

namespace Ostrel::Utils {

class GridAutoResizer : public Engine::Component {
public:
    Engine::Handle<Engine::SceneObject> matchedRect;
    Engine::Handle<Engine::GridLayoutGroup> gridLayout;
    // At least 1; smaller values count as 1.
    int columns = 1;
    // 0: the height does not limit the cells.
    int rows = 0;
    // The width less the paddings at the last update, for information.
    float parentWidth = 0;

    // Resizes the cells now from the matched rectangle's last laid-out width.
    void Resize();

protected:
    void OnUpdate(float deltaTime) override;
};

}  // namespace Ostrel::Utils
