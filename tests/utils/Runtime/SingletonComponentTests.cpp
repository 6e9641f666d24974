// SingletonComponent: finding or making the instance, surviving and non-surviving instances,
// duplicates, destruction, and hooks that throw. Each test runs on a fresh scene; the fixture
// resets the per-class state so nothing carries over to the next test.

#include "engine/Core/Scene.h"
#include "engine/Core/Services.h"
#include "utils/Runtime/SingletonComponent.h"
#include "utils/support/RecordingPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Ostrel::Utils::Tests {
namespace {

// Records every hook with the name of the object it ran on.
class Manager : public SingletonComponent<Manager> {
public:
    // Goes into the name of an object made on demand, as in "__Manager (Singleton)".
    static constexpr std::string_view SingletonName = "Manager";

    // Static, so entries can still be read after the instances and their scene are gone.
    static inline std::vector<std::string> journal;
    static inline bool throwInCreated = false;
    static inline bool throwInStarted = false;

    // Clears the inherited per-class state as well as the journal and switches declared here;
    // leaving out either half would let one test affect the next.
    static void Reset()
    {
        ResetForTests();
        journal.clear();
        throwInCreated = false;
        throwInStarted = false;
    }

protected:
    // The entry is written before the throw, so a hook that fails still shows up as having run.
    void SingletonCreated() override
    {
        journal.push_back("created " + Object().Name());
        if (throwInCreated)
            throw std::runtime_error("no config");
    }
    void SingletonStarted() override
    {
        journal.push_back("started " + Object().Name());
        if (throwInStarted)
            throw std::runtime_error("no config");
    }
    void SingletonDestroyed() override { journal.push_back("destroyed " + Object().Name()); }
};

// A second class, to show the state is kept per class.
class Registry : public SingletonComponent<Registry> {
public:
    static constexpr std::string_view SingletonName = "Registry";
    // This class keeps no journal or switches, so the inherited state is all there is to reset.
    static void Reset() { ResetForTests(); }
};

class SingletonComponentTest : public ::testing::Test {
protected:
    SingletonComponentTest()
    {
        Manager::Reset();
        Registry::Reset();
    }
    ~SingletonComponentTest() override
    {
        // The scene has to end before the resets. Left to member destruction it would end after
        // this body, and the instances going down with it could change the per-class state again.
        scene.reset();
        Manager::Reset();
        Registry::Reset();
    }

    // The flag is set while the component's creation is still pending, so it is already in place
    // when Flush runs the hooks. Callers that want the hooks to run must flush themselves.
    Manager& Place(const std::string& name, bool keep, Engine::SceneObject* parent = nullptr)
    {
        auto& manager = scene->CreateObject(name, parent).AddComponent<Manager>();
        manager.keepAcrossScenes = keep;
        return manager;
    }

    std::vector<std::string> Journal() const { return Manager::journal; }

    // Declaration order matters: the services hold a pointer to the platform, and the scene comes
    // last so that it is destroyed while both still exist.
    RecordingPlatform platform;
    Engine::ScopedServices services{nullptr, &platform};
    std::unique_ptr<Engine::Scene> scene = std::make_unique<Engine::Scene>();
};

TEST_F(SingletonComponentTest, FirstReadWithNoneInTheSceneCreatesANamedObject)
{
    Manager* first = Manager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Object().Name(), "__Manager (Singleton)");
    EXPECT_EQ(first->Object().Parent(), nullptr);
    EXPECT_FALSE(first->keepAcrossScenes);
    // The created hook ran inside the read; the started one waits for the next batch.
    EXPECT_TRUE(Manager::IsCreated());
    EXPECT_FALSE(Manager::IsStarted());
    EXPECT_EQ(Journal(), std::vector<std::string>{"created __Manager (Singleton)"});

    // Reading again gives the same object both before and after the started hook has run, and no
    // second component appears.
    EXPECT_EQ(Manager::Instance(), first);
    scene->Flush();
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_TRUE(Manager::IsStarted());
    EXPECT_EQ(scene->FindComponents<Manager>().size(), 1u);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"created __Manager (Singleton)", "started __Manager (Singleton)"}));

    Registry* registry = Registry::Instance();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(registry->Object().Name(), "__Registry (Singleton)");
    EXPECT_EQ(Manager::Instance(), first);
}

TEST_F(SingletonComponentTest, FirstReadFindsAComponentOnAnInactiveObjectInsteadOfCreating)
{
    auto& hidden = scene->CreateObject("Hidden");
    hidden.SetActive(false);
    // The component sits below the inactive object, so the search has to reach through an inactive
    // parent as well.
    Manager& placed = hidden.CreateChild("Managers").AddComponent<Manager>();

    EXPECT_EQ(Manager::Instance(), &placed);
    EXPECT_EQ(scene->FindObject("__Manager (Singleton)"), nullptr);
    EXPECT_FALSE(Manager::IsCreated());  // its object has never been active
}

