// Pieces by name through the headless driver: every unlocked piece of the page shown carries its
// name, locked ones say so, and a tap on a piece opens its detail (name, collection, the day it
// was won) over the browser, on any page; BACK closes it. A screen reader hears the same names.

#include "app/support/DriverFixture.h"
#include "app/support/InProcessGame.h"

#include "engine/Core/Random.h"
#include "engine/Core/Scene.h"
#include "engine/Platform/desktop/SqlitePreferenceStore.h"
#include "engine/Prefs/MemoryPreferenceStore.h"
#include "engine/UI/Button.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace KeyloomTests {
namespace {

class PieceDetailJourneyTest : public DriverFixture {
protected:
    // Pieces unlocked before the run, as earlier games would have left them: the store's flags.
    void Unlock(std::initializer_list<const char*> keys)
    {
        Engine::SqlitePreferenceStore store(dataDir / "preferences.db");
        for (const char* key : keys)
            store.SetInt(key, 1);
    }
};

bool Shows(const nlohmann::json& state, const std::vector<std::string>& texts)
{
    return std::all_of(texts.begin(), texts.end(), [&](const std::string& text) { return HasText(state, text); });
}

TEST_F(PieceDetailJourneyTest, EveryUnlockedPieceIsNamedOnItsPageAndItsDetailOpensByTap)
{
    extraArguments = {"--today", "2026-03-01"};
    // The first won game of a fresh store unlocks Capacitor, the second of Circuits' six.
    Drive("frames 2\nstart\nwait 1\ntap OkButton\nwait 0.5\n" + Guess(PasswordAfter("frames 2\nstart\n")) + "wait 12\n");
    Unlock({"Circuits_Relay", "Circuits_Diode", "Terminals_Modem"});
    const auto states = States(Drive("frames 2\ntap CollectionButton\nwait 2\nstate\n"
                                     "tap Piece2\nwait 1\nstate\ntap PieceDetailCloseButton\nwait 1\nstate\n"
                                     "tap Piece1\nwait 1\nstate\ntap PieceDetailCloseButton\nwait 1\n"
                                     "tap Piece3\nwait 1\nstate\ntap PieceDetailCloseButton\nwait 1\n"
                                     "tap NextPageButton\nwait 2\ntap Piece4\nwait 1\nstate\n"));
    ASSERT_EQ(states.size(), 6u);
    EXPECT_TRUE(Shows(states[0], {"Relay", "Capacitor", "Diode", "Unlocked: 3/6"})) << states[0]["texts"];
    EXPECT_EQ(std::count(states[0]["texts"].begin(), states[0]["texts"].end(), "locked"), 3 + 3)
        << "Circuits' three locked pieces and Terminals' three beside it" << states[0]["texts"];
    EXPECT_FALSE(HasText(states[0], "> cat piece"));

    EXPECT_TRUE(Shows(states[1], {"> cat piece", "Capacitor", "from Circuits", "won on 2026-03-01"})) << states[1]["texts"];
    EXPECT_FALSE(HasText(states[2], "> cat piece")) << "BACK closes the detail";
    EXPECT_TRUE(Shows(states[3], {"Relay", "from Circuits", "won before days were kept"})) << states[3]["texts"];
    EXPECT_TRUE(Shows(states[4], {"LOCKED", "from Circuits", "not won yet"})) << states[4]["texts"];
    // The next page's pieces take the names when it is the page shown.
    EXPECT_TRUE(Shows(states[5], {"> cat piece", "Modem", "from Terminals"})) << states[5]["texts"];
}

TEST_F(PieceDetailJourneyTest, EscapeClosesTheDetailAsBackDoesAndTheBrowserStays)
{
    Unlock({"Circuits_Relay"});
    const auto states = States(Drive("frames 2\ntap CollectionButton\nwait 2\ntap Piece1\nwait 1\nstate\n"
                                     "physical Escape\nwait 1\nstate\ntap Piece1\nwait 1\nstate\n"));
    ASSERT_EQ(states.size(), 3u);
    EXPECT_TRUE(Shows(states[0], {"> cat piece", "Relay"})) << states[0]["texts"];
    EXPECT_FALSE(HasText(states[1], "> cat piece")) << states[1]["texts"];
    EXPECT_EQ(states[1]["panel"], "CollectionPanel");
    EXPECT_TRUE(Shows(states[2], {"> cat piece", "Relay"})) << "the browser still opens pieces" << states[2]["texts"];
}

TEST(PieceNamesTest, AScreenReaderHearsEachPieceByItsName)
{
    Engine::Random::Shared().Seed(7);
    Engine::Testing::FakePlatform platform;
    Engine::MemoryPreferenceStore store;
    store.SetInt("Circuits_Capacitor", 1);
    InProcessGame game(platform, store);
    game.Do("frames 2");
    game.Tap("CollectionButton");
    game.Do("wait 2");
    const auto label = [&](const char* name) {
        Engine::SceneObject* piece = game.scene->FindObject(name);
        const auto* button = piece ? piece->GetComponent<Engine::Button>() : nullptr;
        return button ? button->AccessibleLabel() : std::string("<no button>");
    };
    EXPECT_EQ(label("Piece2"), "Capacitor");
    EXPECT_EQ(label("Piece1"), "locked");
}

}  // namespace
}  // namespace KeyloomTests
