#pragma once
// Shows and hides a set of objects with one key (a debug overlay, a hidden panel): in a frame in
// which `key` goes down, Toggle() flips the own active flag of every listed object that still
// exists.

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/Core/SceneObject.h"
#include "engine/Input/Input.h"

namespace Ostrel::Utils {

class ActiveToggler : public Engine::Component {
public:
    std::vector<Engine::Handle<Engine::SceneObject>> objects;
    Engine::KeyCode key = Engine::KeyCode::None;

    void Toggle();

protected:
    void OnUpdate(float deltaTime) override;
};

}  // namespace Ostrel::Utils