TEST_F(SingletonComponentTest, NoActiveSceneGivesNoInstance)
{
    scene.reset();
    ASSERT_EQ(Engine::Scene::Active(), nullptr);
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(SingletonComponentTest, ASecondSurvivingInstanceIsDestroyedWithAWarningAndRunsNoHook)
{
    auto& level = scene->CreateObject("Level");
    Manager& first = Place("First", true, &level);
    Place("Second", true, &level);
    // Creation runs in the order of placing: First claims the role and leaves Level for the top of
    // the scene, then Second finds the role taken.
    scene->Flush();

    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_EQ(first.Object().Parent(), nullptr);
    EXPECT_TRUE(first.Object().KeepAcrossScenes());
    EXPECT_EQ(platform.lines, (std::vector<SystemLogLine>{
                                  {Engine::LogSeverity::Warning,
                                   "WARNING - SingletonComponent - Duplicate instance of Manager found on scene object "
                                   "'Second'. DESTROYING!"}}));

    // Unloading removes Level with everything still under it. First stays because it was moved out
    // and marked to be kept.
    scene->UnloadScene();
    scene->EndFrame();
    EXPECT_EQ(scene->FindObject("Second"), nullptr);
    EXPECT_EQ(scene->FindObject("Level"), nullptr);
    EXPECT_EQ(Manager::Instance(), &first);  // survived the unload; the duplicate's end changed nothing
    EXPECT_FALSE(Manager::IsDestroyed());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"created First", "started First"}));
}

TEST_F(SingletonComponentTest, ASurvivingInstanceFoundBeforeItsCreationStillMovesToTheTop)
{
    auto& level = scene->CreateObject("Level");
    Manager& placed = Place("Placed", true, &level);
    // This read makes Placed the instance before its creation has run. The later creation must not
    // take that as a sign that the work is done, or Placed would stay under Level and go with it.
    EXPECT_EQ(Manager::Instance(), &placed);  // found while still pending
    scene->Flush();

    EXPECT_EQ(placed.Object().Parent(), nullptr);
    scene->UnloadScene();
    scene->EndFrame();
    EXPECT_EQ(Manager::Instance(), &placed);
}

TEST_F(SingletonComponentTest, TheLaterOfTwoNonSurvivingInstancesBecomesTheInstance)
{
    Place("Older", false);
    Manager& newer = Place("Newer", false);
    scene->Flush();

    EXPECT_EQ(Manager::Instance(), &newer);
    // Newer takes over as the instance, but the created and started flags are per class and
    // already set by Older, so neither hook runs again.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"created Older", "started Older"}));
    EXPECT_TRUE(platform.lines.empty());
}

TEST_F(SingletonComponentTest, AfterTheSurvivingInstanceIsDestroyedNothingIsCreated)
{
    Manager& kept = Place("Kept", true);
    scene->Flush();
    scene->Destroy(kept.Object());
    scene->EndFrame();

    EXPECT_TRUE(Manager::IsDestroyed());
    // The destroyed flag makes a read return null here, where an untouched class would create a
    // new object.
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(scene->FindObject("__Manager (Singleton)"), nullptr);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"created Kept", "started Kept", "destroyed Kept"}));
}

TEST_F(SingletonComponentTest, ANonSurvivingInstanceGoneWithItsSceneResetsSoTheNextRunsBothHooks)
{
    Place("First", false);
    scene->Flush();
    ASSERT_TRUE(Manager::IsCreated());
    ASSERT_TRUE(Manager::IsStarted());

    // Ending the scene clears all three flags for an instance that is not kept. No "destroyed
    // First" entry is expected in the journal below, unlike for a kept instance.
    scene.reset();
    EXPECT_FALSE(Manager::IsCreated());
    EXPECT_FALSE(Manager::IsStarted());
    EXPECT_FALSE(Manager::IsDestroyed());

    scene = std::make_unique<Engine::Scene>();
    Manager& next = Place("Next", false);
    scene->Flush();
    EXPECT_EQ(Manager::Instance(), &next);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"created First", "started First", "created Next", "started Next"}));
}

TEST_F(SingletonComponentTest, AHookThatThrowsLeavesItsFlagSoTheNextInstanceRunsItAgain)
{
    // Each row pairs the switch that makes a hook throw with the flag that must then stay false,
    // so one body covers both hooks.
    const struct {
        const char* hook;
        bool* throwing;
        bool (*flag)();
        const char* logged;
    } cases[] = {
        {"created", &Manager::throwInCreated, &Manager::IsCreated, "ERROR - Scene - OnCreated failed: no config"},
        {"started", &Manager::throwInStarted, &Manager::IsStarted, "ERROR - Scene - OnStarted failed: no config"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hook);
        // Assigning the new scene directly would build it while the old one still existed.
        // Resetting first also lets the old instances go before the per-class state is cleared.
        scene.reset();  // scenes end in the reverse order of their making
        scene = std::make_unique<Engine::Scene>();
        Manager::Reset();
        platform.lines.clear();

        *c.throwing = true;
        Manager& first = Place("First", false);
        scene->Flush();
        EXPECT_FALSE(c.flag());
        // The failed hook does not cost First its role; only the flag stays unset, and exactly one
        // error is logged.
        EXPECT_EQ(Manager::Instance(), &first);
        EXPECT_EQ(platform.lines, (std::vector<SystemLogLine>{{Engine::LogSeverity::Error, c.logged}}));

        *c.throwing = false;
        // Second becomes the instance and, as the flag is still false, runs the hook that failed
        // for First.
        Place("Second", false);
        scene->Flush();
        EXPECT_TRUE(c.flag());
        const std::string hook = c.hook;
        // One entry each shows that the hook was not retried on First and ran once on Second.
        EXPECT_EQ(std::count(Manager::journal.begin(), Manager::journal.end(), hook + " First"), 1);
        EXPECT_EQ(std::count(Manager::journal.begin(), Manager::journal.end(), hook + " Second"), 1);
    }
}

}  // namespace
}  // namespace Ostrel::Utils::Tests
