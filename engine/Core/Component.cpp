/*
 * Passes a component's enabled state and tasks on to its scene, acting as the owner under which
 * tasks are started and stopped.
 */
#include "engine/Core/Component.h"

#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"

namespace Engine {

Scene& Component::GetScene() const { return _object->GetScene(); }

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    // Before creation only the flag changes, since OnEnabled must not run ahead of OnCreated.
    if (_created)
        GetScene().RefreshEnabled(*this);
}

bool Component::IsActiveAndEnabled() const
{
    return _created && _enabled && !_destroyRequested && _object->IsActiveInHierarchy();
}

TaskId Component::StartTask(Task task)
{
    if (!IsActiveAndEnabled())
        return 0;
    return GetScene().Tasks().Start(this, std::move(task));
}

void Component::StopTask(TaskId id) { GetScene().Tasks().Stop(id); }

void Component::StopAllTasks() { GetScene().Tasks().StopOwnedBy(this); }

}  // namespace Engine
