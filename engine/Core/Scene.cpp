/*
 * Owns the tree of objects, runs the hooks of their components and drives both one frame at a
 * time. A component waits in _pending until its creation hook runs, then sits in _live in creation
 * order; what Destroy marks goes to the doomed lists and is freed in EndFrame. RunFrame fixes the
 * order: clock, pending batch, input, pollers, updates, tasks, tweens, a second batch, layout,
 * destruction. Component hooks go through Guarded, so one that throws is logged and the frame goes
 * on. Hooks may add or destroy things while a list is walked, hence the handles, nulled slots and
 * lists moved aside.
 */
#include "engine/Core/Scene.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "engine/Core/LayoutPass.h"
#include "engine/Core/LogLine.h"
#include "engine/Core/Services.h"

namespace Engine {
namespace {
// Live scenes, newest last. Scenes may die in any order (a replaced scene dies after its
// replacement was made), so this is a list rather than a chain of "previous" links.
std::vector<Scene*>& LiveScenes()
{
    // Built on the first call, so it exists before any scene's constructor ends and outlives even
    // a scene with static storage.
    static std::vector<Scene*> scenes;
    return scenes;
}
}  // namespace

// The scheduler's error callback and the live list both hold this scene's address, so a scene must
// never change its place in memory.
Scene::Scene(Logger logger)
    : _logger(std::move(logger)),
      _tasks(_clock, [this](const std::string& message) { Log(LogSeverity::Error, "TaskScheduler", message); })
{
    LiveScenes().push_back(this);
}

// The newest scene still alive. When it dies, the one made before it becomes active again.
Scene* Scene::Active() { return LiveScenes().empty() ? nullptr : LiveScenes().back(); }

Scene::~Scene()
{
    // Every component sees its disable and destroy hooks, children before parents' siblings, so
    // managers can flush what they hold; tasks go first so no coroutine outlives its owner.
    _tearingDown = true;
    // Clear comes before the erase, so teardown hooks still run while this scene is in the live
    // list.
    Clear();
    std::erase(LiveScenes(), this);
}

// --- logging

void Scene::Log(LogSeverity severity, std::string_view source, std::string_view message) const
{
    const std::string line = LogLine::Format(severity, source, message);
    if (_logger)
        _logger(severity, line);
    else
        Services::Log(severity, line);
}

// Returns false when the action threw. Callers set their state flags before the call, so a hook
// that fails is not run again: a component whose OnCreated threw still counts as created and goes
// on to OnEnabled.
bool Scene::Guarded(std::string_view what, const std::function<void()>& action) const
{
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        Log(LogSeverity::Error, "Scene", std::string(what) + " failed: " + e.what());
    } catch (...) {
        Log(LogSeverity::Error, "Scene", std::string(what) + " failed with an unknown error");
    }
    return false;
}

// --- objects

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent)
{
    // Destroy has already marked this parent's subtree; a child added now would be missed by the
    // marking and yet be freed with the parent.
    if (parent && parent->_destroyRequested)
        throw std::logic_error("cannot create '" + name + "' under '" + parent->_name + "', which is being destroyed");
    auto object = std::make_unique<SceneObject>(SceneObject::ConstructionKey{}, *this, std::move(name), parent);
    SceneObject& ref = *object;
    (parent ? parent->_children : _roots).push_back(std::move(object));
    return ref;
}

// Only a handle is kept, so a component freed before its batch reads as null and is skipped.
void Scene::Register(Component& component) { _pending.emplace_back(&component); }

// Marks the whole subtree and drops its tasks now, but queues only the top object, since
// DestroyNow walks down from there. A second call, or one for a child of a marked object, returns
// at once.
void Scene::Destroy(SceneObject& object)
{
    if (object._destroyRequested)
        return;
    std::function<void(SceneObject&)> mark = [&](SceneObject& o) {
        o._destroyRequested = true;
        for (auto& c : o._components) {
            c->_destroyRequested = true;
            _tasks.StopOwnedBy(c.get());
        }
        for (auto& child : o._children)
            mark(*child);
    };
    mark(object);
    _doomedObjects.emplace_back(&object);
}

void Scene::Destroy(Component& component)
{
    if (component._destroyRequested)
        return;
    component._destroyRequested = true;
    _tasks.StopOwnedBy(&component);
    _doomedComponents.emplace_back(&component);
}

// Runs the hooks and frees the object before returning, so a reference the caller still holds
// dangles.
void Scene::DestroyImmediate(SceneObject& object) { DestroyNow(object); }

