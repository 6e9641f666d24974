#pragma once
// Turns an object steadily, for a spinner or a slowly turning emblem: every frame it adds
// `degreesPerSecond` × the frame's game time to the object's rotation. The canvas is flat, so
// only the turn about the axis out of the screen (z) shows; and since that axis is the same for
// the object and the world, `relativeTo` changes nothing there. Positive turns are clockwise.

#include "engine/Core/Component.h"
#include "utils/Runtime/Vector3.h"

namespace Ostrel::Utils {

enum class RotationSpace { Self, World };

class ConstantRotation : public Engine::Component {
public:
    Vector3 degreesPerSecond{};
    RotationSpace relativeTo = RotationSpace::Self;

protected:
    void OnUpdate(float deltaTime) override;
};

}  // namespace Ostrel::Utils
