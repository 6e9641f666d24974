// PlatformDependentPresence: which flag decides on each platform, what a mismatch does to the
// object, and the development build's answer to `editor`.

#include "utils/Runtime/Components/EnableDisableEventTrigger.h"
#include "utils/Runtime/Components/PlatformDependentPresence.h"
#include "utils/Components/ComponentScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Ostrel::Utils::Tests {
namespace {

using Flag = bool PlatformDependentPresence::*;

// Checks whether an object survives on a named platform, given the flags set on its
// PlatformDependentPresence. Tests set the platform name and the flags first and then run a frame,
// in which the component compares them and applies its mismatch action. The result is read from
// the scene: the object is gone, inactive or untouched, or an error has been recorded.
// CheckPlatform and IsPresentOn are also called directly, to test the action and the decision
// apart from the running platform.
class PresenceTest : public ComponentScene {};

TEST_F(PresenceTest, TheRunningPlatformsFlagDecides)
{
    // In a development build the platform flags have no say, so the table's expectations would not
    // hold there.
    if (PlatformDependentPresence::IsDevelopmentBuild())
        GTEST_SKIP() << "a development build answers to `editor` alone";
    const struct {
        // Each row switches on at most one flag through a pointer to member, so the row shows
        // which flag speaks for that platform name. Both "macos" and "osx" answer to osX.
        const char* platform;
        Flag flag;  // switched on for the case; null: none
        bool stays;
    } cases[] = {
        {"linux", &PlatformDependentPresence::linux, true},
        {"linux", &PlatformDependentPresence::webGl, false},
        {"linux", nullptr, false},
        {"web", &PlatformDependentPresence::webGl, true},
        {"web", &PlatformDependentPresence::linux, false},
        {"windows", &PlatformDependentPresence::windows, true},
        {"macos", &PlatformDependentPresence::osX, true},
        {"osx", &PlatformDependentPresence::osX, true},
        {"ios", &PlatformDependentPresence::ios, true},
        {"android", &PlatformDependentPresence::android, true},
        {"android", &PlatformDependentPresence::ios, false},
        // `editor` is on by default and only speaks for development builds.
        {"linux", &PlatformDependentPresence::editor, false},
        {"haiku", &PlatformDependentPresence::linux, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + (c.stays ? " stays" : " goes"));
        platform.platformName = c.platform;
        auto& object = scene.CreateObject("KeyHints");
        auto& presence = object.AddComponent<PlatformDependentPresence>();
        if (c.flag)
            presence.*c.flag = true;
        Frames(1);
        // The object is looked up by name because the reference is no longer valid once the
        // component has removed it; the lookup below guards the clean-up for the same reason.
        EXPECT_EQ(scene.FindObject("KeyHints") != nullptr, c.stays);
        if (scene.FindObject("KeyHints"))
            scene.DestroyImmediate(object);
    }
}

TEST_F(PresenceTest, WithoutAPlatformNothingMatches)
{
    // With no services there is no platform to ask, so even flags that are switched on cannot
    // match, and the object is removed as for any mismatch.
    Engine::ScopedServices none(nullptr, nullptr);
    auto& presence = scene.CreateObject("DebugPanel").AddComponent<PlatformDependentPresence>();
    presence.linux = presence.webGl = true;
    Frames(1);
    EXPECT_EQ(scene.FindObject("DebugPanel"), nullptr);
}

TEST_F(PresenceTest, DisableDeactivatesTheObjectBeforeItsComponentsAreEnabled)
{
    platform.platformName = "web";
    auto& object = scene.CreateObject("DesktopOnly");
    auto& presence = object.AddComponent<PlatformDependentPresence>();
    presence.linux = true;
    presence.onMismatchAction = PlatformMismatchAction::Disable;
    // The trigger counts how often the object's components are enabled. A count of 0 after two
    // frames means that the object was deactivated before that step, not enabled and then switched
    // off.
    auto& trigger = object.AddComponent<EnableDisableEventTrigger>();
    int enabled = 0;
    trigger.EnabledEvent().AddListener([&] { ++enabled; });
    Frames(2);
    ASSERT_EQ(scene.FindObject("DesktopOnly"), &object);
    EXPECT_FALSE(object.IsActiveSelf());
    EXPECT_EQ(enabled, 0);
}

TEST_F(PresenceTest, CheckPlatformHandlesAMismatchOnRequest)
{
    auto& object = scene.CreateObject("Banner");
    auto& presence = object.AddComponent<PlatformDependentPresence>();
    presence.linux = true;
    presence.onMismatchAction = PlatformMismatchAction::Disable;
    Frames(1);
    // The argument is the answer to whether the platform matches: true leaves the object alone and
    // false applies the action, whatever platform is running.
    presence.CheckPlatform(true);
    EXPECT_TRUE(object.IsActiveSelf());
    presence.CheckPlatform(false);
    EXPECT_FALSE(object.IsActiveSelf());

    presence.onMismatchAction = static_cast<PlatformMismatchAction>(5);
    // The object was deactivated just above. Making it active again lets the last check show that
    // the exception leaves it unchanged.
    object.SetActive(true);
    EXPECT_THROW(presence.CheckPlatform(false), std::out_of_range);
    EXPECT_TRUE(object.IsActiveSelf());
}

// Here the bad action is met inside a frame instead of a direct call. The exception must not
// escape from Frames; it ends up as one scene error naming the field, and the object stays.
TEST_F(PresenceTest, AnActionOutOfRangeIsAnErrorOfTheCreationHook)
{
    platform.platformName = "web";
    auto& presence = scene.CreateObject("Odd").AddComponent<PlatformDependentPresence>();
    presence.onMismatchAction = static_cast<PlatformMismatchAction>(-1);
    Frames(1);
    ASSERT_EQ(sceneErrors.size(), 1u);
    EXPECT_NE(sceneErrors[0].find("onMismatchAction"), std::string::npos);
    EXPECT_NE(scene.FindObject("Odd"), nullptr);
}

// IsPresentOn takes the kind of build as an argument, so this runs the same in either build and
// needs neither the fixture nor its platform.
TEST(PresenceFlags, ADevelopmentBuildAnswersToEditorEverywhere)
{
    Engine::Scene scene{[](Engine::LogSeverity, const std::string&) {}};
    auto& presence = scene.CreateObject("DebugPanel").AddComponent<PlatformDependentPresence>();
    // This flag stays on throughout, so the false result for "linux" in the loop shows that a
    // development build ignores it once editor is off.
    presence.linux = true;
    for (const char* name : {"linux", "web", "android", "haiku", ""}) {
        SCOPED_TRACE(name);
        presence.editor = true;
        EXPECT_TRUE(presence.IsPresentOn(name, true));
        presence.editor = false;
        EXPECT_FALSE(presence.IsPresentOn(name, true));
    }
    // The loop leaves editor off. Outside a development build the linux flag now decides, for
    // "linux" and against "web".
    EXPECT_TRUE(presence.IsPresentOn("linux", false));
    EXPECT_FALSE(presence.IsPresentOn("web", false));
}

}  // namespace
}  // namespace Ostrel::Utils::Tests
