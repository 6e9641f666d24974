// Hard mode through the headless driver: the settings' switch, kept across a restart; a daily game
// played hard refuses a guess that drops a found letter without spending a try, takes one that
// keeps them, and its share text and the statistics mark it; a tap on the switch in the middle of
// a game changes nothing and says why.

#include "app/support/DriverFixture.h"
#include "app/support/InProcessGame.h"

#include "engine/Core/Random.h"
#include "engine/Core/Scene.h"
#include "engine/Platform/desktop/SqlitePreferenceStore.h"
#include "engine/Prefs/MemoryPreferenceStore.h"
#include "game/Settings/HardModeToggleUI.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace KeyloomTests {
namespace {

// The daily password of 2026-03-01 (day 59).
constexpr const char* Password = "rehab";

class HardModeJourneyTest : public DriverFixture {
protected:
    void SetUp() override
    {
        DriverFixture::SetUp();
        extraArguments = {"--today", "2026-03-01"};
    }
};

TEST_F(HardModeJourneyTest, AHardDailyRefusesADroppedLetterFreeAndIsMarkedInTheShareTextAndTheStatistics)
{
    const std::string switchOn = "frames 2\nstate\ntap SettingsButton\nwait 1\ntap HardModeToggle\nframes 1\nstate\ntap CloseButton\nwait 1\n";
    // CRANE finds R, A and E elsewhere; PIOUS has none of them; BREAD keeps them all.
    const std::string play = "tap DailyButton\nwait 1.5\ntap OkButton\nwait 0.5\n" + Guess("crane") + "wait 0.5\n" + Guess("pious") +
                             "frames 10\nstate\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n" +
                             Guess("bread") + "wait 0.5\nstate\n" + Guess(Password) + "wait 15\nstate\ntap ShareButton\nwait 1\nstate\n" +
                             "tap OkButton\nwait 1\ntap SummaryStatsButton\nwait 1\nstate\n";
    auto states = States(Drive(switchOn + play));
    ASSERT_EQ(states.size(), 7u);
    EXPECT_FALSE(states[0]["settings"]["hardMode"].get<bool>()) << "off by default";
    EXPECT_TRUE(states[1]["settings"]["hardMode"].get<bool>());
    EXPECT_TRUE(HasText(states[1], "[X] ON")) << states[1]["texts"];

    const auto& refused = states[2];
    EXPECT_TRUE(refused["puzzle"]["hard"].get<bool>());
    EXPECT_TRUE(refused["popup"]["visible"].get<bool>());
    EXPECT_EQ(refused["popup"]["text"], "Guess must contain R");
    EXPECT_EQ(refused["puzzle"]["tries"], 1) << "the refusal costs no try";
    EXPECT_EQ(states[3]["puzzle"]["tries"], 2) << "a guess that keeps every hint is taken";

    EXPECT_EQ(states[4]["panel"], "SummaryPanel");
    const std::string shared = states[5]["clipboard"];
    EXPECT_EQ(shared.substr(0, shared.find('\n')), "Keyloom 59 3/6*");
    EXPECT_EQ(states[6]["panel"], "StatsPanel");
    std::vector<std::string> texts = states[6]["texts"];
    const auto caption = std::find(texts.begin(), texts.end(), "HARD WON");
    ASSERT_NE(caption, texts.end()) << states[6]["texts"];
    EXPECT_NE(std::find(caption, texts.end(), "1/1"), texts.end()) << states[6]["texts"];

    // The switch stays as it was left; the next day's daily is hard too.
    extraArguments = {"--today", "2026-03-02"};
    states = States(Drive("frames 2\nstate\ntap DailyButton\nwait 1.5\nstate\n"));
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(states[0]["settings"]["hardMode"].get<bool>());
    EXPECT_TRUE(states[1]["puzzle"]["hard"].get<bool>());
}

TEST_F(HardModeJourneyTest, AGameLeftInTheMiddleGoesOnInTheModeItBeganWith)
{
    // Begun hard and cut off by the program's end; the switch is off by the next start.
    Drive("tap SettingsButton\nwait 1\ntap HardModeToggle\nframes 1\ntap CloseButton\nwait 1\n"
          "tap DailyButton\nwait 1.5\ntap OkButton\nwait 0.5\n" + Guess("crane") + "wait 0.5\n");
    {
        Engine::SqlitePreferenceStore store(dataDir / "preferences.db");
        store.SetInt("HardMode", 0);
    }
    auto states = States(Drive("frames 2\nwait 0.5\ntap YesButton\nwait 2\n" + Guess("pious") + "frames 10\nstate\n"));
    ASSERT_EQ(states.size(), 1u);
    EXPECT_FALSE(states[0]["settings"]["hardMode"].get<bool>());
    EXPECT_TRUE(states[0]["puzzle"]["hard"].get<bool>());
    EXPECT_EQ(states[0]["popup"]["text"], "Guess must contain R");
    EXPECT_EQ(states[0]["puzzle"]["tries"], 1);
}

TEST(HardModeSwitchTest, ATapInTheMiddleOfAGameChangesNothingAndSaysSo)
{
    Engine::Random::Shared().Seed(7);
    Engine::Testing::FakePlatform platform;
    Engine::MemoryPreferenceStore store;
    InProcessGame game(platform, store);
    game.Do("frames 2");
    game.Do("start");
    auto* toggle = game.scene->FindComponent<Keyloom::Settings::HardModeToggleUI>();
    ASSERT_NE(toggle, nullptr);
    toggle->Flip();
    game.Do("frames 30");
    const nlohmann::json state = game.State();
    EXPECT_FALSE(state["settings"]["hardMode"].get<bool>());
    EXPECT_EQ(state["modalTitle"], "HARD MODE");
    EXPECT_TRUE(HasText(state, Keyloom::Settings::HardModeToggleUI::MidGameMessage)) << state["texts"];
    EXPECT_FALSE(state["puzzle"]["hard"].get<bool>());
}

}  // namespace
}  // namespace KeyloomTests
