#pragma once
// A two-key shortcut of the physical keyboard (a modifier held, then a key): in a frame in which
// `secondKey` went down while `firstKey` was held, it raises `onShortcut`. With both keys the
// same it is a one-key shortcut; with either left at None it never fires.

#include "engine/Core/Component.h"
#include "engine/Input/Input.h"
#include "utils/Runtime/Components/SceneEvent.h"

namespace Ostrel::Utils {

class ShortcutEventInvoker : public Engine::Component {
public:
    Engine::KeyCode firstKey = Engine::KeyCode::None;
    Engine::KeyCode secondKey = Engine::KeyCode::None;
    SceneEvent<> onShortcut;

protected:
    void OnUpdate(float deltaTime) override;
};

}  // namespace Ostrel::Utils
