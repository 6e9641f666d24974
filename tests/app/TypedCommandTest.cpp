// The terminal obeys what the player types on the physical keyboard: each command from the menu
// and from the other screens, a line that names no command, an empty line, quitting, and how the
// player's typing and a button's typing stay apart (a half-typed line, letters typed while a
// button types, a game started while a button types, a dialog over the game, the start-up text,
// the last guess of a game).

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "app/support/DriverFixture.h"

namespace {

using KeyloomTests::Answers;
using KeyloomTests::FirstWhere;
using KeyloomTests::Guess;
using KeyloomTests::PollFrames;
using KeyloomTests::States;
using nlohmann::json;

// The driver's physical key presses for `word` (letters only) and then Return.
std::string Typed(const std::string& word)
{
    std::string script;
    for (char c : word)
        script += std::string("physical ") + static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c) + "\n";
    return script + "physical Return\n";
}

std::string Output(const json& state) { return state["terminal"]["output"].get<std::string>(); }
std::string Input(const json& state) { return state["terminal"]["input"].get<std::string>(); }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class TypedCommandTest : public KeyloomTests::DriverFixture {
protected:
    // The start-up text is typed out by then.
    static constexpr const char* StartUpTyped = "wait 8\n";

    // The states of `script`, which must raise no error, played on `folder` (the test's own when
    // empty).
    Answers StatesOf(const std::string& script, const std::filesystem::path& folder = {})
    {
        const Answers answers = Drive(script, DefaultSeed, folder);
        EXPECT_TRUE(KeyloomTests::Errors(answers).empty()) << script;
        return States(answers);
    }
};

// ---- Each command does what its button does ----------------------------------------------------

