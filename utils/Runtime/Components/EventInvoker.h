#pragma once
// A scene-wired event that other wiring raises by name: a button's click can be routed through
// one so that several scene objects hear it without the button knowing them.

#include "engine/Core/Component.h"
#include "utils/Runtime/Components/SceneEvent.h"

namespace Ostrel::Utils {

class EventInvoker : public Engine::Component {
public:
    SceneEvent<> onInvoke;

    void InvokeEvent() { onInvoke.Invoke(); }
};

}  // namespace Ostrel::Utils
