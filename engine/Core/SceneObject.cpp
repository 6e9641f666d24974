/*
 * Turns layout values into rectangles and edits the object tree. An object is owned by one list,
 * its parent's children or, without a parent, the scene's roots, and moving it means moving its
 * unique_ptr within or between such lists. Activity in the hierarchy is worked out on demand by
 * walking up the parents, so edits that can flip it compare the answer before and after and tell
 * the scene only when it differs.
 */
#include "engine/Core/SceneObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Core/Scene.h"

namespace Engine {

Rect RectLayout::Resolve(const Rect& parent) const
{
    const Vec2 aMin{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    const Vec2 aMax{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    const Vec2 size{aMax.x - aMin.x + sizeDelta.x, aMax.y - aMin.y + sizeDelta.y};
    // The pivot's place within the anchor span; with equal anchors the span is zero and this is
    // simply the anchor point.
    const Vec2 reference{aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
    const Vec2 pivotAt = reference + anchoredPosition;
    return {pivotAt.x - pivot.x * size.x, pivotAt.y - pivot.y * size.y, size.x, size.y};
}

RectLayout RectLayout::Stretch(float left, float top, float right, float bottom)
{
    RectLayout layout;
    layout.anchorMin = {0, 0};
    layout.anchorMax = {1, 1};
    layout.pivot = {0.5f, 0.5f};
    // Stretch(10, 20, 30, 40) in a 200x100 parent at the origin gives sizeDelta (-40, -60) and
    // anchoredPosition (-10, -10), which Resolve turns into x 10, y 20, width 160, height 40.
    layout.sizeDelta = {-(left + right), -(top + bottom)};
    layout.anchoredPosition = {(left - right) / 2, (top - bottom) / 2};
    return layout;
}

RectLayout RectLayout::At(Vec2 anchor, Vec2 size, Vec2 offset)
{
    RectLayout layout;
    layout.anchorMin = anchor;
    layout.anchorMax = anchor;
    // Sharing the anchor keeps the object inside the corner it hangs on: anchor (1, 1) with size
    // 50x20 in a 200x100 parent starts at (150, 80).
    layout.pivot = anchor;
    layout.sizeDelta = size;
    layout.anchoredPosition = offset;
    return layout;
}

SceneObject::SceneObject(ConstructionKey, Scene& scene, std::string name, SceneObject* parent)
    : _scene(&scene), _name(std::move(name)), _parent(parent)
{
}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::CreateChild(std::string name) { return _scene->CreateObject(std::move(name), this); }

bool SceneObject::IsActiveInHierarchy() const
{
    for (const SceneObject* o = this; o; o = o->_parent)
        if (!o->_active)
            return false;
    return true;
}

void SceneObject::SetActive(bool active)
{
    if (_active == active)
        return;
    // Read before the flag changes; under an inactive parent both answers are false and the scene
    // hears nothing.
    const bool was = IsActiveInHierarchy();
    _active = active;
    if (was != IsActiveInHierarchy())
        _scene->OnHierarchyActiveChanged(*this);
}

std::size_t SceneObject::SiblingIndex() const
{
    const auto& siblings = _parent ? _parent->_children : _scene->_roots;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return i;
    return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index)
{
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    const std::size_t from = SiblingIndex();
    // The index counts positions after removal, so moving A to 1 in [A, B, C] gives [B, A, C]; too
    // large an index means last.
    index = std::min(index, siblings.size() - 1);
    // Ownership is taken out first, since erasing a filled slot would delete this object.
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void SceneObject::SetParent(SceneObject* parent)
{
    // Checked before anything changes, so a throw leaves the tree intact; a cycle would make every
    // walk up the parents endless.
    for (const SceneObject* o = parent; o; o = o->_parent)
        if (o == this)
            throw std::invalid_argument("an object cannot become a child of itself or of its descendants");
    if (parent == _parent)
        return;
    const bool was = IsActiveInHierarchy();
    auto& from = _parent ? _parent->_children : _scene->_roots;
    // SiblingIndex searches the list that _parent selects, so it must run before _parent is
    // reassigned.
    const std::size_t at = SiblingIndex();
    auto self = std::move(from[at]);
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(at));
    _parent = parent;
    auto& to = _parent ? _parent->_children : _scene->_roots;
    to.push_back(std::move(self));
    if (was != IsActiveInHierarchy())
        _scene->OnHierarchyActiveChanged(*this);
}

SceneObject* SceneObject::FindDescendant(std::string_view name) const
{
    for (const auto& child : _children) {
        // An object being destroyed is not returned itself, but the search still goes below it.
        if (child->_name == name && !child->_destroyRequested)
            return child.get();
        if (auto* found = child->FindDescendant(name))
            return found;
    }
    return nullptr;
}

void SceneObject::Attach(std::unique_ptr<Component> component)
{
    // A hook of this object's teardown that adds a component would grow the list the teardown is
    // walking, and the component would be freed with the object anyway.
    if (_destroyRequested)
        throw std::logic_error("cannot add a component to '" + _name + "', which is being destroyed");
    // The owner is set before Register and OnAttached run, so both see a component that already
    // belongs to its object.
    component->_object = this;
    Component& ref = *component;
    _components.push_back(std::move(component));
    _scene->Register(ref);
    ref.OnAttached();
}

}  // namespace Engine