struct CommandCase {
    const char* name;
    const char* reach;  // the driver commands that bring up the screen the command is typed on
    const char* command;
    const char* panel;
    const char* modalTitle;  // empty: no dialog
    const char* program;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class EachCommand : public TypedCommandTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(EachCommand, TypedWithReturnDoesWhatItsButtonDoes)
{
    const CommandCase& c = GetParam();
    const Answers states = StatesOf(StartUpTyped + std::string(c.reach) + "wait 1\nstate\n" + Typed(c.command) + "wait 0.5\nstate\n");
    ASSERT_EQ(states.size(), 2u);
    const json& after = states[1];
    EXPECT_EQ(after["panel"], c.panel);
    if (*c.modalTitle) {
        EXPECT_EQ(after["modalTitle"], c.modalTitle);
    } else {
        EXPECT_TRUE(after["modal"].is_null()) << after["modalTitle"];
    }
    EXPECT_EQ(after["terminal"]["program"], c.program);
    EXPECT_EQ(Input(after), "");
    if (std::string(c.program) == "Default") {
        std::string echo = c.command;
        for (char& ch : echo)
            ch = static_cast<char>(ch - 'a' + 'A');
        EXPECT_EQ(Output(after), Output(states[0]) + echo + "\n") << "the line is echoed and nothing else is printed";
    }
    EXPECT_EQ(after["keyboard"]["visible"].get<bool>(), std::string(c.panel) == "GamePanel");
}

INSTANTIATE_TEST_SUITE_P(
    MenuAndOtherScreens, EachCommand,
    ::testing::Values(CommandCase{"PlayFromTheMenu", "", "play", "GamePanel", "", "WordPuzzle"},
                      CommandCase{"LsFromTheMenu", "", "ls", "CollectionPanel", "", "Default"},
                      CommandCase{"ConfigFromTheMenu", "", "config", "SettingsPanel", "", "Default"},
                      CommandCase{"HelpFromTheMenu", "", "help", "MenuPanel", "HELP", "Default"},
                      CommandCase{"HomeOnTheMenu", "", "home", "MenuPanel", "", "Default"},
                      CommandCase{"DailyFromTheMenu", "", "daily", "GamePanel", "", "WordPuzzle"},
                      CommandCase{"StatsFromTheSettings", "tap SettingsButton\n", "stats", "StatsPanel", "", "Default"},
                      CommandCase{"PlayFromTheCollection", "tap CollectionButton\n", "play", "GamePanel", "", "WordPuzzle"},
                      CommandCase{"LsFromTheSettings", "tap SettingsButton\n", "ls", "CollectionPanel", "", "Default"},
                      CommandCase{"ConfigFromTheCollection", "tap CollectionButton\n", "config", "SettingsPanel", "", "Default"},
                      CommandCase{"HelpFromTheSettings", "tap SettingsButton\n", "help", "SettingsPanel", "HELP", "Default"},
                      CommandCase{"HomeFromTheCollection", "tap CollectionButton\n", "home", "MenuPanel", "", "Default"},
                      CommandCase{"HomeFromTheSettings", "tap SettingsButton\n", "home", "MenuPanel", "", "Default"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TypedCommandTest, FromTheSummaryTheCommandsLeaveTheGameBehind)
{
    // A lost game ends on the summary with the keyboard up; "ls" must not leave it over the
    // collection's buttons, and "play" starts the next game as NEXT does.
    const std::string password = PasswordAfter("start");
    std::string lose = "start\n";
    for (const std::string& word : KeyloomTests::WrongGuesses(password))
        lose += Guess(word);
    lose += "wait 12\nstate\n";

    const Answers ls = StatesOf(lose + Typed("ls") + "wait 1\nstate\n");
    ASSERT_EQ(ls.size(), 2u);
    ASSERT_EQ(ls[0]["panel"], "SummaryPanel");
    EXPECT_EQ(ls[1]["panel"], "CollectionPanel");
    EXPECT_FALSE(ls[1]["keyboard"]["visible"].get<bool>());
    EXPECT_TRUE(Contains(Output(ls[1]), "\nLS\n")) << "a fresh line, not the last guess and the command: " << Output(ls[1]);

    EXPECT_EQ(StoredOutcomes(), (json{{"MaxTriesReached", 1}}));
    const Answers play = StatesOf(lose + Typed("play") + "wait 1\nstate\n", dataDir / "again");
    ASSERT_EQ(play.size(), 2u);
    ASSERT_EQ(play[0]["panel"], "SummaryPanel");
    EXPECT_EQ(play[1]["panel"], "GamePanel");
    EXPECT_EQ(play[1]["puzzle"]["tries"], 0);
}

// ---- Lines that are not commands ---------------------------------------------------------------

TEST_F(TypedCommandTest, AWrongLineIsAnsweredWithTheListAndAnEmptyLineWithAFreshPrompt)
{
    const Answers states = StatesOf(StartUpTyped + std::string("state\n") + Typed("xyzzy") + "frames 1\nstate\nwait 8\nstate\n" + Typed("") +
                                    "frames 1\nstate\n");
    ASSERT_EQ(states.size(), 4u);
    const std::string before = Output(states[0]);
    EXPECT_TRUE(states[1]["terminal"]["printing"].get<bool>()) << "the answer is typed, as the terminal types";
    EXPECT_EQ(Output(states[2]), before + "XYZZY\nXYZZY: command not found\nCommands: CONFIG DAILY HELP HOME LS PLAY QUIT STATS\n");
    EXPECT_EQ(states[2]["panel"], "MenuPanel");
    EXPECT_EQ(Output(states[3]), Output(states[2]) + "\n") << "an empty line is a fresh prompt and no answer";
    EXPECT_EQ(Input(states[3]), "");
}

TEST_F(TypedCommandTest, TheLineHoldsWhatFitsAndAnOverlongCommandIsNotRun)
{
    // "play" behind a line full of letters: the letters past the line's end are ignored, so what
    // runs is the cut line, which names nothing.
    const Answers states = StatesOf(StartUpTyped + Typed(std::string(60, 'x') + "play") + "wait 6\nstate\n");
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]["panel"], "MenuPanel");
    EXPECT_EQ(states[0]["terminal"]["program"], "Default");
    const std::string output = Output(states[0]);
    const std::size_t found = output.find(": command not found");
    ASSERT_NE(found, std::string::npos) << output;
    const std::size_t lineStart = output.rfind('\n', found) + 1;
    const std::string line = output.substr(lineStart, found - lineStart);
    EXPECT_EQ(line.find_first_not_of('X'), std::string::npos) << line;
    EXPECT_GE(line.size(), 20u) << "the line holds at least a command and more";
    EXPECT_LT(line.size(), 60u);
}

// ---- Quit ----------------------------------------------------------------------------------------

struct QuitCase {
    const char* name;
    const char* reach;
};

void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }

class TypedQuit : public TypedCommandTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(TypedQuit, EndsTheRunAsTheDriversQuitDoesAndKeepsTheStore)
{
    const Answers answers = Drive(std::string("wait 1\n") + GetParam().reach + "wait 1\nstate\n" + Typed("quit") + "state\nstart\nstate\n");
    EXPECT_EQ(answers.size(), 1u) << "nothing is answered after the typed quit";
    EXPECT_TRUE(std::filesystem::exists(dataDir / "preferences.db"));
}

