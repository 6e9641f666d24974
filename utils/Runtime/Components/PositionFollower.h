#pragma once
// Keeps an object at a fixed offset from another one that moves (a hint bubble next to a key):
// every frame its pivot point goes to the followed object's pivot point plus `offset`, in canvas
// units (x to the right, y down; the canvas has no depth, so z is not used). Positions are those
// of the last layout pass, so the follower trails a moving object by one frame. An object placed
// by a layout group on its parent cannot be moved and stays where the group puts it.

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/Core/SceneObject.h"
#include "utils/Runtime/Vector3.h"

namespace Ostrel::Utils {

class PositionFollower : public Engine::Component {
public:
    Engine::Handle<Engine::SceneObject> followedObject;
    Vector3 offset{};

    // The canvas point an object's pivot was laid out at.
    static Engine::Vec2 PivotPoint(const Engine::SceneObject& object);

protected:
    void OnUpdate(float deltaTime) override;
};

}  // namespace Ostrel::Utils
