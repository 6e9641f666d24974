#pragma once
// A node of the scene: a name, a parent, owned children, an active flag, a layout rectangle and
// owned components. Objects are created through the Scene (Scene::CreateObject or CreateChild)
// and destroyed through it; the parent link is a plain pointer since a parent always outlives its
// children.
//
// Layout rectangle: anchors, pivot and size work on the parent's rectangle in canvas units (origin
// top-left, y down). The rectangle is `anchorMin..anchorMax` of the parent, grown by `sizeDelta`
// around the pivot, then moved by `anchoredPosition`. With equal anchors `sizeDelta` is simply the
// size. A layout group on the parent may place the object instead.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/Core/Math.h"

namespace Engine {

class Scene;

struct RectLayout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    // How the object is drawn about its pivot: degrees clockwise on the screen, and a factor per
    // axis. Neither changes the rectangle that layout and touches use.
    float rotation = 0;
    Vec2 scale{1, 1};

    // The rectangle this layout gives inside `parent`.
    Rect Resolve(const Rect& parent) const;

    // Anchored to all four edges of the parent, inset by the given margins.
    static RectLayout Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    // A fixed size at an anchor point of the parent (anchor and pivot alike), moved by `offset`.
    static RectLayout At(Vec2 anchor, Vec2 size, Vec2 offset = {0, 0});
};

class SceneObject : public Lifetime {
public:
    // Only the scene can make the key, so objects are only ever made through it.
    class ConstructionKey {
        friend class Scene;
        ConstructionKey() = default;
    };
    SceneObject(ConstructionKey, Scene& scene, std::string name, SceneObject* parent);
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Scene& GetScene() const { return *_scene; }

    SceneObject* Parent() const { return _parent; }
    std::size_t ChildCount() const { return _children.size(); }
    SceneObject& Child(std::size_t index) const { return *_children.at(index); }
    SceneObject& CreateChild(std::string name);
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    // Moves this object under a new parent (null: to the top level), keeping its layout values.
    void SetParent(SceneObject* parent);
    // First descendant with that name, depth first, inactive ones included.
    SceneObject* FindDescendant(std::string_view name) const;

    bool IsActiveSelf() const { return _active; }
    bool IsActiveInHierarchy() const;
    void SetActive(bool active);

    bool KeepAcrossScenes() const { return _keepAcrossScenes; }
    void SetKeepAcrossScenes(bool keep) { _keepAcrossScenes = keep; }

    RectLayout& Layout() { return _layout; }
    const RectLayout& Layout() const { return _layout; }
    // The rectangle computed by the last layout pass (engine/Core/LayoutPass.h).
    const Rect& WorldRect() const { return _worldRect; }

    // Throws std::logic_error on an object that is being destroyed.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <typename T>
    T* GetComponent() const
    {
        for (const auto& c : _components)
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsDestroyRequested())
                return typed;
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        for (const auto& c : _components)
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->IsDestroyRequested())
                found.push_back(typed);
        return found;
    }

    // This object first, then its descendants depth first; inactive ones only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !IsActiveInHierarchy())
            return nullptr;
        if (auto* own = GetComponent<T>())
            return own;
        for (const auto& child : _children)
            if (auto* found = child->GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }

    template <typename T>
    T* GetComponentInParent() const
    {
        for (const SceneObject* o = this; o; o = o->_parent)
            if (auto* found = o->GetComponent<T>())
                return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Destroy was asked for this object or an ancestor; it goes at the end of the frame.
    bool IsDestroyRequested() const { return _destroyRequested; }

private:
    friend class Scene;
    friend class LayoutPass;

    void Attach(std::unique_ptr<Component> component);

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const
    {
        if (!includeInactive && !IsActiveInHierarchy())
            return;
        for (auto* c : GetComponents<T>())
            out.push_back(c);
        for (const auto& child : _children)
            child->CollectInChildren<T>(out, includeInactive);
    }

    Scene* _scene;
    std::string _name;
    SceneObject* _parent;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    RectLayout _layout;
    Rect _worldRect;
    bool _active = true;
    bool _keepAcrossScenes = false;
    bool _destroyRequested = false;
};

}  // namespace Engine
