#pragma once
// Something drawn in an object's rectangle. A graphic that is a raycast target catches touches:
// it hides controls below it, and a touch on it reaches the nearest control on it or above it.

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"

namespace Engine {

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
};

}  // namespace Engine
