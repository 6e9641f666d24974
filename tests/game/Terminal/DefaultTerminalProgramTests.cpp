// The idle program as a player meets it: a typed line runs its command or is answered, a button's
// line is only echoed, the line holds what the input shows, and what the player types never mixes
// with what the output is still typing or with a line the program before left behind.

#include "game/Terminal/Programs/DefaultProgram/DefaultTerminalProgram.h"

#include "game/Terminal/TerminalTestScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Keyloom::Terminal::InputKey;
using Keyloom::Terminal::KeySource;
using Keyloom::Terminal::Programs::TerminalProgram;

class DefaultProgramTest : public KeyloomTests::TerminalFixture {
protected:
    std::vector<std::string> ran;
    Engine::Subscription play = terminal.Commands().Register("play", [this] { ran.push_back("play"); });
    Engine::Subscription help = terminal.Commands().Register("help", [this] { ran.push_back("help"); });

    void Type(const std::string& letters, KeySource source = KeySource::Player)
    {
        for (char c : letters)
            terminal.OnKeyPress(static_cast<InputKey>(c - 'A' + 'a'), source);
    }
    void Return(KeySource source = KeySource::Player) { terminal.OnKeyPress(InputKey::Return, source); }
};

struct LineCase {
    const char* name;
    std::string line;  // set as the input line before Return
    KeySource source;
    std::vector<std::string> runs;
    std::string output;  // once the answer has been typed
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class TypedLine : public DefaultProgramTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(TypedLine, RunsItsCommandOrIsAnswered)
{
    output.Clear();
    input.SetString(GetParam().line);
    Return(GetParam().source);
    EXPECT_EQ(ran, GetParam().runs);
    EXPECT_EQ(input.Buffer(), "");
    RunUntil([&] { return !output.IsPrinting(); });
    EXPECT_EQ(Output(), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TypedLine,
    ::testing::Values(LineCase{"CommandAsTheKeysTypeIt", "PLAY", KeySource::Player, {"play"}, "PLAY\n"},
                      LineCase{"CommandInMixedCase", "hElP", KeySource::Player, {"help"}, "hElP\n"},
                      LineCase{"UnknownLine", "XYZZY", KeySource::Player, {},
                               "XYZZY\nXYZZY: command not found\nCommands: HELP PLAY\n"},
                      LineCase{"EmptyLineIsAFreshPrompt", "", KeySource::Player, {}, "\n"},
                      LineCase{"AButtonsLineIsOnlyEchoed", "PLAY", KeySource::Button, {}, "PLAY\n"},
                      LineCase{"AButtonsUnknownLineIsNotAnswered", "QUIT", KeySource::Button, {}, "QUIT\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DefaultProgramTest, TheLineHoldsWhatTheInputShowsSoALongerCommandIsNotRun)
{
    // Four cells of 28.8 units (a 48-unit font): three letters and the cursor.
    inputObject.Layout().sizeDelta = {4 * 28.8f + 1, 72};
    scene.RunFrame(0);
    ASSERT_EQ(input.Capacity(), 3u);
    output.Clear();

    Type("HELP");
    EXPECT_EQ(input.Buffer(), "HEL") << "letters past the end are ignored";
    terminal.OnKeyPress(InputKey::Backspace);
    Type("P");
    EXPECT_EQ(input.Buffer(), "HEP");
    Return();
    EXPECT_TRUE(ran.empty());
    output.Finish();
    EXPECT_EQ(Output(), "HEP\nHEP: command not found\nCommands: HELP PLAY\n");
}

TEST_F(DefaultProgramTest, AKeySkipsToTheEndOfTheTextBeingTypedSoTheCommandFollowsIt)
{
    output.Clear();
    output.Print("KEYLOOM OS 0.1", false);
    Frames(5);
    ASSERT_TRUE(output.IsPrinting());

    Type("P");
    EXPECT_EQ(Output(), "KEYLOOM OS 0.1\n") << "typed out at once";
    EXPECT_FALSE(output.IsPrinting());
    Type("LAY", KeySource::Button);
    Return(KeySource::Button);
    EXPECT_EQ(Output(), "KEYLOOM OS 0.1\nPLAY\n");
}

TEST_F(DefaultProgramTest, ALineLeftByTheProgramBeforeGoesAtTheFirstKey)
{
    // A game's last guess stays in view until something is typed; a command starts afresh.
    input.SetString("YOKED");
    terminal.SetProgram(TerminalProgram::Default(terminal));
    EXPECT_EQ(input.Buffer(), "YOKED");
    output.Clear();

    Type("PLAY");
    EXPECT_EQ(input.Buffer(), "PLAY");
    Return();
    EXPECT_EQ(ran, (std::vector<std::string>{"play"}));
    EXPECT_EQ(Output(), "PLAY\n");

    input.SetString("YOKED");
    terminal.SetProgram(TerminalProgram::Default(terminal));
    terminal.OnKeyPress(InputKey::Backspace);
    EXPECT_EQ(input.Buffer(), "") << "Backspace too starts a fresh line";
}

}  // namespace
