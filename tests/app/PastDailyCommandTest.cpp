// The typed `daily` with a day: a date or a day number opens that day as the archive would (a
// past day not played is played, a finished one prints its result, today is plain `daily`), and
// anything that names no daily is answered in the terminal, with the menu left as it was.

#include "app/support/DriverFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace KeyloomTests {
namespace {

// The physical key presses of `line` (capitals, digits, '-', '#', spaces), then Return.
std::string Typed(const std::string& line)
{
    std::string script;
    for (char c : line)
        script += "physical " + (c == ' ' ? std::string("Space") : std::string(1, c)) + "\n";
    return script + "physical Return\n";
}

std::string Output(const nlohmann::json& state) { return state["terminal"]["output"].get<std::string>(); }

constexpr const char* Today = "2026-03-01";  // day 59

struct LineCase {
    const char* name;
    const char* line;
    const char* panel;
    const char* solutionDate;  // the day whose password is played; empty: no game
    const char* answer;        // printed after the echo; empty: nothing checked
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class PastDailyLine : public DriverFixture, public ::testing::WithParamInterface<LineCase> {};

TEST_P(PastDailyLine, OpensItsDayOrAnswersInTheTerminal)
{
    const LineCase& c = GetParam();
    extraArguments = {"--today", Today};
    const Answers answers = Drive("wait 8\n" + Typed(c.line) + "wait 6\nstate\n");
    EXPECT_TRUE(Errors(answers).empty()) << c.line;
    const Answers states = States(answers);
    ASSERT_EQ(states.size(), 1u);
    const nlohmann::json& after = states[0];
    EXPECT_EQ(after["panel"], c.panel);
    const std::string output = Output(after);
    EXPECT_EQ(output.find("command not found"), std::string::npos) << output;
    if (*c.solutionDate) {
        ASSERT_TRUE(after["puzzle"].is_object()) << output;
        EXPECT_EQ(after["puzzle"]["solution"], DailyWord(c.solutionDate));
        EXPECT_EQ(after["puzzle"]["tries"], 0);
    } else {
        EXPECT_NE(after["terminal"]["program"], "WordPuzzle");
        EXPECT_NE(output.find(std::string(c.line) + "\n"), std::string::npos) << "the line is echoed whole: " << output;
        EXPECT_NE(output.find(c.answer), std::string::npos) << output;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PastDailyLine,
    ::testing::Values(LineCase{"PastDate", "DAILY 2026-02-10", "GamePanel", "2026-02-10", ""},
                      LineCase{"DayNumber", "DAILY #40", "GamePanel", "2026-02-10", ""},
                      LineCase{"FirstDay", "DAILY #0", "GamePanel", "2026-01-01", ""},
                      LineCase{"TodayByDate", "DAILY 2026-03-01", "GamePanel", Today, ""},
                      LineCase{"TodayByNumberSpacesAround", "DAILY  #59 ", "GamePanel", Today, ""},
                      LineCase{"Tomorrow", "DAILY 2026-03-02", "MenuPanel", "", "2026-03-02 HAS NOT COME YET"},
                      LineCase{"FutureNumber", "DAILY #60", "MenuPanel", "", "#60 HAS NOT COME YET"},
                      LineCase{"BeforeTheFirstDay", "DAILY 2025-12-31", "MenuPanel", "", "THE FIRST DAILY WAS 2026-01-01"},
                      LineCase{"NoSuchDate", "DAILY 2026-02-30", "MenuPanel", "", "'2026-02-30' IS NO DATE"},
                      LineCase{"Letters", "DAILY SOON", "MenuPanel", "", "'SOON' IS NO DATE"},
                      LineCase{"HashAlone", "DAILY #", "MenuPanel", "", "'#' IS NO DAY NUMBER"},
                      LineCase{"NegativeNumber", "DAILY #-3", "MenuPanel", "", "'#-3' IS NO DAY NUMBER"},
                      LineCase{"HugeNumber", "DAILY #99999999999", "MenuPanel", "", "IS NO DAY NUMBER"}),
    [](const auto& info) { return std::string(info.param.name); });

class PastDailyCommandTest : public DriverFixture {};

TEST_F(PastDailyCommandTest, AFinishedDayPrintsItsResultAndAGuessTakesNoDigits)
{
    extraArguments = {"--today", Today};
    const std::string past = DailyWord("2026-02-10");
    // Digits and '-' typed during the game are ignored: the guess is letters only.
    Drive("wait 8\n" + Typed("DAILY #40") + "wait 1.5\ntap OkButton\nwait 0.5\nphysical 4\nphysical -\n" + Guess(past) + "wait 15\n");
    const Answers states = States(Drive("wait 8\n" + Typed("DAILY 2026-02-10") + "wait 6\nstate\n"));
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]["panel"], "MenuPanel");
    EXPECT_NE(Output(states[0]).find("DAILY #40 2026-02-10: WON 1/6"), std::string::npos) << Output(states[0]);
}

TEST_F(PastDailyCommandTest, AnArgumentOnACommandWithoutOneNamesNoCommand)
{
    const Answers states = States(Drive("wait 8\n" + Typed("PLAY 3") + "wait 6\nstate\n"));
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]["panel"], "MenuPanel");
    EXPECT_NE(Output(states[0]).find("PLAY 3: command not found"), std::string::npos) << Output(states[0]);
}

}  // namespace
}  // namespace KeyloomTests
