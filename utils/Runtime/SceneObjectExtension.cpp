/*
 * Builds a slash-joined path by climbing parent links, and clears an object's direct children in
 * two ways. Deferred destruction walks the child indices directly, while immediate destruction
 * first copies handles and resolves each one just before use.
 */
#include "utils/Runtime/SceneObjectExtension.h"

#include <vector>

#include "engine/Core/Scene.h"

namespace Ostrel::Utils {
namespace {
// Taken before any child goes, so a destroy hook that changes the children cannot shift the
// indices under the loop.
std::vector<Engine::Handle<Engine::SceneObject>> ChildHandles(const Engine::SceneObject& object)
{
    std::vector<Engine::Handle<Engine::SceneObject>> children;
    children.reserve(object.ChildCount());
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        children.emplace_back(&object.Child(i));
    return children;
}
}  // namespace

std::string SceneObjectExtension::GetPath(const Engine::SceneObject& object)
{
    // Names are gathered from the object upwards, so C under B under A is stored as C, B, A and
    // the reverse walk writes A/B/C.
    std::vector<const std::string*> names;
    for (const Engine::SceneObject* o = &object; o; o = o->Parent())
        names.push_back(&o->Name());
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (it != names.rbegin())
            path += '/';
        path += **it;
    }
    return path;
}

void SceneObjectExtension::DestroyAllChildren(Engine::SceneObject& object)
{
    Engine::Scene& scene = object.GetScene();
    // The test compares i before lowering it: three children give 2, 1, 0, and with none the body
    // never runs.
    for (std::size_t i = object.ChildCount(); i-- > 0;)
        scene.Destroy(object.Child(i));
}

void SceneObjectExtension::DestroyAllChildrenImmediate(Engine::SceneObject& object)
{
    Engine::Scene& scene = object.GetScene();
    const auto children = ChildHandles(object);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Engine::SceneObject* child = it->Get())
            scene.DestroyImmediate(*child);
}

}  // namespace Ostrel::Utils
