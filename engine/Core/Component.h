#pragma once
// Components: the behaviour attached to scene objects.
//
// Lifecycle (one place documents it; Scene implements it in a few private functions):
// - A component is added with `object.AddComponent<T>(...)`. It joins the scene's pending batch;
//   nothing runs yet but OnAttached, for engine parts that must know of a component at once
//   (a control makes sure its scene routes touches).
// - At the start of the next frame (or at Scene::Flush), the batch is processed:
//     1. OnCreated for every component of the batch whose object is active in the hierarchy;
//     2. then OnEnabled for each of them that is enabled;
//     3. then OnStarted for each of them.
//   All creation hooks of a batch run before any enable hook, and those before any start hook.
//   Components added by these hooks form the next batch, processed in the same Flush.
//   A component on an inactive object waits: once the scene has run its first batch, its creation
//   and enable hooks run inside the SetActive that makes the object active, so the caller can use
//   it at once; its start hook comes with the next batch. (Before the first batch the scene is
//   still being assembled, and such a component simply joins the first batch.)
// - OnStarted always runs before the component's first OnUpdate.
// - Every frame, OnUpdate runs for each started component that is enabled and whose object is
//   active in the hierarchy, in the order the components were created.
// - Disabling a component, or deactivating its object or any ancestor, calls OnDisabled on every
//   component that was effectively enabled; re-activating calls OnEnabled. Tasks owned by a
//   component are dropped (never resumed) when it is disabled.
// - Destroy (of a component or its object) drops the component's tasks at once and defers the rest
//   to the end of the frame: OnDisabled (if it was enabled), then OnDestroyed, then the memory is
//   freed. A destroyed component reads as null
//   through Handle from that point on.

#include <string>

#include "engine/Core/Handle.h"
#include "engine/Tasks/Task.h"

namespace Engine {

class Scene;
class SceneObject;

class Component : public Lifetime {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& Object() const { return *_object; }
    Scene& GetScene() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, created, and the object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsCreated() const { return _created; }
    bool IsStarted() const { return _started; }
    bool IsDestroyRequested() const { return _destroyRequested; }

    // Starts a task owned by this component; it runs at once up to its first wait. A component that
    // is not active and enabled cannot own tasks: the task is dropped and 0 returned.
    TaskId StartTask(Task task);
    void StopTask(TaskId id);
    void StopAllTasks();

protected:
    virtual void OnAttached() {}
    virtual void OnCreated() {}
    virtual void OnStarted() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnUpdate(float deltaTime) { (void)deltaTime; }
    virtual void OnDestroyed() {}

private:
    friend class Scene;
    friend class SceneObject;

    SceneObject* _object = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _enabledNotified = false;  // OnEnabled ran without a matching OnDisabled
    bool _destroyRequested = false;
};

}  // namespace Engine