INSTANTIATE_TEST_SUITE_P(MenuAndSettings, TypedQuit,
                         ::testing::Values(QuitCase{"FromTheMenu", ""}, QuitCase{"FromTheSettings", "tap SettingsButton\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The player's typing and a button's typing never mix ---------------------------------------

TEST_F(TypedCommandTest, AButtonReplacesAHalfTypedLineAndLettersTypedMeanwhileFollowItsCommand)
{
    const Answers states = StatesOf(StartUpTyped + std::string("state\nphysical X\nphysical Y\ntap CollectionButton\nwait 1\nstate\n"
                                    "tap HomeButton\nframes 2\nphysical Q\nphysical Z\nstate\nwait 1\nstate\n"));
    ASSERT_EQ(states.size(), 4u);
    EXPECT_EQ(Output(states[1]), Output(states[0]) + "LS\n") << "not XYLS";
    EXPECT_EQ(states[1]["panel"], "CollectionPanel");
    EXPECT_EQ(Input(states[2]).find_first_of("QZ"), std::string::npos) << "the player's letters wait while 'home' is typed";
    EXPECT_EQ(Output(states[3]), Output(states[1]) + "HOME\n");
    EXPECT_EQ(Input(states[3]), "QZ") << "and follow it, in order, once it is done";
}

TEST_F(TypedCommandTest, TheMenusTypingIsDroppedWhenAGameStartsMeanwhile)
{
    // "play" is half typed when a scripted start begins a game: the rest of the command and its
    // Return belong to the menu, not to the game, and the menu's own start of a game never comes.
    const Answers states = StatesOf(StartUpTyped + std::string("tap PlayButton\nframes 5\nstart\nstate\nwait 2\nstate\n"));
    ASSERT_EQ(states.size(), 2u);
    const json& started = states[0];
    const json& later = states[1];
    ASSERT_TRUE(started["puzzle"].is_object());
    EXPECT_EQ(later["puzzle"]["solution"], started["puzzle"]["solution"]) << "no second game replaced the first";
    EXPECT_EQ(later["puzzle"]["tries"], 0);
    EXPECT_EQ(Input(later), "");
    EXPECT_FALSE(later["popup"]["visible"].get<bool>()) << "no Return submitted a guess";
    EXPECT_EQ(StoredOutcomes(), json::object()) << "no game was abandoned";
}

TEST_F(TypedCommandTest, NoKeyReachesTheGameWhileTheLeaveDialogIsUp)
{
    // Return is the dialog's: it presses NO, the default, and submits no guess.
    const Answers states = StatesOf("start\ntype cra\ntap EscapeButton\nkey N\nwait 0.5\nphysical N\nphysical E\n"
                                    "physical Backspace\nstate\nphysical Return\nwait 0.5\nstate\nphysical N\nstate\n");
    ASSERT_EQ(states.size(), 3u);
    const json& dialog = states[0];
    EXPECT_EQ(dialog["modalTitle"], "LEAVE");
    EXPECT_EQ(Input(dialog), "CRA") << "neither the keys touched while the dialog faded in nor the physical ones";
    const json& answered = states[1];
    EXPECT_TRUE(answered["modal"].is_null());
    EXPECT_EQ(answered["puzzle"]["tries"], 0);
    EXPECT_EQ(Input(answered), "CRA");
    EXPECT_FALSE(answered["popup"]["visible"].get<bool>()) << "no guess was submitted";
    EXPECT_EQ(Input(states[2]), "CRAN") << "once the dialog is gone the keys reach the game again";
}

TEST_F(TypedCommandTest, AMenuCommandNeverLandsInTheMiddleOfTheStartUpText)
{
    const Answers full = StatesOf(StartUpTyped + std::string("state\n"));
    ASSERT_EQ(full.size(), 1u);
    const std::string startUp = Output(full[0]);

    // Tapped while the start-up text is still being typed, every frame watched until the game.
    const Answers states = StatesOf("wait 0.5\nstate\ntap PlayButton\nstate\n" + PollFrames(60));
    ASSERT_GT(states.size(), 2u);
    ASSERT_TRUE(states[0]["terminal"]["printing"].get<bool>()) << "the start-up text was still being typed";
    EXPECT_EQ(Output(states[1]), startUp) << "the first key finished the start-up text";
    const int echoed = FirstWhere(states, [](const json& s) { return Contains(Output(s), "PLAY"); });
    ASSERT_GE(echoed, 0);
    EXPECT_EQ(Output(states[static_cast<std::size_t>(echoed)]), startUp + "PLAY\n");
}

TEST_F(TypedCommandTest, AfterAGameTheNextCommandStartsOnAFreshLine)
{
    const std::string password = PasswordAfter("start");
    const std::string win = "start\n" + Guess(password) + "wait 15\nstate\n";

    const Answers menu = StatesOf(win + "tap QuitButton\nwait 1\nstate\n");
    ASSERT_EQ(menu.size(), 2u);
    ASSERT_EQ(menu[0]["panel"], "SummaryPanel");
    EXPECT_EQ(menu[1]["panel"], "MenuPanel");
    EXPECT_EQ(Output(menu[1]), Output(menu[0]) + "QUIT\n") << "the last guess is not glued to the command";

    const Answers typed = StatesOf(win + Typed("home") + "wait 1\nstate\n", dataDir / "typed");
    ASSERT_EQ(typed.size(), 2u);
    ASSERT_EQ(typed[0]["panel"], "SummaryPanel");
    EXPECT_EQ(typed[1]["panel"], "MenuPanel");
    EXPECT_EQ(Output(typed[1]), Output(typed[0]) + "HOME\n");
}

}  // namespace
