// Whole games through the headless driver: what the player sees at each step and what the store
// keeps afterwards. Passwords come from rehearsals of the same script (see DriverFixture.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "app/support/DriverFixture.h"
#include "game/Common/UI/GameStrings.h"

namespace {

using KeyloomTests::Answers;
using KeyloomTests::FirstWhere;
using KeyloomTests::Guess;
using KeyloomTests::Plain;
using KeyloomTests::PollFrames;
using KeyloomTests::States;
using KeyloomTests::WrongGuesses;
using nlohmann::json;
using Strings = Keyloom::Common::UI::GameStrings::Terminal::WordPuzzle;

// Long enough for the slowest closing text (a collectible, typed at 0.3 times the pace) and the
// second after it.
constexpr int ClosingFrames = 1500;

// Turns a guess into the form the driver's states use: the input line and the keyboard's key names
// are in capitals. The cast to unsigned char matters because std::toupper is undefined for a
// negative char.
std::string Upper(std::string word)
{
    for (char& c : word)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return word;
}

// These helpers read a state through the const operator[], which needs the key to be there: it
// does not add a missing one as the non-const form would. get<bool>() and get<double>() throw on a
// value of another type, null included.
bool Printing(const json& state) { return state["terminal"]["printing"].get<bool>(); }
bool Running(const json& state) { return state["terminal"]["program"] == "WordPuzzle"; }
double Time(const json& state) { return state["time"].get<double>(); }

// Matches part anywhere within a single log line, so "ERROR" is found whatever stands before it.
// An empty log gives false.
bool LogHas(const json& state, const std::string& part)
{
    for (const auto& line : state["log"])
        if (line.get<std::string>().find(part) != std::string::npos)
            return true;
    return false;
}

// Adds nothing to the fixture; it gives the unparameterised tests a suite name. The parameterised
// suites derive from DriverFixture themselves, each with its own case type.
class DriverGameTest : public KeyloomTests::DriverFixture {};

// ---- Timing at 60 frames a second -----------------------------------------------------------------

std::size_t VisibleCharacters(const json& state)
{
    const std::string output = state["terminal"]["output"];
    // Line breaks are left out because the pace check expects one more character every third
    // frame, with no pause where a line ends.
    return static_cast<std::size_t>(std::count_if(output.begin(), output.end(), [](char c) { return c != '\n'; }));
}

// The start-up text types 20 characters a second, one every third frame; the menu's "play" types
// a letter every third frame and Return 0.2 s after its P, 0.15 s after its L.
TEST_F(DriverGameTest, TypingKeepsItsPaceAtSixtyFramesASecond)
{
    // One state a frame, so an index is a frame number: 0 to 299 are the first five seconds, and
    // 300 is the first state after the tap.
    const Answers states = States(Drive(PollFrames(300) + "tap PlayButton\n" + PollFrames(60)));
    ASSERT_EQ(states.size(), 360u);
    const int first = FirstWhere(states, [](const json& s) { return VisibleCharacters(s) > 0; });
    // The search starts at the first character, so a terminal idle before it is not taken for the
    // end of the text. std::max keeps a failed first search, which is negative, from becoming a
    // start index; the assertion below then reports it.
    const int typed = FirstWhere(states, [](const json& s) { return !Printing(s); }, std::max(first, 0));
    ASSERT_GE(first, 0);
    ASSERT_GT(typed, first) << "the start-up text was still typing after 5 s";
    // Integer division gives the steps: frames 0, 1 and 2 after the first character show 1, frames
    // 3 to 5 show 2, frame 6 shows 3. The loop stops before typed, the first frame that no longer
    // prints.
    for (int frame = first; frame < typed; ++frame)
        ASSERT_EQ(VisibleCharacters(states[static_cast<std::size_t>(frame)]), 1u + static_cast<std::size_t>(frame - first) / 3)
            << "frame " << frame - first << " of the start-up text";

    // The P goes down in the frame of the tap, which answers no state: count from the L.
    const int l = FirstWhere(states, [](const json& s) { return s["terminal"]["input"] == "PL"; }, 300);
    ASSERT_GE(l, 300) << "the menu typed nothing";
    // Offsets on both sides of a change pin its frame: at 2 the line is still PL, at 3 the A is
    // in, at 6 the Y. Return comes 0.15 s, or 9 frames, after the L and empties the line, so 8
    // still shows PLAY.
    for (const auto& [frames, input] : std::vector<std::pair<int, std::string>>{{2, "PL"}, {3, "PLA"}, {6, "PLAY"}, {8, "PLAY"}, {9, ""}})
        EXPECT_EQ(states[static_cast<std::size_t>(l + frames)]["terminal"]["input"], input) << frames << " frames after the L";
}

// ---- A game to its end -------------------------------------------------------------------------

struct EndCase {
    const char* name;
    bool win;
    const char* banner;
    // The text as the game's strings hold it. The terminal's output is compared with Plain() of
    // it, not with this form.
    std::string_view closingText;
    const char* status;
    // The win streak expected in the store after this one game: 1 after the win, 0 after the loss.
    int streak;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of EndCase.
// Without it a failure would print the case as raw bytes.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class GameEndTest : public KeyloomTests::DriverFixture, public ::testing::WithParamInterface<EndCase> {};

// Plays all guesses but the last, takes a state on each side of the last one, then polls every
// frame. The polls give two moments, the end of the typing and the hand-back of the terminal, and
// the game time between them is the delay under test.
TEST_P(GameEndTest, BannerAndClosingTextThenTheTerminalIsHandedBackASecondLater)
{
    const EndCase& c = GetParam();
    // The rehearsal must issue the same commands up to the start as the script below, or the
    // password found may not be the one in play.
    const std::string password = PasswordAfter("start");
    const std::vector<std::string> wrong = WrongGuesses(password);
    // A win on the second try; a loss spends all six.
    std::vector<std::string> guesses = c.win ? std::vector<std::string>{wrong[0], password} : wrong;

    std::string script = "start\n";
    // Writing i + 1 < size() rather than i < size() - 1 avoids unsigned wrap-around on an empty
    // list. The last guess is held back so that a state can be taken just before it.
    for (std::size_t i = 0; i + 1 < guesses.size(); ++i)
        script += Guess(guesses[i]);
    script += "state\n" + Guess(guesses.back()) + "state\n" + PollFrames(ClosingFrames);
    const Answers answers = Drive(script);
    EXPECT_TRUE(KeyloomTests::Errors(answers).empty());
    const Answers states = States(answers);
    // Every index used below rests on this count: state 0 before the final guess, state 1 right
    // after it, then 1500 polled frames.
    ASSERT_EQ(states.size(), 2u + ClosingFrames);

    const json& before = states[0];
    const json& ended = states[1];
    EXPECT_EQ(ended["popup"]["text"], c.banner);
    EXPECT_TRUE(ended["popup"]["visible"].get<bool>());
    EXPECT_EQ(ended["puzzle"]["status"], c.status);
    // Two tries for the win, the whole list of wrong guesses for the loss: the final guess counts
    // as a try as well.
    EXPECT_EQ(ended["puzzle"]["tries"], guesses.size());
    EXPECT_TRUE(Printing(ended)) << "the closing text is typed, not printed at once";
    for (char letter : Upper(guesses.back()))
        EXPECT_NE(ended["keyboard"]["keys"][std::string(1, letter)], "Normal") << "the final guess colours key " << letter;

    // From here on textEnd and handedBack index polls, not states, which has two more entries in
    // front.
    const Answers polls(states.begin() + 2, states.end());
    const int textEnd = FirstWhere(polls, [](const json& s) { return !Printing(s); });
    ASSERT_GE(textEnd, 0) << "the closing text never ended";
    const std::string output = polls[textEnd]["terminal"]["output"];
    const std::string puzzleText = before["terminal"]["output"];
    // Typed under the puzzle as it stood before the final guess, which is not printed.
    ASSERT_EQ(output.substr(0, puzzleText.size()), puzzleText);
    // Only as many characters as the closing text has are compared, so text after it would be
    // accepted. The assertion above also makes the first substr argument valid: it proves the
    // output is at least as long as puzzleText, and substr throws when its start lies past the
    // end.
    EXPECT_EQ(output.substr(puzzleText.size(), Plain(c.closingText).size()), Plain(c.closingText)) << output;
    EXPECT_TRUE(Running(polls[textEnd]));

    // Searching from textEnd and then asking for a strictly greater index rules out a hand-back in
    // the very frame the text ends.
    const int handedBack = FirstWhere(polls, [](const json& s) { return !Running(s); }, textEnd);
    ASSERT_GT(handedBack, textEnd) << "the terminal was never handed back";
    // A second of game time: the sixtieth frame, not the one after it.
    const double delay = Time(polls[handedBack]) - Time(polls[textEnd]);
    // The tolerance absorbs rounding in the summed frame times and is far below one frame (about
    // 0.0167 s), so a hand-back after 59 or 61 frames still fails.
    EXPECT_GE(delay, 1.0 - 1e-6);
    EXPECT_LE(delay, 1.0 + 1e-6);
    const json& after = polls[handedBack];
    EXPECT_EQ(after["panel"], "SummaryPanel");
    EXPECT_TRUE(after["puzzle"].is_null());
    EXPECT_EQ(after["terminal"]["input"], Upper(guesses.back())) << "the final guess stays in the line";
    for (std::size_t i = static_cast<std::size_t>(handedBack); i < polls.size(); ++i)
        ASSERT_FALSE(Running(polls[i])) << "nothing starts a game afterwards";

    // The extra parentheses are needed: the preprocessor does not group by braces, so the comma
    // inside would split the macro's arguments. Comparing the whole object also shows that no
    // second outcome was stored.
    EXPECT_EQ(StoredOutcomes(), (json{{c.status, 1}}));
    EXPECT_EQ(StoredWinStreak(), c.streak);
}

// The lambda supplies the last part of each test's name. GoogleTest wants these unique within the
// suite and made of letters, digits and underscores, which limits what name may hold.
INSTANTIATE_TEST_SUITE_P(WinAndLoss, GameEndTest,
                         ::testing::Values(EndCase{"Win", true, "ACCESS GRANTED", Strings::PuzzleSolved, "Solved", 1},
                                           EndCase{"Loss", false, "ACCESS DENIED", Strings::MaxTriesReached, "MaxTriesReached", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Refused guesses ---------------------------------------------------------------------------

struct RefusalCase {
    const char* name;
    // Typed before Return. It may be empty, and then Return is pressed on an empty line.
    const char* typed;
    std::string_view message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class RefusalTest : public KeyloomTests::DriverFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, ShowsTheReasonSpendsNoTryAndKeepsTheLine)
{
    const RefusalCase& c = GetParam();
    const std::string typed = c.typed;
    // A wrong guess on purpose: the right one would end the game, and a final guess stays in the
    // line, so the empty line expected at the end would not come.
    const std::string correction = WrongGuesses(PasswordAfter("start"))[0];
    // One Backspace for each typed letter, so none for the empty case. The line must be cleared
    // first because it holds five letters: after "cran" only one letter of the correction would
    // fit, after "qzxjv" none.
    const std::string erase = [&] {
        std::string keys;
        for (std::size_t i = 0; i < typed.size(); ++i)
            keys += "key Backspace\n";
        return keys;
    }();
    const Answers answers = Drive("start\nstate\n" + Guess(typed) + "state\n" + erase + Guess(correction) + "state\n");
    EXPECT_TRUE(KeyloomTests::Errors(answers).empty()) << "a refusal is the game's answer, not the driver's";
    const Answers states = States(answers);
    ASSERT_EQ(states.size(), 3u);

    const json& refused = states[1];
    EXPECT_EQ(refused["popup"]["text"], c.message);
    EXPECT_TRUE(refused["popup"]["visible"].get<bool>());
    EXPECT_EQ(refused["puzzle"]["tries"], 0);
    EXPECT_EQ(refused["puzzle"]["status"], "InProgress");
    EXPECT_EQ(refused["terminal"]["input"], Upper(typed));
    // Compared with the state taken before the guess, so a refusal must print nothing in the
    // terminal; the reason shows in the popup alone.
    EXPECT_EQ(refused["terminal"]["output"], states[0]["terminal"]["output"]);
    // Works because this is the game's first guess and no earlier one has coloured a key. For the
    // empty case the loop has nothing to check.
    for (char letter : Upper(typed))
        EXPECT_EQ(refused["keyboard"]["keys"][std::string(1, letter)], "Normal") << "a refused guess colours no key";

    // The line can be corrected, and the next valid guess counts as the first try.
    EXPECT_EQ(states[2]["puzzle"]["tries"], 1);
    // An accepted guess that does not end the game empties the line, unlike the refused one above.
    EXPECT_EQ(states[2]["terminal"]["input"], "");
}

INSTANTIATE_TEST_SUITE_P(EachReason, RefusalTest,
                         ::testing::Values(RefusalCase{"EmptyLine", "", Strings::ValidationErrors::Empty},
                                           RefusalCase{"FourLetters", "cran", Strings::ValidationErrors::TooShort},
                                           RefusalCase{"NotAWord", "qzxjv", Strings::ValidationErrors::NotAWord}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The input line ----------------------------------------------------------------------------

TEST_F(DriverGameTest, TheLineHoldsNoMoreLettersThanThePassword)
{
    // The S of "cranes" finds the line full and is dropped, and so is the physical T. Backspace
    // then takes the E away, which leaves room for the T that makes CRANT.
    const Answers states = States(Drive("start\ntype cranes\nstate\nphysical T\nstate\nkey Backspace\ntype t\nstate\n"));
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0]["terminal"]["input"], "CRANE");
    EXPECT_EQ(states[1]["terminal"]["input"], "CRANE") << "from the physical keyboard too";
    EXPECT_EQ(states[2]["terminal"]["input"], "CRANT") << "after one Backspace one more letter goes in";
    EXPECT_EQ(states[2]["puzzle"]["tries"], 0);
}

// A held DEL deletes once at the touch, again after half a second, then every twentieth of a
// second until the finger lifts; other keys press once however long they are held.
TEST_F(DriverGameTest, HeldDeleteRepeatsAtTheDesktopPaceAndStopsWhenLifted)
{
    // With deletes at 0, 0.5, 0.55, 0.6 and 0.65 s, a hold of 0.2 s removes one letter, 0.53 s
    // removes two and 0.7 s all five. The times lie clear of the beats that would change the
    // result. The rows with a wait repeat two holds and expect the same line a second later, so a
    // repeat that outlived the touch would show.
    const struct {
        const char* hold;
        const char* input;
    } table[] = {
        {"hold Backspace 0.2", "CRAN"},
        {"hold Backspace 0.53", "CRA"},
        {"hold Backspace 0.7", ""},
        {"hold Backspace 0.2\nwait 1", "CRAN"},
        {"hold Backspace 0.53\nwait 1", "CRA"},
        {"key Backspace\nhold Q 1", "CRANQ"},
    };
    for (const auto& row : table) {
        const Answers states = States(Drive(std::string("start\ntype crane\n") + row.hold + "\nstate\n"));
        ASSERT_EQ(states.size(), 1u) << row.hold;
        EXPECT_EQ(states[0]["terminal"]["input"], row.input) << row.hold;
    }
}

// Every key a player's keyboard sends reaches the game; those it has no use for type nothing.
TEST_F(DriverGameTest, PhysicalTakesEveryKeyOfAPlayersKeyboard)
{
    // Two letters leave room in the line, so a stray character from one of the keys below would
    // show in it.
    std::string script = "start\ntype cr\n";
    for (const char* key : {"0", "5", "9", "-", "Space", "Tab", "Shift+Tab", "Up", "Left"})
        script += std::string("physical ") + key + "\n";
    // The A proves that the keyboard still types after all the keys before it. The four commands
    // after the state are malformed on purpose: a wrong separator, an unknown key, a hold without
    // arguments and a negative time.
    const Answers answers = Drive(script + "physical A\nstate\nphysical Shift-Tab\nphysical 10\nhold\nhold Backspace -1\n");
    // One state and four errors. The count also proves that the accepted physical commands
    // answered nothing, since an error from any of them would add an answer.
    ASSERT_EQ(answers.size(), 5u);
    EXPECT_EQ(answers[0]["terminal"]["input"], "CRA");
    for (std::size_t i = 1; i < answers.size(); ++i)
        EXPECT_TRUE(answers[i].contains("error")) << answers[i];
}

// ---- Aborts ------------------------------------------------------------------------------------

TEST_F(DriverGameTest, AbortDuringPlayShowsTheMenuAndCountsTheGameAsAbandoned)
{
    const std::string wrong = WrongGuesses(PasswordAfter("start"))[0];
    const Answers states = States(Drive("start\n" + Guess(wrong) + "state\nabort\nstate\n"));
    ASSERT_EQ(states.size(), 2u);
    // Taken during play, so the menu seen in the next state can only have come from the abort.
    EXPECT_NE(states[0]["panel"], "MenuPanel");
    EXPECT_EQ(states[1]["panel"], "MenuPanel");
    EXPECT_EQ(states[1]["terminal"]["program"], "Default");
    EXPECT_TRUE(states[1]["puzzle"].is_null());

    // An abandoned game is stored under the status it had when it was left, hence InProgress.
    EXPECT_EQ(StoredOutcomes(), (json{{"InProgress", 1}}));
    EXPECT_EQ(StoredWinStreak(), 0);
}

// Aborts half a second into the closing text, then polls on to see what outlives the abort: the
// typing runs to its end and the summary follows a second later, while the terminal stays with the
// default program. The store must still show a single game.
TEST_F(DriverGameTest, AbortDuringTheClosingTextEndsTheGameOnceAndTheClosingStepStillRuns)
{
    const std::string password = PasswordAfter("start");
    const Answers states =
        States(Drive("start\n" + Guess(password) + "wait 0.5\nstate\nabort\nstate\n" + PollFrames(ClosingFrames)));
    ASSERT_EQ(states.size(), 2u + ClosingFrames);
    const json& before = states[0];
    const json& aborted = states[1];
    // The precondition of the whole test: had the text already ended, the abort would not fall
    // within it.
    ASSERT_TRUE(Printing(before));
    EXPECT_EQ(aborted["terminal"]["program"], "Default");
    EXPECT_EQ(aborted["panel"], before["panel"]) << "a finished game shows no menu when aborted";
    EXPECT_TRUE(Printing(aborted)) << "the closing text goes on";

    const Answers polls(states.begin() + 2, states.end());
    const int textEnd = FirstWhere(polls, [](const json& s) { return !Printing(s); });
    ASSERT_GE(textEnd, 0);
    EXPECT_NE(polls[textEnd]["terminal"]["output"].get<std::string>().find(Plain(Strings::PuzzleSolved)), std::string::npos);
    // The summary panel marks the closing step here. The hand-back of the terminal cannot, because
    // the abort has already put the default program in place.
    const int summary = FirstWhere(polls, [](const json& s) { return s["panel"] == "SummaryPanel"; }, textEnd);
    ASSERT_GE(summary, 0) << "the delayed closing step never ran";
    EXPECT_GE(Time(polls[summary]) - Time(polls[textEnd]), 1.0 - 1e-6);
    EXPECT_EQ(polls[summary]["terminal"]["program"], "Default");

    // One event: the abort's, with the puzzle already solved; the closing step raised none.
    EXPECT_EQ(StoredOutcomes(), (json{{"Solved", 1}}));
    EXPECT_EQ(StoredWinStreak(), 1);
}

TEST_F(DriverGameTest, AGameStartedDuringTheSecondAfterTheClosingTextIsLeftAlone)
{
    const std::string win = "start\n" + Guess(PasswordAfter("start"));
    // A first pass only to learn the frame in which the closing text ends. It is rehearsed, not
    // driven, as the store checked at the end must count one solved game.
    const Answers rehearsal = States(Rehearse(win + PollFrames(ClosingFrames)));
    const int textEnd = FirstWhere(rehearsal, [](const json& s) { return !Printing(s); });
    ASSERT_GE(textEnd, 0);
    // The text has just ended: the closing step is due within the second.
    const std::string untilTextEnd = win + "frames " + std::to_string(textEnd + 1) + "\n";
    // Frame textEnd is the state after textEnd + 1 frames, hence the + 1 above. This rehearsal
    // repeats that prefix with the abort and the start in the same places, so it yields the
    // password of the second game.
    const std::string next = PasswordAfter(untilTextEnd + "abort\nstart\n");

    // Two seconds outlast the one-second delay of the old game's closing step, so the last state
    // shows whether that step touched the new game.
    const Answers states = States(Drive(untilTextEnd + "state\nabort\nstart\nstate\nwait 2\nstate\n"));
    ASSERT_EQ(states.size(), 3u);
    // Together these two checks place the abort inside the second: the text is finished, but the
    // terminal has not been handed back yet.
    ASSERT_FALSE(Printing(states[0]));
    ASSERT_TRUE(Running(states[0]));
    EXPECT_EQ(states[1]["puzzle"]["solution"], next);
    const json& later = states[2];
    ASSERT_TRUE(Running(later)) << "the old game's closing step ended the new game";
    EXPECT_EQ(later["puzzle"]["solution"], next);
    EXPECT_EQ(later["puzzle"]["status"], "InProgress");
    EXPECT_NE(later["panel"], "SummaryPanel") << "the old game's summary covers the new game";

    // Only the finished game is stored; the new one is still in progress when the script ends.
    EXPECT_EQ(StoredOutcomes(), (json{{"Solved", 1}}));
    EXPECT_EQ(StoredWinStreak(), 1);
}

// The script grows in stages, and each password is rehearsed from all that has been sent so far.
// The second game's password therefore takes the first game's guess and the second start into
// account.
TEST_F(DriverGameTest, StartDuringPlayAbandonsTheGameAndTheNewOneCanBePlayed)
{
    std::string script = "start\n";
    const std::string first = PasswordAfter(script);
    script += Guess(WrongGuesses(first)[0]) + "start\n";
    const std::string second = PasswordAfter(script);
    script += "state\n" + Guess(WrongGuesses(second)[0]) + "state\n";

    const Answers answers = Drive(script);
    EXPECT_TRUE(KeyloomTests::Errors(answers).empty()) << "every key of the new game could be touched";
    const Answers states = States(answers);
    ASSERT_EQ(states.size(), 2u);
    ASSERT_TRUE(Running(states[1]));
    EXPECT_EQ(states[1]["puzzle"]["solution"], second);
    EXPECT_EQ(states[1]["puzzle"]["tries"], 1) << "the new game judged its first guess";
    EXPECT_TRUE(states[1]["keyboard"]["visible"].get<bool>());

    // The entry belongs to the first game, abandoned by the second start. The second is still
    // being played and has no entry, or the count would be 2.
    EXPECT_EQ(StoredOutcomes(), (json{{"InProgress", 1}}));
}

// ---- Return while the closing text is typed ----------------------------------------------------

struct LateReturnCase {
    const char* name;
    bool win;
    // The driver command that presses Return, by touch in one case and from the physical keyboard
    // in the other.
    const char* press;
    const char* status;
};

void PrintTo(const LateReturnCase& c, std::ostream* os) { *os << c.name; }

class LateReturnTest : public KeyloomTests::DriverFixture, public ::testing::WithParamInterface<LateReturnCase> {};

TEST_P(LateReturnTest, ThePressFinishesTheClosingTextAndTheGameEndsAsBefore)
{
    const LateReturnCase& c = GetParam();
    const std::string password = PasswordAfter("start");
    std::string script = "start\n";
    // The win takes one guess and the loss all the wrong ones; either way the closing text is
    // being typed when the wait begins.
    if (c.win) {
        script += Guess(password);
    } else {
        for (const auto& word : WrongGuesses(password))
            script += Guess(word);
    }
    // No frames pass between the press and the second state, so what differs between the two
    // states is the work of the press itself.
    script += "wait 0.5\nstate\n" + std::string(c.press) + "\nstate\n" + PollFrames(ClosingFrames);
    const Answers answers = Drive(script);
    EXPECT_TRUE(KeyloomTests::Errors(answers).empty()) << "the driver carried the press out";
    const Answers states = States(answers);
    ASSERT_EQ(states.size(), 2u + ClosingFrames);

    const json& before = states[0];
    const json& pressed = states[1];
    ASSERT_TRUE(Printing(before));
    EXPECT_FALSE(LogHas(pressed, "ERROR")) << "an ended puzzle is not asked to judge the line again: " << pressed["log"];
    // Compares the whole puzzle object, so neither the tries nor the status may move.
    EXPECT_EQ(pressed["puzzle"], before["puzzle"]);
    EXPECT_EQ(pressed["terminal"]["input"], before["terminal"]["input"]);
    EXPECT_EQ(pressed["popup"]["text"], before["popup"]["text"]);
    EXPECT_FALSE(Printing(pressed)) << "the rest of the closing text shows at once";

    const Answers polls(states.begin() + 2, states.end());
    const int handedBack = FirstWhere(polls, [](const json& s) { return !Running(s); });
    ASSERT_GE(handedBack, 0);
    EXPECT_EQ(polls[handedBack]["panel"], "SummaryPanel");
    EXPECT_EQ(StoredOutcomes(), (json{{c.status, 1}}));
}

INSTANTIATE_TEST_SUITE_P(
    BothEnds, LateReturnTest,
    ::testing::Values(LateReturnCase{"AfterAWinByTouch", true, "key Return", "Solved"},
                      LateReturnCase{"AfterALossFromThePhysicalKeyboard", false, "physical Return", "MaxTriesReached"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Many games in one run ---------------------------------------------------------------------

TEST_F(DriverGameTest, EveryGameIsCountedOnceHoweverItEnds)
{
    // Each password is rehearsed from the script up to that game's start, before the guess is
    // appended. The waits of 30 s outlast the 25 s that ClosingFrames allows for the closing text
    // and the second after it.
    std::string script = "start\n";
    script += Guess(PasswordAfter(script)) + "wait 30\nstate\n";  // won
    script += "start\n";
    // The range is evaluated once, before the first pass, so the growing script does not change
    // the guesses.
    for (const auto& word : WrongGuesses(PasswordAfter(script)))
        script += Guess(word);
    script += "wait 30\nstate\n";  // lost
    script += "start\n";
    script += Guess(WrongGuesses(PasswordAfter(script))[0]) + "abort\n";  // abandoned
    script += "start\n";
    script += Guess(PasswordAfter(script)) + "wait 0.5\nabort\nwait 30\nstate\n";  // won, aborted while closing
    script += "start\n";
    script += Guess(PasswordAfter(script)) + "wait 30\nstate\n";  // won

    const Answers answers = Drive(script);
    EXPECT_TRUE(KeyloomTests::Errors(answers).empty());
    const Answers states = States(answers);
    // Five games but four states: the abandoned one takes none, as it shows the menu and not the
    // summary expected below.
    ASSERT_EQ(states.size(), 4u);
    for (const auto& state : states) {
        EXPECT_EQ(state["terminal"]["program"], "Default");
        EXPECT_EQ(state["panel"], "SummaryPanel");
        EXPECT_FALSE(Printing(state));
    }
    EXPECT_EQ(StoredOutcomes(), (json{{"Solved", 3}, {"MaxTriesReached", 1}, {"InProgress", 1}}));
    // The first win makes 1, the loss sets it back to 0, the abandoned game adds nothing, and the
    // last two wins make 2. The win aborted during its closing text counts like the others.
    EXPECT_EQ(StoredWinStreak(), 2);
}

}  // namespace
