#include "utils/Runtime/Components/ActiveToggler.h"

#include "engine/Core/Scene.h"

namespace Ostrel::Utils {

void ActiveToggler::OnUpdate(float)
{
    if (key != Engine::KeyCode::None && GetScene().GetInput().WasPressedThisFrame(key))
        Toggle();
}

void ActiveToggler::Toggle()
{
    // Hooks run while flags change may change the list; walk a copy.
    const std::vector<Engine::Handle<Engine::SceneObject>> targets = objects;
    for (const auto& handle : targets)
        if (Engine::SceneObject* object = handle.Get())
            object->SetActive(!object->IsActiveSelf());
}

}  // namespace Ostrel::Utils
