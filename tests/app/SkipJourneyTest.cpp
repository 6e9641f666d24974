// The player never has to sit through typing: a touch on the terminal, Return or Space shows the
// rest of a text at once, what waits after it keeps its length, and the summary answers Return and
// Escape as its buttons. Timed at 60 frames a second.

#include <gtest/gtest.h>

#include <string>

#include "app/support/DriverFixture.h"

namespace {

using KeyloomTests::Answers;
using KeyloomTests::Errors;
using KeyloomTests::FirstWhere;
using KeyloomTests::Guess;
using KeyloomTests::PollFrames;
using KeyloomTests::States;
using nlohmann::json;

bool Printing(const json& state) { return state["terminal"]["printing"].get<bool>(); }
std::string Output(const json& state) { return state["terminal"]["output"].get<std::string>(); }

class SkipJourneyTest : public KeyloomTests::DriverFixture {
protected:
    // The first won game of fresh data unlocks a piece: its closing text is the slowest there is.
    std::string Win() { return "start\n" + Guess(PasswordAfter("start")); }
};

TEST_F(SkipJourneyTest, ATouchOrAKeyFinishesTheClosingTextAndTheSummaryFollowsAfterItsPause)
{
    for (const char* skip : {"physical Return", "physical Space", "key Return", "touch TerminalOutput"}) {
        SCOPED_TRACE(skip);
        const Answers answers =
            Drive(Win() + "wait 0.5\nstate\n" + skip + "\nstate\n" + PollFrames(120), DefaultSeed, dataDir / skip);
        ASSERT_TRUE(Errors(answers).empty()) << Errors(answers)[0];
        const Answers states = States(answers);
        ASSERT_EQ(states.size(), 122u);
        ASSERT_TRUE(Printing(states[0])) << "the closing text was over before the skip";
        EXPECT_FALSE(Printing(states[1]));
        const int summary = FirstWhere(states, [](const json& s) { return s["panel"] == "SummaryPanel"; });
        ASSERT_GT(summary, 1) << "no summary within 2 s of the skip";
        const double afterSkip = states[static_cast<std::size_t>(summary)]["time"].get<double>() - states[1]["time"].get<double>();
        EXPECT_GE(afterSkip, 0.95) << "the pause after the text keeps its length";
        EXPECT_LE(afterSkip, 1.5);
        for (const auto& state : states)
            for (const auto& line : state["log"])
                EXPECT_EQ(line.get<std::string>().find("ERROR"), std::string::npos) << line;
    }
}

TEST_F(SkipJourneyTest, TheSkippedTextIsTheTypedText)
{
    const Answers typed = States(Rehearse(Win() + "wait 10.4\nstate\n"));
    const Answers skipped = States(Drive(Win() + "wait 0.5\ntouch TerminalOutput\nstate\n"));
    ASSERT_EQ(typed.size(), 1u);
    ASSERT_EQ(skipped.size(), 1u);
    ASSERT_FALSE(Printing(typed[0])) << "the closing text took longer than its rehearsal allows";
    EXPECT_EQ(Output(skipped[0]), Output(typed[0]));
}

TEST_F(SkipJourneyTest, SpaceFinishesTheListOfCommandsAndNothingSkipsUnderADialog)
{
    const Answers spaced = States(Drive("wait 8\nphysical X\nphysical Return\nwait 0.2\nstate\nphysical Space\nstate\n"));
    ASSERT_EQ(spaced.size(), 2u);
    ASSERT_TRUE(Printing(spaced[0]));
    EXPECT_FALSE(Printing(spaced[1]));
    EXPECT_NE(Output(spaced[1]).find("PLAY"), std::string::npos) << Output(spaced[1]);

    const Answers covered =
        States(Drive(Win() + "wait 0.5\ntap EscapeButton\nwait 0.5\nstate\ntouch TerminalOutput\nstate\n",
                     DefaultSeed, dataDir / "covered"));
    ASSERT_EQ(covered.size(), 2u);
    ASSERT_FALSE(covered[0]["modal"].is_null()) << "the question did not open";
    EXPECT_TRUE(Printing(covered[1])) << "a touch on a dialog belongs to the dialog";
}

// Without a typed line, Return presses the summary's first button and Escape its MENU; a typed
// command still runs, and a line being typed keeps Escape from leaving.
TEST_F(SkipJourneyTest, TheSummaryAnswersReturnAndEscape)
{
    const struct {
        const char* keys;
        const char* panel;
        const char* input;
    } table[] = {
        {"physical Return", "GamePanel", ""},
        {"physical Escape", "MenuPanel", ""},
        {"physical S\nphysical T\nphysical A\nphysical T\nphysical S\nphysical Return", "StatsPanel", ""},
        {"physical S\nphysical Escape", "SummaryPanel", "S"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.keys);
        const Answers states = States(Drive(Win() + "wait 12\nstate\n" + row.keys + "\nwait 2\nstate\n", DefaultSeed, dataDir / row.panel));
        ASSERT_EQ(states.size(), 2u);
        ASSERT_EQ(states[0]["panel"], "SummaryPanel");
        EXPECT_EQ(states[1]["panel"], row.panel);
        EXPECT_EQ(states[1]["terminal"]["input"], row.input);
    }
    // A Return that finishes a text being typed is only that: the summary stays.
    const Answers finishing = States(
        Drive(Win() + "wait 12\nphysical X\nphysical Return\nwait 0.2\nphysical Return\nwait 2\nstate\n", DefaultSeed, dataDir / "typing"));
    ASSERT_EQ(finishing.size(), 1u);
    EXPECT_EQ(finishing[0]["panel"], "SummaryPanel");
}

}  // namespace
