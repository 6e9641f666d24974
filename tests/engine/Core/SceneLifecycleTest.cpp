/*
 * Drives a scene frame by frame and compares the order of component hooks with an expected
 * journal. Recorder components write each hook into the journal as it runs, so a test can clear it
 * after a setup frame and then look only at what its own step caused. The later tests use scenes
 * of their own to check logging of refusals and exceptions, deferred calls, pollers, audio and the
 * choice of the active scene. Hooks mostly run inside a frame, so many checks come in pairs, one
 * before the frame and one after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Audio/AudioSource.h"
#include "engine/Core/Scene.h"
#include "engine/Tasks/Task.h"

namespace {

using Journal = std::vector<std::string>;

// Writes every hook into a shared journal as "<name>.<hook>".
class Recorder : public Engine::Component {
public:
    // The journal is held by reference and is written to until OnDestroyed, so it has to outlive
    // the scene that owns the component.
    Recorder(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}

    // Called after the "created" entry is written, so whatever the callback adds is journaled
    // behind it. Set it before the first frame, since creation runs once.
    std::function<void(Recorder&)> onCreated;
    int updates = 0;

protected:
    void OnCreated() override
    {
        _journal.push_back(_name + ".created");
        if (onCreated)
            onCreated(*this);
    }
    void OnStarted() override { _journal.push_back(_name + ".started"); }
    void OnEnabled() override { _journal.push_back(_name + ".enabled"); }
    void OnDisabled() override { _journal.push_back(_name + ".disabled"); }
    void OnUpdate(float) override
    {
        ++updates;
        _journal.push_back(_name + ".update");
    }
    void OnDestroyed() override { _journal.push_back(_name + ".destroyed"); }

private:
    Journal& _journal;
    std::string _name;
};

class SceneLifecycleTest : public ::testing::Test {
protected:
    Journal journal;  // outlives the scene, whose tear-down still writes to it
    Engine::Scene scene{[](Engine::LogSeverity, const std::string&) {}};

    Recorder& Add(Engine::SceneObject& object, const std::string& name) { return object.AddComponent<Recorder>(journal, name); }
    void Frame() { scene.RunFrame(1.0 / 60); }
};

TEST_F(SceneLifecycleTest, BatchRunsAllCreationHooksBeforeAnyStartAndStartBeforeFirstUpdate)
{
    auto& a = scene.CreateObject("a");
    auto& b = scene.CreateObject("b");
    Add(a, "A");
    Add(b, "B");
    EXPECT_TRUE(journal.empty()) << "hooks must wait for the frame";

    Frame();
    // Each hook goes through the whole batch before the next hook begins, so B.created comes
    // before A.enabled. A component can therefore rely on its neighbours having been created when
    // it is enabled or started.
    EXPECT_EQ(journal, (Journal{"A.created", "B.created", "A.enabled", "B.enabled", "A.started", "B.started", "A.update", "B.update"}));
}

TEST_F(SceneLifecycleTest, ComponentsAddedByACreationHookFormTheNextBatchOfTheSameFrame)
{
    auto& a = scene.CreateObject("a");
    // Late joins while A's batch is already being created. It goes through created, enabled and
    // started as a second batch, yet before the updates, so both components update in this same
    // frame.
    Add(a, "A").onCreated = [&](Recorder&) { Add(a, "Late"); };
    Frame();
    EXPECT_EQ(journal, (Journal{"A.created", "A.enabled", "A.started", "Late.created", "Late.enabled", "Late.started", "A.update",
                                "Late.update"}));
}

TEST_F(SceneLifecycleTest, DisablingAParentDisablesChildrenAndReactivatingEnablesThem)
{
    auto& parent = scene.CreateObject("parent");
    auto& child = parent.CreateChild("child");
    auto& recorder = Add(child, "C");
    Frame();
    journal.clear();

    parent.SetActive(false);
    EXPECT_EQ(journal, (Journal{"C.disabled"}));
    EXPECT_FALSE(recorder.IsActiveAndEnabled());
    Frame();
    // The one update comes from the frame before the parent was switched off.
    EXPECT_EQ(recorder.updates, 1) << "an inactive child must not update";

    journal.clear();
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"C.enabled"}));
}

TEST_F(SceneLifecycleTest, ComponentOnInactiveObjectWaitsUntilTheObjectIsActive)
{
    auto& parent = scene.CreateObject("parent");
    parent.SetActive(false);
    Add(parent.CreateChild("child"), "C");
    Frame();
    EXPECT_TRUE(journal.empty());
    EXPECT_NE(scene.FindComponent<Recorder>(), nullptr) << "lookup includes inactive objects";

    parent.SetActive(true);
    Frame();
    EXPECT_EQ(journal, (Journal{"C.created", "C.enabled", "C.started", "C.update"}));
}

// Code that shows an object uses its components in the same call: once the scene runs, they are
// created and enabled inside the SetActive, and can own a task at once.
TEST_F(SceneLifecycleTest, WaitingComponentsAreCreatedAsTheirObjectBecomesActive)
{
    // This first frame makes the scene a running one. That is what lets SetActive below create
    // components at once instead of leaving them for the next frame.
    Frame();
    auto& parent = scene.CreateObject("parent");
    parent.SetActive(false);
    auto& child = parent.CreateChild("child");
    auto& recorder = Add(child, "C");
    auto& hidden = child.CreateChild("hidden");
    hidden.SetActive(false);
    Add(hidden, "H");
    Frame();
    ASSERT_TRUE(journal.empty());

    parent.SetActive(true);
    // H stays out of the journal because its own object is switched off, even though its ancestors
    // are now active.
    EXPECT_EQ(journal, (Journal{"C.created", "C.enabled"})) << "an object still inactive below waits on";
    bool ran = false;
    // The flag is a parameter and not a capture: a coroutine keeps its parameters in its own
    // frame, while captures live in the lambda object and would die with it.
    const auto task = [](bool& flag) -> Engine::Task {
        co_await Engine::WaitSeconds{0};
        flag = true;
    };
    // The component is created and enabled but not yet started, and a nonzero id shows that it can
    // already own a task.
    EXPECT_NE(recorder.StartTask(task(ran)), 0u);
    Frame();
    EXPECT_TRUE(ran);
    EXPECT_EQ(journal, (Journal{"C.created", "C.enabled", "C.started", "C.update"}));
}

TEST_F(SceneLifecycleTest, DestructionIsDeferredToTheEndOfTheFrame)
{
    auto& object = scene.CreateObject("doomed");
    auto& recorder = Add(object, "D");
    // The handle follows the component's lifetime, so it can be tested after the object is gone,
    // when the plain reference must no longer be used.
    Engine::Handle<Recorder> handle(&recorder);
    Frame();
    journal.clear();

    scene.Destroy(object);
    EXPECT_TRUE(handle) << "still alive until the end of the frame";
    // Lookups stop finding the object as soon as Destroy is called, although the object itself
    // lives on until the frame ends.
    EXPECT_EQ(scene.FindObject("doomed"), nullptr);
    EXPECT_EQ(scene.FindComponent<Recorder>(), nullptr);
    EXPECT_TRUE(journal.empty());

    Frame();
    EXPECT_EQ(journal, (Journal{"D.disabled", "D.destroyed"})) << "no update after Destroy";
    EXPECT_FALSE(handle);
}

TEST_F(SceneLifecycleTest, DestroyingOneComponentKeepsItsSiblings)
{
    auto& object = scene.CreateObject("o");
    auto& first = Add(object, "A");
    Add(object, "B");
    Frame();
    journal.clear();
    scene.Destroy(first);
    Frame();
    // B updates before A is taken down because removal waits for the end of the frame. A gets no
    // update in between, since it was already marked for destruction.
    EXPECT_EQ(journal, (Journal{"B.update", "A.disabled", "A.destroyed"}));
    EXPECT_EQ(object.Components().size(), 1u);
}

TEST_F(SceneLifecycleTest, SceneChangeKeepsOnlyMarkedObjects)
{
    auto& kept = scene.CreateObject("kept");
    kept.SetKeepAcrossScenes(true);
    Add(kept, "K");
    Add(scene.CreateObject("gone"), "G");
    Frame();
    scene.UnloadScene();
    Frame();
    EXPECT_NE(scene.FindObject("kept"), nullptr);
    EXPECT_EQ(scene.FindObject("gone"), nullptr);
    EXPECT_EQ(scene.Roots().size(), 1u);
}

TEST_F(SceneLifecycleTest, TearDownRunsDisableAndDestroyHooks)
{
    // Declared outside the block because the scene's destructor still runs hooks that write to it.
    Journal outside;
    {
        Engine::Scene local{[](Engine::LogSeverity, const std::string&) {}};
        local.CreateObject("o").AddComponent<Recorder>(outside, "T");
        local.RunFrame(0);
        // Drops the entries of the first frame, so only those written by the scene's destructor
        // remain.
        outside.clear();
    }
    EXPECT_EQ(outside, (Journal{"T.disabled", "T.destroyed"}));
}

// A hook that runs while its object is torn down and adds a component to that object must not
// pull the component list out from under the teardown; the addition is refused and logged.
TEST_F(SceneLifecycleTest, AComponentAddedToAnObjectBeingDestroyedIsRefused)
{
    // Tries to grow its own object during teardown. Sixty-four additions per hook would outgrow a
    // small list's storage, so an addition that was let through while the list is being walked
    // would be likely to show.
    struct Grows : Engine::Component {
        bool onDisable = false;
        void OnDisabled() override
        {
            if (onDisable)
                for (int i = 0; i < 64; ++i)
                    Object().AddComponent<Engine::Component>();
        }
        void OnDestroyed() override
        {
            for (int i = 0; i < 64; ++i)
                Object().AddComponent<Engine::Component>();
        }
    };
    // Both ways of destroying are run, at once and at the end of the frame, since the refusal has
    // to hold in each.
    for (const bool immediate : {true, false}) {
        std::vector<std::string> lines;
        {
            Engine::Scene local{[&](Engine::LogSeverity, const std::string& line) { lines.push_back(line); }};
            auto& object = local.CreateObject("doomed");
            object.AddComponent<Engine::Component>();
            // One component adds from both hooks and the next only from OnDestroyed, so additions
            // are tried in the disable step as well as in the destroy step.
            object.AddComponent<Grows>().onDisable = true;
            object.AddComponent<Grows>();
            local.RunFrame(0);
            if (immediate) {
                local.DestroyImmediate(object);
            } else {
                local.Destroy(object);
                local.RunFrame(0);
            }
            EXPECT_EQ(local.FindObject("doomed"), nullptr);
            // A new object and one more frame show that the scene still works after the refused
            // additions.
            auto& survivor = local.CreateObject("survivor");
            local.RunFrame(0);
            EXPECT_EQ(local.FindObject("survivor"), &survivor);
        }
        EXPECT_FALSE(lines.empty()) << "the refusal is logged";
        // Each line has to be about the refusal, so an unrelated error logged during teardown
        // fails the test too.
        for (const auto& line : lines)
            EXPECT_NE(line.find("being destroyed"), std::string::npos) << line;
    }
}

TEST_F(SceneLifecycleTest, HookThatThrowsIsLoggedAndTheFrameGoesOn)
{
    std::vector<std::string> lines;
    Engine::Scene local{[&](Engine::LogSeverity, const std::string& line) { lines.push_back(line); }};
    struct Throws : Engine::Component {
        void OnUpdate(float) override { throw std::runtime_error("boom"); }
    };
    // Made before the good object, so with updates in creation order the exception comes first and
    // would cut off the other update if it escaped.
    local.CreateObject("bad").AddComponent<Throws>();
    auto& good = local.CreateObject("good").AddComponent<Recorder>(journal, "G");
    local.RunFrame(0.016);
    EXPECT_EQ(good.updates, 1);
    // One throwing update in one frame gives exactly one line, and that line carries the
    // exception's text.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("boom"), std::string::npos);
}

TEST_F(SceneLifecycleTest, CreateNowRunsCreationAtOnceAndStartWithTheNextBatch)
{
    auto& recorder = Add(scene.CreateObject("now"), "N");
    scene.CreateNow(recorder);
    // Only creation and enabling are brought forward. The next frame adds started and update
    // without repeating the first two hooks.
    EXPECT_EQ(journal, (Journal{"N.created", "N.enabled"}));
    Frame();
    EXPECT_EQ(journal, (Journal{"N.created", "N.enabled", "N.started", "N.update"}));
}

}  // namespace

namespace {

TEST(SceneServicesTest, DeferredCallsRunNextFrameAndPollersUntilRemoved)
{
    Engine::Scene scene{[](Engine::LogSeverity, const std::string&) {}};
    std::vector<std::string> order;
    // The inner call is queued while the first one runs, so it waits for the second frame. The
    // third frame shows that neither call is repeated.
    scene.Defer([&] {
        order.push_back("deferred");
        scene.Defer([&] { order.push_back("deferred-by-deferred"); });
    });
    std::uint64_t poller = 0;
    int polls = 0;
    // The id is known only once AddPoller returns, hence the capture by reference. The poller
    // removes itself on its second call, from inside that call, so three frames give two polls.
    poller = scene.AddPoller([&] {
        if (++polls == 2)
            scene.RemovePoller(poller);
    });
    EXPECT_TRUE(order.empty());
    scene.RunFrame(0.016);
    EXPECT_EQ(order, (std::vector<std::string>{"deferred"}));
    scene.RunFrame(0.016);
    scene.RunFrame(0.016);
    EXPECT_EQ(order, (std::vector<std::string>{"deferred", "deferred-by-deferred"}));
    EXPECT_EQ(polls, 2);
    EXPECT_FALSE(scene.HasPendingWork());
}

TEST(SceneServicesTest, AudioSourcePlaysThroughTheScenesDevice)
{
    Engine::Scene scene;
    Engine::SilentAudioDevice device;
    scene.SetAudioDevice(&device);
    auto& source = scene.CreateObject("speaker").AddComponent<Engine::AudioSource>();
    source.clip = "sounds/hum.wav";
    source.loop = true;
    // Runs the creation hooks first, so the source is created and enabled before it is asked to
    // play.
    scene.RunFrame(0);
    source.Play();
    source.PlayOneShot("sounds/beep.wav", 0.3f);
    EXPECT_TRUE(source.IsPlaying());
    source.Object().SetActive(false);
    EXPECT_FALSE(source.IsPlaying()) << "a disabled source falls silent";
    // The history holds what was played, not what is still sounding: the hum is entry 0 and the
    // beep entry 1, even after the source was silenced.
    ASSERT_EQ(device.History().size(), 2u);
    EXPECT_EQ(device.History()[1].clip, "sounds/beep.wav");
    EXPECT_FLOAT_EQ(device.History()[1].volume, 0.3f);
    // The device is declared after the scene and is therefore destroyed first, so the scene must
    // let go of its pointer here.
    scene.SetAudioDevice(nullptr);
}

}  // namespace

namespace {

// Of the scenes still alive, the one made last is the active one. The scene made by the
// reassignment takes over, its reset hands the role back to second, and with no scene left the
// result is null.
TEST(SceneServicesTest, ActiveSceneSurvivesScenesDyingOutOfOrder)
{
    auto first = std::make_unique<Engine::Scene>();
    EXPECT_EQ(Engine::Scene::Active(), first.get());
    auto second = std::make_unique<Engine::Scene>();
    first = std::make_unique<Engine::Scene>();  // the replaced scene dies after its successor was made
    EXPECT_EQ(Engine::Scene::Active(), first.get());
    first.reset();
    EXPECT_EQ(Engine::Scene::Active(), second.get());
    second.reset();
    EXPECT_EQ(Engine::Scene::Active(), nullptr);
}

}  // namespace