void Scene::Clear()
{
    _tasks.StopAll();
    _tweens.KillAll();
    // The list is read afresh each turn, so a root made by a destroy hook is torn down too.
    while (!_roots.empty())
        DestroyNow(*_roots.back());
    _pending.clear();
    _doomedObjects.clear();
    _doomedComponents.clear();
}

void Scene::UnloadScene()
{
    // Destroy leaves _roots as it is until EndFrame, so this walk loses no element. Only a root's
    // own keep flag counts, not one on a child.
    for (auto& root : _roots)
        if (!root->_keepAcrossScenes)
            Destroy(*root);
}

// Searches each root's whole subtree before the next root, so among equal names the one under the
// earlier root wins.
SceneObject* Scene::FindObject(std::string_view name) const
{
    for (const auto& root : _roots) {
        if (root->_name == name && !root->_destroyRequested)
            return root.get();
        if (auto* found = root->FindDescendant(name))
            return found;
    }
    return nullptr;
}

// Runs the last hooks and cuts the component's ties to the scene; the caller frees the memory. A
// component that was never created gets neither hook.
void Scene::TearDownComponent(Component& component)
{
    _tasks.StopOwnedBy(&component);
    if (component._enabledNotified) {
        component._enabledNotified = false;
        Guarded("OnDisabled", [&] { component.OnDisabled(); });
    }
    if (component._created)
        Guarded("OnDestroyed", [&] { component.OnDestroyed(); });
    _tasks.StopOwnedBy(&component);  // a disable hook may have started one
    _tweens.Kill(component);
    // After the hooks, so they can still reach the component through a handle.
    component.ExpireHandles();
    // The slot is nulled, not erased: Update may be walking _live by index. EndFrame removes the
    // nulls.
    std::replace(_live.begin(), _live.end(), &component, static_cast<Component*>(nullptr));
}

void Scene::DestroyNow(Component& component)
{
    component._destroyRequested = true;
    TearDownComponent(component);
    auto& list = component._object->_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != list.end()) {
        // Taken out of the list first, so the destructor runs when the list no longer holds the
        // component.
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
    }
}

void Scene::DestroyNow(SceneObject& object)
{
    // Marked before any hook runs: from here CreateObject refuses new children and RefreshEnabled
    // ignores these components.
    object._destroyRequested = true;
    for (auto& c : object._components)
        c->_destroyRequested = true;
    // Children first, last to first, so a parent's hooks still see a consistent object.
    while (!object._children.empty())
        DestroyNow(*object._children.back());
    // By index: the hooks run here, and the list must stay walkable whatever they do.
    for (std::size_t i = object._components.size(); i-- > 0;)
        if (i < object._components.size())
            TearDownComponent(*object._components[i]);
    object.ExpireHandles();
    _tweens.Kill(object);
    auto& siblings = object._parent ? object._parent->_children : _roots;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& o) { return o.get() == &object; });
    if (it != siblings.end()) {
        std::unique_ptr<SceneObject> doomed = std::move(*it);
        siblings.erase(it);
    }
}

// --- lifecycle propagation

void Scene::RefreshEnabled(Component& component)
{
    if (!component._created || component._destroyRequested)
        return;
    // Compares the state wanted now with the one last announced, so enable and disable hooks
    // strictly alternate. Activating an object under an inactive parent gives false against false,
    // and nothing runs.
    const bool effective = component._enabled && component._object->IsActiveInHierarchy();
    if (effective && !component._enabledNotified) {
        component._enabledNotified = true;
        Guarded("OnEnabled", [&] { component.OnEnabled(); });
    } else if (!effective && component._enabledNotified) {
        component._enabledNotified = false;
        _tasks.StopOwnedBy(&component);
        Guarded("OnDisabled", [&] { component.OnDisabled(); });
        _tasks.StopOwnedBy(&component);
    }
}

void Scene::OnHierarchyActiveChanged(SceneObject& object)
{
    // Collected before any hook runs, because hooks may change the tree; a component that dies
    // meanwhile reads as null.
    std::vector<Handle<Component>> affected;
    std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
        for (auto& c : o._components)
            affected.emplace_back(c.get());
        for (auto& child : o._children)
            collect(*child);
    };
    collect(object);
    for (auto& handle : affected)
        if (auto* c = handle.Get())
            RefreshEnabled(*c);
    // RefreshEnabled passes over components not yet created; those that were waiting for this
    // activation are created here.
    if (_assembled && object.IsActiveInHierarchy())
        CreateWaiting(object);
}

