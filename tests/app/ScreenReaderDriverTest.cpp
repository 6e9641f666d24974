// What a screen reader hears through a whole game, as the driver's `state` reports it under
// "announcements": the new puzzle, a refused guess, each guess with the tries left, the banner of
// the end and the summary's result, each once and in the order a sighted player sees them.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "app/support/DriverFixture.h"

namespace {

using KeyloomTests::Answers;
using KeyloomTests::Guess;
using KeyloomTests::PollFrames;
using KeyloomTests::States;
using KeyloomTests::WrongGuesses;
using nlohmann::json;

// Compared with exact lists further down, which works because a state reports what was said since
// the state before it: the refused guess is heard without the new puzzle's lines.
std::vector<std::string> Heard(const json& state) { return state["announcements"].get<std::vector<std::string>>(); }

// "Guess 2: C in place, ..." for a guess equal to the password.
std::string AllInPlace(int number, const std::string& word)
{
    std::string text = "Guess " + std::to_string(number) + ":";
    // The comma goes before each letter but the first, so number 2 and "crane" give "Guess 2: C in
    // place, R in place, A in place, N in place, E in place."
    for (std::size_t i = 0; i < word.size(); ++i)
        text += std::string(i == 0 ? " " : ", ") + static_cast<char>(std::toupper(static_cast<unsigned char>(word[i]))) + " in place";
    return text + ".";
}

// The banner is the line heard with the last guess; the title opens the later result line, and in
// a loss the two differ.
struct EndCase {
    const char* name;
    bool win;
    const char* banner;
    const char* title;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class ScreenReaderDriverTest : public KeyloomTests::DriverFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ScreenReaderDriverTest, HearsTheGameAsItIsPlayed)
{
    const EndCase& c = GetParam();
    const std::string password = PasswordAfter("start");
    const std::vector<std::string> wrong = WrongGuesses(password);
    const std::vector<std::string> guesses = c.win ? std::vector<std::string>{wrong[0], password} : wrong;

    std::string script = "start\nstate\n" + Guess("qzxjv") + "state\n";
    // One Backspace for each letter of the refused "qzxjv", so that the next guess is typed into
    // an empty line.
    for (int i = 0; i < 5; ++i)
        script += "key Backspace\n";
    for (const std::string& guess : guesses)
        script += Guess(guess) + "state\n";
    script += "wait 20\nstate\n";
    const Answers states = States(Drive(script));
    // One state after the start, one after the refused word, one per guess and one after the long
    // wait: a win with two guesses gives 5.
    ASSERT_EQ(states.size(), 3u + guesses.size());

    const std::vector<std::string> started = Heard(states[0]);
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started.back(), "New password: 5 letters, 6 tries.");
    EXPECT_EQ(Heard(states[1]), std::vector<std::string>{"Error: Proposed solution is not a word."});

    const std::vector<std::string> first = Heard(states[2]);
    ASSERT_EQ(first.size(), 1u);
    // Finding the text at position 0 with rfind makes this a starts-with check.
    EXPECT_EQ(first[0].rfind("Guess 1: ", 0), 0u) << first[0];
    EXPECT_NE(first[0].find(" 5 tries left."), std::string::npos) << first[0];

    // Guess number n is answered by states[1 + n], since indices 0 and 1 belong to the start and
    // the refusal; in a win the last guess is states[3].
    const std::vector<std::string> ended = Heard(states[1 + guesses.size()]);
    ASSERT_FALSE(ended.empty());
    // A loss takes the first line from the answer itself, so the comparison then proves that two
    // lines were heard and the banner came second; the checks below look at the line's own text.
    const std::string last = c.win ? AllInPlace(2, password) : ended.front();
    EXPECT_EQ(ended, (std::vector<std::string>{last, c.banner}));
    if (!c.win) {
        EXPECT_EQ(last.rfind("Guess 6: ", 0), 0u) << last;
        EXPECT_NE(last.find(" No tries left."), std::string::npos) << last;
    }

    const std::vector<std::string> after = Heard(states.back());
    ASSERT_FALSE(after.empty()) << "the summary said nothing";
    EXPECT_EQ(after.front(), std::string(c.title) + " The password was " + password + ".");
}

INSTANTIATE_TEST_SUITE_P(WinAndLoss, ScreenReaderDriverTest,
                         ::testing::Values(EndCase{"Win", true, "ACCESS GRANTED.", "ACCESS GRANTED."},
                                           EndCase{"Loss", false, "ACCESS DENIED.", "SYSTEM LOCKED."}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
