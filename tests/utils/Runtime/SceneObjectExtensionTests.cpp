// SceneObjectExtension: paths, walking children that change under the walk, clearing children
// (deferred and at once, with hooks that change the children), and get-or-add.

#include "engine/Core/Scene.h"
#include "utils/Runtime/SceneObjectExtension.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Ostrel::Utils::Tests {
namespace {

// Writes its object's name to a shared journal when destroyed, then runs an optional action.
class DestroyProbe : public Engine::Component {
public:
    // Not owned; while it is null the destruction goes unrecorded.
    std::vector<std::string>* journal = nullptr;
    // Runs after the journal entry is written, so whatever it destroys is journaled after this
    // object.
    std::function<void()> onDestroyed;

protected:
    void OnDestroyed() override
    {
        if (journal)
            journal->push_back(Object().Name());
        if (onDestroyed)
            onDestroyed();
    }
};

// Has no behaviour of its own; the get-or-add test only needs a type it can count and compare by
// address.
class Marker : public Engine::Component {};

class SceneObjectExtensionTest : public ::testing::Test {
protected:
    // Canvas > Panel > {A, B, C}; every child of Panel records its destruction.
    SceneObjectExtensionTest()
        : canvas(scene.CreateObject("Canvas")), panel(canvas.CreateChild("Panel"))
    {
        for (const char* name : {"A", "B", "C"})
            panel.CreateChild(name).AddComponent<DestroyProbe>().journal = &journal;
        // Completes the pending creations, so each test body starts from a settled tree.
        scene.Flush();
    }

    // Dereferences both lookups unchecked, so the name must belong to an object that is still in
    // the scene and carries a probe.
    DestroyProbe& Probe(const char* name) { return *scene.FindObject(name)->GetComponent<DestroyProbe>(); }

    // Goes through the range under test rather than indexing the children directly, and copies the
    // names so that the result stays valid when the tree changes later.
    std::vector<std::string> ChildNames(const Engine::SceneObject& object)
    {
        std::vector<std::string> names;
        for (Engine::SceneObject& child : SceneObjectExtension::GetChildrenObjects(object))
            names.push_back(child.Name());
        return names;
    }

    std::vector<std::string> journal;  // outlives the scene, whose end destroys the probes
    // Must be declared before the two references below, because members are initialized in
    // declaration order and the constructor creates both objects in this scene.
    Engine::Scene scene;
    Engine::SceneObject& canvas;
    Engine::SceneObject& panel;
};

TEST_F(SceneObjectExtensionTest, PathRunsFromTheTopLevelAncestor)
{
    auto& deep = scene.FindObject("B")->CreateChild("Label");
    const struct {
        Engine::SceneObject* object;
        const char* path;
    } cases[] = {
        {&canvas, "Canvas"},
        {&panel, "Canvas/Panel"},
        {&deep, "Canvas/Panel/B/Label"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SceneObjectExtension::GetPath(*c.object), c.path);

    // Detaching makes the label its own top level, so the path loses all three ancestors instead
    // of keeping a remembered prefix.
    deep.SetParent(nullptr);
    EXPECT_EQ(SceneObjectExtension::GetPath(deep), "Label");
}

TEST_F(SceneObjectExtensionTest, ChildrenComeInChildOrder)
{
    EXPECT_EQ(ChildNames(panel), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(ChildNames(canvas), std::vector<std::string>{"Panel"});
    EXPECT_TRUE(ChildNames(*scene.FindObject("A")).empty());

    // Moving C to the front shifts A and B up by one without changing their relative order.
    scene.FindObject("C")->SetSiblingIndex(0);
    EXPECT_EQ(ChildNames(panel), (std::vector<std::string>{"C", "A", "B"}));
}

TEST_F(SceneObjectExtensionTest, ChildrenAreReadAgainAtEachStep)
{
    std::vector<std::string> seen;
    // The walk goes by index over the live list. Index 0 gives A, and D is appended: A, B, C, D.
    // Index 1 gives B, and A is removed: B, C, D. Index 2 is now D, so the walk ends without
    // visiting C.
    for (Engine::SceneObject& child : SceneObjectExtension::GetChildrenObjects(panel)) {
        seen.push_back(child.Name());
        if (child.Name() == "A")
            panel.CreateChild("D");
        if (child.Name() == "B")
            scene.DestroyImmediate(*scene.FindObject("A"));  // C moves to index 1 and is passed over
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "D"}));
}

TEST_F(SceneObjectExtensionTest, DestroyingAllChildrenGoesLastToFirst)
{
    // Both functions share a signature, so one loop body checks them; the flag marks the variant
    // whose effect waits for the end of the frame.
    const struct {
        const char* name;
        void (*destroy)(Engine::SceneObject&);
        bool deferred;
    } cases[] = {
        {"at the end of the frame", &SceneObjectExtension::DestroyAllChildren, true},
        {"at once", &SceneObjectExtension::DestroyAllChildrenImmediate, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        // The first case finds the fixture's children still there and adds nothing; the second has
        // to rebuild the three that the first destroyed.
        for (const char* name : {"A", "B", "C"})
            if (!scene.FindObject(name))
                panel.CreateChild(name).AddComponent<DestroyProbe>().journal = &journal;
        scene.Flush();

        c.destroy(panel);
        // Until EndFrame the deferred variant leaves all three children attached and no
        // destruction hook has run.
        if (c.deferred) {
            EXPECT_EQ(panel.ChildCount(), 3u);
            EXPECT_TRUE(journal.empty());
            scene.EndFrame();
        }
        EXPECT_EQ(journal, (std::vector<std::string>{"C", "B", "A"}));
        EXPECT_EQ(panel.ChildCount(), 0u);
        EXPECT_EQ(scene.FindObject("Panel"), &panel);
    }
}

TEST_F(SceneObjectExtensionTest, DestroyingAtOnceCopesWithHooksThatChangeTheChildren)
{
    // C's hook takes B down first and adds a new child; B is not destroyed twice, A still goes,
    // and the newcomer stays.
    Probe("C").onDestroyed = [this] {
        scene.DestroyImmediate(*scene.FindObject("B"));
        panel.CreateChild("Late");
    };
    // The journal order follows the nesting: C is written first, its hook then destroys B, and the
    // outer loop carries on with A.
    SceneObjectExtension::DestroyAllChildrenImmediate(panel);

    EXPECT_EQ(journal, (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(ChildNames(panel), std::vector<std::string>{"Late"});
}

TEST_F(SceneObjectExtensionTest, GetOrAddComponentReusesALiveComponentOnly)
{
    auto& a = *scene.FindObject("A");
    Marker& added = SceneObjectExtension::GetOrAddComponent<Marker>(a);
    EXPECT_EQ(&SceneObjectExtension::GetOrAddComponent<Marker>(a), &added);
    // Passing a component looks on the object that component belongs to, so the same marker comes
    // back.
    EXPECT_EQ(&SceneObjectExtension::GetOrAddComponent<Marker>(Probe("A")), &added);
    EXPECT_EQ(a.GetComponents<Marker>().size(), 1u);

    scene.Destroy(added);
    // A marker handed to Destroy no longer counts as present, even before the frame ends, so a new
    // one is added at once.
    Marker& replacement = SceneObjectExtension::GetOrAddComponent<Marker>(a);
    EXPECT_NE(&replacement, &added);
    scene.EndFrame();
    // After the frame's end only the replacement is left, which shows that the old marker did go
    // and took nothing else with it.
    EXPECT_EQ(a.GetComponents<Marker>(), std::vector<Marker*>{&replacement});
}

}  // namespace
}  // namespace Ostrel::Utils::Tests