void Scene::CreateWaiting(SceneObject& object)
{
    // The code that shows an object goes on to use its components in the same call (a panel that
    // starts its own hide timer); had they waited for the next batch, that use would be lost.
    std::vector<Handle<Component>> waiting;
    std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
        // Nothing below an inactive object can be active, so the walk stops here.
        if (!o._active)
            return;
        for (auto& c : o._components)
            if (!c->_created && !c->_destroyRequested)
                waiting.emplace_back(c.get());
        for (auto& child : o._children)
            collect(*child);
    };
    collect(object);
    // One batch: every creation hook before any enable hook; the start hooks come with the next
    // batch, since the components stay pending.
    std::vector<Handle<Component>> created;
    for (auto& handle : waiting) {
        Component* c = handle.Get();
        // Checked again, since an earlier creation hook may have destroyed, hidden or already
        // created this one.
        if (!c || c->_created || c->_destroyRequested || !c->_object->IsActiveInHierarchy())
            continue;
        c->_created = true;
        _live.push_back(c);
        created.push_back(handle);
        Guarded("OnCreated", [&] { c->OnCreated(); });
    }
    for (auto& handle : created)
        if (Component* c = handle.Get())
            RefreshEnabled(*c);
}

void Scene::StartComponent(Component& component)
{
    // Set before the hook, so a start hook that throws is not tried again by Update.
    component._started = true;
    Guarded("OnStarted", [&] { component.OnStarted(); });
}

void Scene::CreateNow(Component& component)
{
    if (component._created || component._destroyRequested || !component._object->IsActiveInHierarchy())
        return;
    // Removing the old entry first leaves exactly one in _pending.
    std::erase_if(_pending, [&](const Handle<Component>& h) { return h.Is(&component); });
    _pending.emplace_back(&component);  // still starts with the next batch
    component._created = true;
    _live.push_back(&component);
    Guarded("OnCreated", [&] { component.OnCreated(); });
    RefreshEnabled(component);
}

void Scene::Flush()
{
    // Repeats until a pass finds nothing to create. If A's creation hook adds B on an active
    // object, pass one creates A, pass two B, and pass three finds an empty batch and returns.
    while (true) {
        std::vector<Handle<Component>> batch;
        std::vector<Handle<Component>> waiting;
        for (auto& handle : _pending) {
            Component* c = handle.Get();
            if (!c || c->_destroyRequested)
                continue;
            // Already created by CreateWaiting or CreateNow, so only the start is due. If it is
            // disabled now it leaves the list, and Update starts it once it is active again.
            if (c->_created) {
                if (!c->_started && c->IsActiveAndEnabled())
                    StartComponent(*c);
                continue;
            }
            if (c->_object->IsActiveInHierarchy())
                batch.push_back(handle);
            else
                waiting.push_back(handle);
        }
        // Replaced before the batch's hooks run, so what they add gathers here for the next pass.
        _pending = std::move(waiting);
        if (batch.empty()) {
            _assembled = true;
            return;
        }
        for (auto& handle : batch) {
            if (Component* c = handle.Get()) {
                c->_created = true;
                _live.push_back(c);
                Guarded("OnCreated", [&] { c->OnCreated(); });
            }
        }
        for (auto& handle : batch)
            if (Component* c = handle.Get())
                RefreshEnabled(*c);
        for (auto& handle : batch)
            if (Component* c = handle.Get(); c && !c->_started && c->IsActiveAndEnabled())
                StartComponent(*c);
    }
}

// --- the frame

void Scene::RunFrame(double realDelta)
{
    _clock.Advance(realDelta);
    // A request lasts one frame: whoever still needs a later frame must ask again during this one.
    _requestedFrameAt = std::numeric_limits<double>::infinity();
    Flush();
    DispatchInput();
    RunDeferredAndPollers();
    Update();
    _tasks.RunDue(_clock.Frame());
    _tweens.Update(_clock.DeltaTime());
    // Creates what this frame's updates, tasks and tweens added, so it is laid out in the same
    // frame.
    Flush();
    UpdateLayout();
    EndFrame();
}

void Scene::RequestFrameAfter(double gameSeconds)
{
    // Frozen game time never comes round; a NaN asks for nothing.
    const double scale = _clock.TimeScale();
    // Converts to real time at the present scale: 2 game seconds at scale 0.5 are 4 real ones. A
    // later change of scale does not move the request.
    if (scale > 0 && gameSeconds == gameSeconds)
        RequestFrameAfterRealtime(std::max(0.0, gameSeconds) / scale);
}

