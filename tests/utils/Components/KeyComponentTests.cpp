// The physical-keyboard components: ShortcutEventInvoker's two keys, KeyboardButton's click of
// its button (and its absence where there is no keyboard), and ActiveToggler, with key presses
// dispatched by the running scene.

#include "engine/UI/Button.h"
#include "engine/UI/PanelGroup.h"
#include "utils/Runtime/Components/ActiveToggler.h"
#include "utils/Runtime/Components/KeyboardButton.h"
#include "utils/Runtime/Components/ShortcutEventInvoker.h"
#include "utils/Components/ComponentScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace Ostrel::Utils::Tests {
namespace {

using Engine::KeyCode;
using Kind = Engine::InputEvent::Kind;

// Plays scripted key presses to components in a running scene and counts what they set off. A test
// builds an object with one key component, then hands Play a list of frames. Each frame's keys are
// queued together and one scene frame runs, so grouping decides which presses arrive at the same
// time, and an empty group lets a frame pass with nothing new. The table tests reuse one scene for
// their cases, so each case destroys its object and the bound keys are let go before the next one
// starts.
struct Key {
    Kind kind;
    KeyCode key;
};
using Frame = std::vector<Key>;

class KeyComponentTest : public ComponentScene {
protected:
    void Play(const std::vector<Frame>& frames)
    {
        for (const Frame& frame : frames) {
            for (const Key& k : frame)
                Queue(k.kind, k.key);
            Frames(1);
        }
    }
};

// The count goes up when the second key goes down while the first is already held or goes down in
// the same frame. Holding the second key on adds nothing, and a new press after a release counts
// again.
TEST_F(KeyComponentTest, ShortcutNeedsTheFirstKeyHeldWhenTheSecondGoesDown)
{
    // Both ctrl constants carry Tab, the key that the cases bind as the first one.
    const Key ctrlDown{Kind::KeyDown, KeyCode::Tab};
    const Key ctrlUp{Kind::KeyUp, KeyCode::Tab};
    const Key sDown{Kind::KeyDown, KeyCode::S};
    const Key sUp{Kind::KeyUp, KeyCode::S};
    // Each inner brace is one frame. For example {{ctrlDown}, {sDown}, {}, {}, {sUp}} runs five
    // frames, and S stays down through the two empty ones, so a shortcut that fired on a held key
    // would count more than the expected 1.
    const struct {
        const char* name;
        KeyCode first;
        KeyCode second;
        std::vector<Frame> frames;
        int fired;
    } cases[] = {
        {"held, then pressed", KeyCode::Tab, KeyCode::S, {{ctrlDown}, {sDown}, {sUp}}, 1},
        {"both in one frame", KeyCode::Tab, KeyCode::S, {{ctrlDown, sDown}}, 1},
        {"pressed alone", KeyCode::Tab, KeyCode::S, {{sDown}, {sUp}}, 0},
        {"second key held on is one press", KeyCode::Tab, KeyCode::S, {{ctrlDown}, {sDown}, {}, {}, {sUp}}, 1},
        {"second key down before the first", KeyCode::Tab, KeyCode::S, {{sDown}, {ctrlDown}, {}}, 0},
        {"first key released before", KeyCode::Tab, KeyCode::S, {{ctrlDown}, {ctrlUp}, {sDown}}, 0},
        {"pressed twice while held", KeyCode::Tab, KeyCode::S, {{ctrlDown}, {sDown}, {sUp}, {sDown}}, 2},
        {"one key for both", KeyCode::Escape, KeyCode::Escape,
         {{{Kind::KeyDown, KeyCode::Escape}}, {}, {{Kind::KeyUp, KeyCode::Escape}}}, 1},
        {"keys left unset", KeyCode::None, KeyCode::None, {{{Kind::KeyDown, KeyCode::None}}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& object = scene.CreateObject("Shortcut");
        auto& shortcut = object.AddComponent<ShortcutEventInvoker>();
        shortcut.firstKey = c.first;
        shortcut.secondKey = c.second;
        int fired = 0;
        shortcut.onShortcut.AddListener([&] { ++fired; });
        // One frame passes without input, so the component has been through a frame by the time
        // the first key is queued.
        Frames(1);
        Play(c.frames);
        EXPECT_EQ(fired, c.fired);
        // The object goes before the releases are played, so they cannot reach this case's
        // listener, which refers to the local counter.
        scene.DestroyImmediate(object);
        // Some cases end with keys down: "both in one frame" leaves Tab and S held. Without these
        // releases the next case would start with its first key already pressed, and "pressed
        // alone" could fire.
        Play({{ctrlUp, sUp, {Kind::KeyUp, KeyCode::Escape}}});
    }
}

TEST_F(KeyComponentTest, KeyboardButtonClicksItsButtonOnlyWhileItAcceptsInput)
{
    // Each setUp changes one thing that should block the click, on the button itself or on the
    // panel above it. The lambdas take auto parameters, which is why the AddComponent call on the
    // panel needs the template keyword.
    const struct {
        const char* name;
        std::function<void(Engine::SceneObject& panel, Engine::Button& button)> setUp;
        int clicks;
    } cases[] = {
        {"accepts input", [](auto&, auto&) {}, 1},
        {"not interactable", [](auto&, auto& b) { b.interactable = false; }, 0},
        {"button switched off", [](auto&, auto& b) { b.SetEnabled(false); }, 0},
        {"panel takes no input", [](auto& p, auto&) { p.template AddComponent<Engine::PanelGroup>().interactable = false; }, 0},
        {"panel hidden", [](auto& p, auto&) { p.SetActive(false); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& panel = scene.CreateObject("Panel");
        auto& escape = panel.CreateChild("EscapeButton");
        auto& button = escape.AddComponent<Engine::Button>();
        escape.AddComponent<KeyboardButton>().boundKey = KeyCode::Escape;
        int clicks = 0;
        button.OnClicked.Subscribe([&] { ++clicks; });
        // The blocking change is made before the first frame, so the key press already finds it in
        // place.
        c.setUp(panel, button);
        Frames(1);
        // Escape goes down, is held for a frame and comes up, then Return goes down. A total of 1
        // therefore also shows that holding, releasing and pressing another key do not click.
        Play({{{Kind::KeyDown, KeyCode::Escape}}, {}, {{Kind::KeyUp, KeyCode::Escape}}, {{Kind::KeyDown, KeyCode::Return}}});
        EXPECT_EQ(clicks, c.clicks);
        scene.DestroyImmediate(panel);
    }
}

TEST_F(KeyComponentTest, KeyboardButtonRemovesItselfWhereThereIsNoKeyboard)
{
    const struct {
        const char* platform;
        bool stays;
    } cases[] = {{"linux", true}, {"web", true}, {"android", false}, {"ios", false}, {"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        // The platform name must be set before the component is added and its first frame runs,
        // because the component's presence is checked right after that frame.
        platform.platformName = c.platform;
        auto& object = scene.CreateObject("Button");
        auto& button = object.AddComponent<Engine::Button>();
        object.AddComponent<KeyboardButton>().boundKey = KeyCode::Return;
        int clicks = 0;
        button.OnClicked.Subscribe([&] { ++clicks; });
        Frames(1);
        EXPECT_EQ(object.GetComponent<KeyboardButton>() != nullptr, c.stays);
        // The key is pressed even where the component has gone, so that 0 clicks shows nothing
        // else passes Return on to the button. The release keeps Return from being held into the
        // next case.
        Play({{{Kind::KeyDown, KeyCode::Return}}, {{Kind::KeyUp, KeyCode::Return}}});
        EXPECT_EQ(clicks, c.stays ? 1 : 0);
        scene.DestroyImmediate(object);
    }
}

// The list mixes an active object, an inactive one, an active child of an inactive parent and a
// destroyed one. One press must flip the first three separately instead of giving them a common
// state.
TEST_F(KeyComponentTest, ActiveTogglerFlipsEachObjectsOwnFlag)
{
    auto& parent = scene.CreateObject("Hidden");
    parent.SetActive(false);
    auto& overlay = scene.CreateObject("Overlay");
    auto& hint = scene.CreateObject("Hint");
    hint.SetActive(false);
    auto& child = parent.CreateChild("Child");
    auto& gone = scene.CreateObject("Gone");
    auto& toggler = scene.CreateObject("Toggler").AddComponent<ActiveToggler>();
    toggler.key = KeyCode::D;
    toggler.objects = {&overlay, &hint, &child, &gone};
    // The object is destroyed after it was put in the list, so the toggler has to pass over a dead
    // entry and still flip the others.
    scene.DestroyImmediate(gone);
    Frames(1);

    // The empty second frame keeps D held. A toggler acting on a held key would flip twice and end
    // where it began.
    Play({{{Kind::KeyDown, KeyCode::D}}, {}});
    EXPECT_FALSE(overlay.IsActiveSelf());
    EXPECT_TRUE(hint.IsActiveSelf());
    EXPECT_FALSE(child.IsActiveSelf()) << "its own flag, whatever its parent's";
    // The release comes first and must not flip anything: a flip on release and another on the
    // press would cancel out and leave overlay inactive.
    Play({{{Kind::KeyUp, KeyCode::D}}, {{Kind::KeyDown, KeyCode::D}}});
    EXPECT_TRUE(overlay.IsActiveSelf());
    EXPECT_FALSE(hint.IsActiveSelf());
    EXPECT_TRUE(child.IsActiveSelf());
}

}  // namespace
}  // namespace Ostrel::Utils::Tests
