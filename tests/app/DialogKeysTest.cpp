// Dialogs from the keyboard, played through the headless driver: each dialog opens with its
// default button focused (OK; NO where YES would lose the game), Return presses it, Escape closes
// the dialog as that button would and opens nothing over it; Tab moves the focus over a screen and
// Return presses what it shows on; a control out of reach holds the focus and says why.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include "app/support/DriverFixture.h"

namespace {

using KeyloomTests::Answers;
using KeyloomTests::States;
using nlohmann::json;

// The menu's start-up text is typed out by then, so its buttons take taps.
constexpr const char* MenuReady = "wait 8\n";

std::string FocusName(const json& state) { return state["focus"].is_object() ? state["focus"]["name"].get<std::string>() : "-"; }

class DialogKeysTest : public KeyloomTests::DriverFixture {
protected:
    Answers StatesOf(const std::string& script, const std::filesystem::path& folder = {})
    {
        const Answers answers = Drive(script, DefaultSeed, folder);
        EXPECT_TRUE(KeyloomTests::Errors(answers).empty()) << script;
        return States(answers);
    }
};

struct DialogCase {
    const char* name;
    const char* reach;  // driver commands that open the dialog
    const char* title;
    const char* defaultButton;
    const char* key;  // the key that answers it
};

void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name << " " << c.key; }

class EachDialog : public DialogKeysTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(EachDialog, OpensOnItsDefaultButtonAndTheKeyClosesItWithNothingOverIt)
{
    const DialogCase& c = GetParam();
    const Answers states = StatesOf(std::string(c.reach) + "state\nphysical " + c.key + "\nwait 0.5\nstate\nwait 2\nstate\n");
    ASSERT_EQ(states.size(), 3u);
    const json& open = states[0];
    ASSERT_EQ(open["modalTitle"], c.title) << open["texts"];
    EXPECT_EQ(FocusName(open), c.defaultButton);
    for (const json& after : {states[1], states[2]}) {
        EXPECT_TRUE(after["modal"].is_null()) << "still or newly up: " << after["modalTitle"];
        EXPECT_EQ(after["panel"], open["panel"]);
        // Neither answer leaves a game: the help's OK and LEAVE's NO both go on with it.
        EXPECT_EQ(after["puzzle"], open["puzzle"]);
    }
}

const DialogCase Dialogs[] = {
    {"FirstGameHelp", "wait 8\ntap PlayButton\nwait 4\n", "HELP", "OkButton", "Return"},
    {"FirstGameHelp", "wait 8\ntap PlayButton\nwait 4\n", "HELP", "OkButton", "Escape"},
    {"GameHelp", "start\nwait 1\ntap GameHelpButton\nwait 0.5\n", "HELP", "OkButton", "Escape"},
    {"Leave", "start\nwait 1\ntype cr\ntap EscapeButton\nwait 0.5\n", "LEAVE", "NoButton", "Return"},
    {"Leave", "start\nwait 1\ntype cr\ntap EscapeButton\nwait 0.5\n", "LEAVE", "NoButton", "Escape"},
    {"Copied", "wait 8\ntap SettingsButton\nwait 3\ntap SettingsVersion\nwait 0.5\n", "SUCCESS", "OkButton", "Escape"},
};

INSTANTIATE_TEST_SUITE_P(Dialogs, EachDialog, ::testing::ValuesIn(Dialogs),
                         [](const auto& info) { return std::string(info.param.name) + info.param.key; });

TEST_F(DialogKeysTest, LeaveNamesTheLossAndOnlyItsYesLeaves)
{
    const Answers states = StatesOf("start\nwait 1\ntap EscapeButton\nwait 0.5\nstate\nphysical Tab\nstate\n"
                                    "physical Return\nwait 1\nstate\n");
    ASSERT_EQ(states.size(), 3u);
    EXPECT_TRUE(KeyloomTests::HasText(states[0], "Leave this game? YES counts it as a loss.")) << states[0]["texts"];
    EXPECT_EQ(FocusName(states[1]), "YesButton") << "Tab keeps to the dialog";
    EXPECT_TRUE(states[2]["puzzle"].is_null()) << "YES, chosen on purpose, leaves";
    EXPECT_EQ(StoredOutcomes(), json({{"InProgress", 1}}));
}