void Scene::RequestFrameAfterRealtime(double seconds)
{
    // The earliest request wins: at real time 10, asking for 5 and then 2 seconds gives 15, then
    // 12.
    if (seconds == seconds)
        _requestedFrameAt = std::min(_requestedFrameAt, _clock.RealTime() + std::max(0.0, seconds));
}

// Infinity when nobody asked, 0 when the moment has passed.
double Scene::SecondsUntilRequestedFrame() const { return std::max(0.0, _requestedFrameAt - _clock.RealTime()); }

std::uint64_t Scene::AddPoller(std::function<void()> poll)
{
    _pollers.emplace_back(++_nextPollerId, std::move(poll));
    return _nextPollerId;
}

void Scene::RemovePoller(std::uint64_t id)
{
    for (auto& [pollerId, poll] : _pollers)
        if (pollerId == id)
            poll = nullptr;  // compacted after the walk: a poller may remove itself
}

void Scene::RunDeferredAndPollers()
{
    // Counted beforehand, so a poller added by a poller first runs in the next frame.
    const std::size_t pollers = _pollers.size();
    // The copy in `poll` keeps the function alive if it removes itself or if _pollers grows during
    // the call.
    for (std::size_t i = 0; i < pollers; ++i)
        if (auto poll = _pollers[i].second)
            Guarded("a remote service", poll);
    std::erase_if(_pollers, [](const auto& p) { return !p.second; });
    // Actions deferred by these actions wait for the next frame.
    auto actions = std::move(_deferred);
    // A moved-from vector has no guaranteed content; clearing makes it surely empty.
    _deferred.clear();
    for (auto& action : actions)
        Guarded("a deferred call", action);
}

void Scene::Update()
{
    const float dt = _clock.DeltaTime();
    // During the walk _live only grows at its end or has slots nulled, so indices hold. Components
    // created by an update hook get their first update next frame.
    const std::size_t count = _live.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _live[i];
        if (!c || !c->IsActiveAndEnabled())
            continue;
        if (!c->_started) {
            StartComponent(*c);
            // The start hook may have destroyed or disabled the component. The slot is compared
            // first, so a freed one is never touched.
            if (_live[i] != c || !c->IsActiveAndEnabled())
                continue;
        }
        Guarded("OnUpdate", [&] { c->OnUpdate(dt); });
    }
}

void Scene::EndFrame()
{
    // Moved aside, since destroy hooks may doom more. An object doomed by a component's hook here
    // still goes in the second loop below; a component waits for the next EndFrame, unless its
    // object is freed sooner.
    auto components = std::move(_doomedComponents);
    _doomedComponents.clear();
    for (auto& handle : components)
        if (Component* c = handle.Get())
            DestroyNow(*c);
    auto objects = std::move(_doomedObjects);
    _doomedObjects.clear();
    for (auto& handle : objects)
        if (SceneObject* o = handle.Get())
            DestroyNow(*o);
    std::erase(_live, nullptr);
}

void Scene::UpdateLayout() { LayoutPass::Run(*this); }

void Scene::SetCanvasSize(Vec2 size)
{
    if (size == _canvasSize)
        return;
    // Stored before the raise, so a handler that sets the same size again returns at once instead
    // of recursing.
    _canvasSize = size;
    // The frame loop calls this outside any hook; a failing handler is logged, as a hook's error is.
    Guarded("OnCanvasResized", [&] { OnCanvasResized.Raise(size); });
}

// --- input

void Scene::DispatchInput()
{
    _input.BeginFrame();
    for (const InputEvent& event : _input.TakeQueued()) {
        switch (event.kind) {
        case InputEvent::Kind::KeyDown: {
            // Stays false if the handler throws, and the key then goes on as if nobody took it. A
            // taken key reaches neither ApplyKey nor OnKeyPressed.
            bool taken = false;
            if (_touches)
                Guarded("a key handler", [&] { taken = _touches->DispatchKey(event.key); });
            if (taken)
                break;
            _input.ApplyKey(event);
            Guarded("a key handler", [&] { _input.OnKeyPressed.Raise(event.key); });
            break;
        }
        case InputEvent::Kind::KeyUp:
            _input.ApplyKey(event);
            break;
        case InputEvent::Kind::TouchDown:
            // Raised before the touch is routed and even with no router set; the fallthrough then
            // routes the same event.
            Guarded("a touch handler", [&] { _input.OnTouchDown.Raise(event.position); });
            [[fallthrough]];
        case InputEvent::Kind::TouchMove:
        case InputEvent::Kind::TouchUp:
            if (_touches)
                _touches->DispatchTouch(event);
            break;
        }
    }
}

}  // namespace Engine
