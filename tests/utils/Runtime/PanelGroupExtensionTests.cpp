// PanelGroupExtension: the four settings each call sets, and what `force` does to a group inside a
// hidden or shown parent.

#include "engine/Core/Scene.h"
#include "engine/UI/PanelGroup.h"
#include "utils/Runtime/PanelGroupExtension.h"

#include <gtest/gtest.h>

namespace Ostrel::Utils::Tests {
namespace {

// The table below fills this by position; three of the four fields are bools, so a swapped order
// would still compile.
struct Settings {
    float alpha;
    bool interactable;
    bool blocksRaycasts;
    bool ignoreParentGroups;
};

// Writes the fields directly, so a case starts from a known state without relying on the calls
// under test.
void Set(Engine::PanelGroup& group, const Settings& s)
{
    group.alpha = s.alpha;
    group.interactable = s.interactable;
    group.blocksRaycasts = s.blocksRaycasts;
    group.ignoreParentGroups = s.ignoreParentGroups;
}

// Alpha, interactable and blocksRaycasts are set alike with and without force. Only
// ignoreParentGroups differs: without force it keeps its earlier value, with force it becomes true
// on showing and false on hiding.
TEST(PanelGroupExtension, EachCallSetsAllSettingsAtOnce)
{
    using Call = void (*)(Engine::PanelGroup&, bool);
    const Settings shown{1, true, true, true};
    const Settings hidden{0, false, false, false};
    // A mixed state, which is neither shown nor hidden, proves that the calls set fixed values and
    // do not just flip the old ones.
    const Settings half{0.5f, true, false, false};
    const struct {
        const char* name;
        Call call;
        bool force;
        Settings before;
        Settings after;
    } cases[] = {
        {"Hide", &PanelGroupExtension::Hide, false, shown, {0, false, false, true}},
        {"Hide force", &PanelGroupExtension::Hide, true, shown, hidden},
        {"Disable", &PanelGroupExtension::Disable, false, shown, {0, false, false, true}},
        {"Disable force", &PanelGroupExtension::Disable, true, shown, hidden},
        {"Show", &PanelGroupExtension::Show, false, hidden, {1, true, true, false}},
        {"Show force", &PanelGroupExtension::Show, true, hidden, shown},
        {"Enable", &PanelGroupExtension::Enable, false, hidden, {1, true, true, false}},
        {"Enable force", &PanelGroupExtension::Enable, true, hidden, shown},
        {"Show from half", &PanelGroupExtension::Show, false, half, {1, true, true, false}},
        {"Hide from half", &PanelGroupExtension::Hide, false, half, hidden},
    };
    Engine::Scene scene;
    auto& group = scene.CreateObject("Panel").AddComponent<Engine::PanelGroup>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One group serves all rows, so each row has to reset what the one before it left.
        Set(group, c.before);
        // A default argument is not available through a function pointer, so force is passed in
        // each row.
        c.call(group, c.force);
        EXPECT_EQ(group.alpha, c.after.alpha);
        EXPECT_EQ(group.interactable, c.after.interactable);
        EXPECT_EQ(group.blocksRaycasts, c.after.blocksRaycasts);
        EXPECT_EQ(group.ignoreParentGroups, c.after.ignoreParentGroups);
    }
}

TEST(PanelGroupExtension, ForceDecidesWhetherAHiddenParentStillCounts)
{
    Engine::Scene scene;
    auto& screen = scene.CreateObject("Screen");
    auto& outer = screen.AddComponent<Engine::PanelGroup>();
    auto& popup = screen.CreateChild("Popup");
    auto& inner = popup.AddComponent<Engine::PanelGroup>();
    PanelGroupExtension::Hide(outer);

    // The popup's own alpha is now 1, but it does not ignore its parent, so the hidden screen
    // still brings the effective alpha to 0 and stops input.
    PanelGroupExtension::Show(inner);
    EXPECT_FALSE(Engine::PanelGroup::AllowsInput(popup));
    EXPECT_EQ(Engine::PanelGroup::EffectiveAlpha(popup), 0.0f);

    // Force also sets ignoreParentGroups, which takes the hidden screen out of the reckoning.
    PanelGroupExtension::Show(inner, true);
    EXPECT_TRUE(Engine::PanelGroup::AllowsInput(popup));
    EXPECT_TRUE(Engine::PanelGroup::AllowsHits(popup));
    EXPECT_EQ(Engine::PanelGroup::EffectiveAlpha(popup), 1.0f);

    // Without force the group goes on ignoring its parent, whichever way the parent turns.
    PanelGroupExtension::Hide(inner);
    // The parent is visible now, so the refusal below comes from the popup's own hidden group.
    PanelGroupExtension::Show(outer);
    EXPECT_FALSE(Engine::PanelGroup::AllowsInput(popup));
    PanelGroupExtension::Show(inner);
    // The parent is hidden again after the popup was shown. Input is still allowed, because the
    // flag set by the forced call has survived the plain Hide and Show.
    PanelGroupExtension::Hide(outer);
    EXPECT_TRUE(Engine::PanelGroup::AllowsInput(popup));

    // A forced Hide clears the flag, and the plain Show after it does not bring it back. The
    // parent, still hidden, therefore blocks the popup again.
    PanelGroupExtension::Hide(inner, true);
    PanelGroupExtension::Show(inner);
    EXPECT_FALSE(Engine::PanelGroup::AllowsInput(popup));
}

}  // namespace
}  // namespace Ostrel::Utils::Tests