TEST_F(DialogKeysTest, TabGoesOverEveryMenuButtonOnceAndReturnPressesTheFocusedOne)
{
    std::string tabs;
    for (int i = 0; i < 12; ++i)
        tabs += "physical Tab\nstate\n";
    const Answers states = StatesOf(std::string(MenuReady) + "state\n" + tabs + "physical Shift+Tab\nstate\n");
    ASSERT_EQ(states.size(), 14u);
    EXPECT_TRUE(states[0]["focus"].is_null()) << "the focus shows only once it is moved";
    // Every button of the menu, each once, before the focus comes round again.
    std::set<std::string> seen;
    std::size_t round = 0;
    for (std::size_t i = 1; i <= 12; ++i) {
        const std::string name = FocusName(states[i]);
        if (seen.count(name)) {
            round = i - 1;
            break;
        }
        seen.insert(name);
    }
    for (const char* button : {"PlayButton", "DailyButton", "CollectionButton", "StatsButton", "SettingsButton", "HelpButton"})
        EXPECT_EQ(seen.count(button), 1u) << button;
    ASSERT_GT(round, 0u) << "the focus never came round";
    EXPECT_EQ(FocusName(states[round + 1]), FocusName(states[1]));
    EXPECT_EQ(FocusName(states[13]), FocusName(states[12 - 1])) << "Shift+Tab goes back one";

    // Return on STATS does what a touch does.
    std::size_t stats = 0;
    while (stats < round && FocusName(states[stats + 1]) != "StatsButton")
        ++stats;
    std::string toStats;
    for (std::size_t i = 0; i <= stats; ++i)
        toStats += "physical Tab\n";
    const Answers pressed = StatesOf(std::string(MenuReady) + toStats + "physical Return\nwait 3\nstate\n");
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0]["panel"], "StatsPanel");
}

TEST_F(DialogKeysTest, TheLetterMarksSwitchOutOfReachIsFocusedAndSaysWhy)
{
    std::string tabs;
    for (int i = 0; i < 8; ++i)
        tabs += "physical Tab\nstate\n";
    const Answers states = StatesOf(std::string(MenuReady) + "tap SettingsButton\nwait 3\ntap AccessibilityButton\nwait 1\n"
                                    "tap ColorBlindToggle\nframes 1\nstate\n" + tabs);
    ASSERT_EQ(states.size(), 9u);
    const int at = KeyloomTests::FirstWhere(states, [](const json& s) { return FocusName(s) == "LetterCueToggle"; });
    ASSERT_GE(at, 1) << "the switch out of reach is not passed by";
    EXPECT_EQ(states[static_cast<std::size_t>(at)]["focus"]["text"], "LETTER MARKS: on with colour-blind letters");
    bool said = false;
    for (const json& s : states)
        for (const json& line : s["announcements"])
            said = said || line == "LETTER MARKS: on with colour-blind letters";
    EXPECT_TRUE(said) << "the screen reader is told too";

    // Return on it changes nothing (on a fresh store: the first run keeps colour-blind letters on).
    std::string toSwitch;
    for (int i = 0; i < at; ++i)
        toSwitch += "physical Tab\n";
    const Answers pressed = StatesOf(std::string(MenuReady) + "tap SettingsButton\nwait 3\ntap AccessibilityButton\nwait 1\n"
                                     "tap ColorBlindToggle\nframes 1\n" + toSwitch + "state\nphysical Return\nwait 0.5\nstate\n",
                                     dataDir / "second");
    ASSERT_EQ(pressed.size(), 2u);
    EXPECT_EQ(FocusName(pressed[0]), "LetterCueToggle");
    EXPECT_EQ(pressed[1]["settings"], pressed[0]["settings"]);
    EXPECT_EQ(FocusName(pressed[1]), "LetterCueToggle");
}

}  // namespace
