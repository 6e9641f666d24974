#pragma once
// The base of the game's long-lived managers (the puzzle factory, the back-end, feedback, modal
// windows, credits). Each derives as `class FeedbackManager : public
// SingletonComponent<FeedbackManager>` and names itself with
//     static constexpr std::string_view SingletonName = "FeedbackManager";
// The base keeps at most one live instance per class, finds or makes it on first access, can keep
// it across scene changes, and runs the derived class's set-up hooks once per instance lifetime.
//
// Contents:
//   per-class state     Instance, IsCreated, IsStarted, IsDestroyed
//   per-component       keepAcrossScenes
//   hooks               SingletonCreated, SingletonStarted, SingletonDestroyed,
//                       NotifyInstanceRepeated
//
// How the per-class state moves:
// - The first component of T to be created (scene-made, or made by Instance()) becomes the
//   instance. If it keeps across scenes it moves to the top level and is marked to survive
//   scene unloads; a later surviving component of T is a duplicate: NotifyInstanceRepeated()
//   runs (by default it logs and destroys the duplicate's whole object) and no hook runs for it.
// - A later component that does not keep across scenes replaces the instance: the newest wins.
// - SingletonCreated and SingletonStarted run once per class until the state resets. A hook that
//   throws leaves its flag unset, so it runs again for the next instance; the scene logs the error.
// - Destroying a component that does not keep across scenes resets the whole state (instance,
//   IsCreated, IsStarted, IsDestroyed), so the next instance runs both hooks again.
// - Destroying the surviving instance sets IsDestroyed and runs SingletonDestroyed; from then on
//   Instance() returns null and creates nothing (shutdown must not bring managers back).
//
// Instance() works on Engine::Scene::Active(). With no active scene it returns null.
//
// The static IsCreated()/IsStarted() here hide Component's per-component ones on T: on a T they
// answer for the class. Component::IsCreated() still answers for one component.

#include <concepts>
#include <string>
#include <string_view>

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/Core/LogLine.h"
#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Services.h"

namespace Ostrel::Utils {

// The short name a singleton class gives itself: used in its object's name and in warnings.
// Stated by the class so no type-name demangling (RTTI) is needed.
template <typename T>
concept NamedSingleton = requires {
    { T::SingletonName } -> std::convertible_to<std::string_view>;
};

template <typename T>
class SingletonComponent : public Engine::Component {
public:
    SingletonComponent()
    {
        static_assert(NamedSingleton<T>,
                      "A singleton component needs `static constexpr std::string_view SingletonName = \"...\";`");
        static_assert(std::derived_from<T, SingletonComponent<T>>,
                      "Derive as `class X : public SingletonComponent<X>`");
    }

    // Set in the scene: the instance survives scene changes, and later surviving duplicates are
    // destroyed. Read when the component is created and when it is destroyed.
    bool keepAcrossScenes = false;

    // The one instance of T, found in the active scene (inactive objects included) or created there
    // on demand; null after the surviving instance was destroyed, and with no active scene. A found
    // component on an inactive object is returned before its creation hooks have run.
    static T* Instance()
    {
        if (T* current = _instance.Get())
            return current;
        if (_isDestroyed)
            return nullptr;
        T* found = FindExistingInstance();
        if (!found)
            found = CreateNewInstance();
        _instance = found;
        return found;
    }

    static bool IsCreated() { return _isCreated; }
    static bool IsStarted() { return _isStarted; }
    static bool IsDestroyed() { return _isDestroyed; }

    static std::string_view ShortName() { return T::SingletonName; }

protected:
    virtual void SingletonCreated() {}
    virtual void SingletonStarted() {}
    virtual void SingletonDestroyed() {}

    // A second surviving component of T was created. The first one stays; this one's object goes.
    virtual void NotifyInstanceRepeated()
    {
        const std::string line = "Duplicate instance of " + std::string(ShortName()) + " found on scene object '"
                                 + Object().Name() + "'. DESTROYING!";
        Engine::Services::Log(Engine::LogSeverity::Warning,
                              Engine::LogLine::Format(Engine::LogSeverity::Warning, "SingletonComponent", line));
        GetScene().Destroy(Object());
    }

    // The per-class state outlives scenes, and a destroyed surviving instance blocks re-creation for
    // the rest of the process. Tests that destroy one call this to start the next test clean.
    static void ResetForTests() { ResetState(); }

private:
    static void ResetState()
    {
        _instance = {};
        _isCreated = false;
        _isStarted = false;
        _isDestroyed = false;
    }

    void OnCreated() final
    {
        T* self = static_cast<T*>(this);
        // NOLINTNEXTLINE(bugprone-branch-clone): the first and last branches adopt it for different reasons.
        if (!_instance) {
            _instance = self;
        } else if (!_instance.Is(self) && keepAcrossScenes) {
            NotifyInstanceRepeated();
            return;
        } else {
            _instance = self;
        }
        // Also when Instance() found this component before its creation ran: a surviving instance
        // left under a parent that does not survive would go with that parent's scene.
        if (keepAcrossScenes) {
            Object().SetParent(nullptr);
            Object().SetKeepAcrossScenes(true);
        }
        if (!_isCreated) {
            SingletonCreated();
            _isCreated = true;
        }
    }

    void OnStarted() final
    {
        if (!_isStarted) {
            SingletonStarted();
            _isStarted = true;
        }
    }

    void OnDestroyed() final
    {
        if (!keepAcrossScenes) {
            ResetState();
            return;
        }
        if (_instance.Is(static_cast<T*>(this))) {
            _isDestroyed = true;
            SingletonDestroyed();
        }
    }

    static T* FindExistingInstance()
    {
        Engine::Scene* scene = Engine::Scene::Active();
        return scene ? scene->FindComponent<T>() : nullptr;
    }

    static T* CreateNewInstance()
    {
        Engine::Scene* scene = Engine::Scene::Active();
        if (!scene)
            return nullptr;
        Engine::SceneObject& object = scene->CreateObject("__" + std::string(ShortName()) + " (Singleton)");
        T& component = object.AddComponent<T>();
        // Callers use the instance in the same call, so its creation hooks cannot wait for a frame.
        scene->CreateNow(component);
        return &component;
    }

    static inline Engine::Handle<T> _instance;
    static inline bool _isCreated = false;
    static inline bool _isStarted = false;
    static inline bool _isDestroyed = false;
};

}  // namespace Ostrel::Utils
