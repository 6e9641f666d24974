#pragma once
// Small helpers on scene objects: a readable path for logs, walking and clearing the direct
// children, and get-or-add for components. The engine has no node type apart from the object (an
// object is its own place in the hierarchy), so the node helpers live here as well.

#include <cstddef>
#include <iterator>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/Core/SceneObject.h"

namespace Ostrel::Utils {

class SceneObjectExtension {
public:
    SceneObjectExtension() = delete;

    // The direct children of an object, read one at a time: the child count is read again at each
    // step, so children added while walking are visited and removing one ends the walk sooner (the
    // one after a removed earlier child is skipped). A child asked to be destroyed is still visited
    // until the end of the frame, as the engine keeps it until then. The walk ends early if the
    // parent itself is destroyed.
    class ChildObjects {
    public:
        class Iterator {
        public:
            using iterator_category = std::input_iterator_tag;
            using value_type = Engine::SceneObject;
            using difference_type = std::ptrdiff_t;
            using pointer = Engine::SceneObject*;
            using reference = Engine::SceneObject&;

            Iterator() = default;  // the end
            Iterator(const Engine::SceneObject* parent, std::size_t index) : _parent(parent), _index(index) {}

            reference operator*() const { return _parent->Child(_index); }
            pointer operator->() const { return &**this; }
            Iterator& operator++()
            {
                ++_index;
                return *this;
            }
            Iterator operator++(int)
            {
                Iterator before = *this;
                ++_index;
                return before;
            }
            friend bool operator==(const Iterator& a, const Iterator& b)
            {
                if (a.AtEnd() || b.AtEnd())
                    return a.AtEnd() && b.AtEnd();
                return a._parent.Get() == b._parent.Get() && a._index == b._index;
            }

        private:
            bool AtEnd() const
            {
                const Engine::SceneObject* parent = _parent.Get();
                return !parent || _index >= parent->ChildCount();
            }

            Engine::Handle<const Engine::SceneObject> _parent;
            std::size_t _index = 0;
        };

        explicit ChildObjects(const Engine::SceneObject& parent) : _parent(&parent) {}

        Iterator begin() const { return Iterator(_parent.Get(), 0); }
        Iterator end() const { return {}; }

    private:
        Engine::Handle<const Engine::SceneObject> _parent;
    };

    // The names from the top-level ancestor down to `object`, joined with "/".
    static std::string GetPath(const Engine::SceneObject& object);

    static ChildObjects GetChildrenObjects(const Engine::SceneObject& object) { return ChildObjects(object); }

    // Every direct child, last to first; each goes at the end of the frame.
    static void DestroyAllChildren(Engine::SceneObject& object);
    // Every direct child, last to first, at once (hooks included). Children that a destroy hook
    // adds survive; siblings a hook destroyed first are skipped. Like Scene::DestroyImmediate it is
    // for tools and tear-down, not for a hook that runs while the scene walks its tree.
    static void DestroyAllChildrenImmediate(Engine::SceneObject& object);

    // The object's component of type T, or a new one when it has none (a component asked to be
    // destroyed does not count). A new component waits for the next batch, as AddComponent does.
    template <typename T>
    static T& GetOrAddComponent(Engine::SceneObject& object)
    {
        if (T* existing = object.GetComponent<T>())
            return *existing;
        return object.AddComponent<T>();
    }

    // The same on the object that carries `component`.
    template <typename T>
    static T& GetOrAddComponent(const Engine::Component& component)
    {
        return GetOrAddComponent<T>(component.Object());
    }
};

}  // namespace Ostrel::Utils
