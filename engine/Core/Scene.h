#pragma once
// The scene: owns every object (and through them every component), runs the frame, and is the one
// place that propagates lifecycle changes. Structural changes made while the scene walks its tree
// (adding components, destroying objects) are deferred: new components wait for the next batch,
// destruction waits for the end of the frame.
//
// Contents:
//   objects and lookup     CreateObject, Destroy, FindComponent(s), FindObject
//   the frame              RunFrame = Flush, DispatchInput, Update, tasks, tweens, UpdateLayout, EndFrame
//   touches                handed to the UI's input router (engine/UI/InputRouter.h), which also
//                          does hit testing and taps; layout is its own pass (LayoutPass.h)
//   services               clock, tasks, tweens, input, logging

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Audio/AudioDevice.h"
#include "engine/Core/Clock.h"
#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/TouchDispatcher.h"
#include "engine/Input/Input.h"
#include "engine/Platform/Platform.h"
#include "engine/Tasks/TaskScheduler.h"
#include "engine/Tween/TweenManager.h"

namespace Engine {

class Scene {
public:
    // Receives finished lines (LogLine.h).
    using Logger = std::function<void(LogSeverity, const std::string&)>;

    // Without a logger, lines go to the one sink, Services::Log.
    explicit Scene(Logger logger = {});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // --- objects and lookup
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Deferred to the end of the frame (see Component.h).
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // At once, for tools and tear-down; never while the scene walks its tree from a hook.
    void DestroyImmediate(SceneObject& object);
    // Destroys every top-level object not marked to keep across scenes, at the end of the frame.
    void UnloadScene();
    // Destroys every object at once, last to first, running their hooks; for owners of services
    // that the scene's components use, before those services go.
    void Clear();

    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return _roots; }
    SceneObject* FindObject(std::string_view name) const;

    // Inactive objects included; components already asked to be destroyed are not found.
    template <typename T>
    T* FindComponent() const
    {
        for (const auto& root : _roots)
            if (auto* found = root->GetComponentInChildren<T>(true))
                return found;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindComponents() const
    {
        std::vector<T*> found;
        for (const auto& root : _roots)
            for (auto* c : root->GetComponentsInChildren<T>(true))
                found.push_back(c);
        return found;
    }

    // --- the frame
    // One whole frame without drawing: the clock moves by `realDelta` seconds.
    void RunFrame(double realDelta);
    // Runs pending creation, enable and start hooks until no component is pending.
    void Flush();
    // Runs the creation and enable hooks of one pending component now, for code that must use a
    // component in the same call that added it (a singleton made on first access). Its start hook
    // runs with the next batch. Does nothing for a component already created or on an inactive
    // object.
    void CreateNow(Component& component);

    // The scene code without a scene at hand reaches (singleton lookup): the most recently
    // constructed scene that is still alive.
    static Scene* Active();
    // Keys go first to the touch dispatcher (the UI keeps the ones that move its focus), then to
    // Input's key event; touches go to the touch dispatcher.
    void DispatchInput();
    void Update();
    // The layout pass (LayoutPass.h).
    void UpdateLayout();
    void EndFrame();

    // Runs `action` on the main thread at the next frame, after input dispatch and before updates.
    // Remote services deliver their results this way.
    void Defer(std::function<void()> action) { _deferred.push_back(std::move(action)); }
    // Called once per frame at the same point, until removed (remote clients polling their I/O).
    std::uint64_t AddPoller(std::function<void()> poll);
    void RemovePoller(std::uint64_t id);
    // Deferred calls waiting: the frame loop must not sleep long. Pollers do not count; they run
    // whenever a frame does, at the idle rate at least.
    bool HasPendingWork() const { return !_deferred.empty(); }
    // A component whose look changes with time in OnUpdate (a blink, an oscillation, a transfer
    // being polled) asks here, every frame, for the frame it next needs; an idle frame loop sleeps
    // until the soonest request, a due task or input. Requests last one frame.
    void RequestFrameAfter(double gameSeconds);
    void RequestFrameAfterRealtime(double seconds);
    // Real seconds until the soonest request of the frame just run; infinity when there is none.
    double SecondsUntilRequestedFrame() const;

    // The canvas in its own units (CanvasShape.h); the frame loop sets it from the backend's
    // window before each frame. A change raises OnCanvasResized at once; the rectangles follow at
    // the frame's layout pass, or at once through UpdateLayout.
    Vec2 CanvasSize() const { return _canvasSize; }
    void SetCanvasSize(Vec2 size);
    // Raised with the new size when the canvas changes size (a window resized, a phone turned);
    // not raised for the size the scene starts with. A handler's error is logged (the handlers
    // after it miss that change) and the frame goes on.
    Event<Vec2> OnCanvasResized;

    // --- touches
    // Where this frame's touches go; null until a control installs the UI's input router, and
    // until then touches reach nothing.
    TouchDispatcher* Touches() const { return _touches.get(); }
    void SetTouches(std::unique_ptr<TouchDispatcher> dispatcher) { _touches = std::move(dispatcher); }

    // --- services
    Clock& GetClock() { return _clock; }
    const Clock& GetClock() const { return _clock; }
    TaskScheduler& Tasks() { return _tasks; }
    TweenManager& Tweens() { return _tweens; }
    Input& GetInput() { return _input; }
    // The silent device until a backend with sound installs its own (which must outlive the scene
    // or be uninstalled with null).
    AudioDevice& Audio() const { return _audio ? *_audio : _silentAudio; }
    void SetAudioDevice(AudioDevice* device) { _audio = device; }

    // Logs `message` as a line of `source` (a class name: "HttpAssetLoader").
    void Log(LogSeverity severity, std::string_view source, std::string_view message) const;
    // Runs `action`; an exception it throws is logged with `what` and swallowed. Returns whether
    // the action completed.
    bool Guarded(std::string_view what, const std::function<void()>& action) const;

private:
    friend class SceneObject;
    friend class Component;

    void Register(Component& component);
    void RefreshEnabled(Component& component);
    void OnHierarchyActiveChanged(SceneObject& object);
    void CreateWaiting(SceneObject& object);
    void StartComponent(Component& component);
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void TearDownComponent(Component& component);

    Logger _logger;
    std::vector<std::unique_ptr<SceneObject>> _roots;
    std::vector<Handle<Component>> _pending;
    std::vector<Component*> _live;  // created components in creation order; null after immediate destruction
    std::vector<Handle<SceneObject>> _doomedObjects;
    std::vector<Handle<Component>> _doomedComponents;
    Clock _clock;
    TaskScheduler _tasks;
    TweenManager _tweens;
    Input _input;
    AudioDevice* _audio = nullptr;
    mutable SilentAudioDevice _silentAudio;
    Vec2 _canvasSize{1080, 1920};
    std::unique_ptr<TouchDispatcher> _touches;
    std::vector<std::function<void()>> _deferred;
    double _requestedFrameAt = std::numeric_limits<double>::infinity();  // on the real clock
    std::vector<std::pair<std::uint64_t, std::function<void()>>> _pollers;
    std::uint64_t _nextPollerId = 0;
    bool _tearingDown = false;
    // The first batch has run: from then on an object's waiting components are created as it
    // becomes active, not with the next batch.
    bool _assembled = false;
    void RunDeferredAndPollers();
};

}  // namespace Engine
