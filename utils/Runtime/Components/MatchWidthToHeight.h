#pragma once
// Keeps a rectangle square from its width: every frame its height becomes its current width (the
// height is matched to the width), keeping its anchors. The layout pass that follows the frame's
// updates places it with the new size.

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/Core/SceneObject.h"

namespace Ostrel::Utils {

class MatchWidthToHeight : public Engine::Component {
public:
    // The rectangle to size; its own object's when not set.
    Engine::Handle<Engine::SceneObject> rect;

protected:
    void OnUpdate(float deltaTime) override;
};

}  // namespace Ostrel::Utils
