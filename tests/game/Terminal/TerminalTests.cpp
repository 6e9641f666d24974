// The terminal's routing: keys to the running program, program switches, and the input line with
// its blinking cursor.

#include "game/Terminal/Programs/DefaultProgram/DefaultTerminalProgram.h"
#include "game/Terminal/Programs/TerminalProgram.h"

#include "game/Terminal/TerminalTestScene.h"

#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Keyloom::Terminal::InputKey;
using Keyloom::Terminal::KeySource;
using Keyloom::Terminal::Programs::TerminalProgram;
using Keyloom::Terminal::Programs::DefaultProgram::DefaultTerminalProgram;

// Writes what happens to it into a shared journal; hooks can be given extra behaviour.
class JournalProgram : public TerminalProgram {
public:
    // The journal is held by reference, so several programs append to one list and their entries
    // can be compared in the order they happened.
    JournalProgram(Keyloom::Terminal::Terminal& terminal, std::string name, std::vector<std::string>& journal)
        : TerminalProgram(terminal), _name(std::move(name)), _journal(journal)
    {
    }
    void OnStartup() override
    {
        // The entry goes in before the hook runs, so whatever the hook causes is listed after it.
        _journal.push_back(_name + " startup");
        if (onStartup)
            onStartup();
    }
    void OnShutdown() override
    {
        // Recorded before the hook, so a hook that throws or installs another program still leaves
        // this shutdown in the journal, ahead of the entries it causes.
        _journal.push_back(_name + " shutdown");
        if (onShutdown)
            onShutdown();
    }
    // Counted instead of journaled, so that frames run by a test do not disturb the exact journal
    // comparisons.
    void OnUpdate() override { ++updates; }

    std::function<void()> onStartup;
    std::function<void()> onShutdown;
    int updates = 0;

protected:
    void OnReturnPressed() override
    {
        if (onReturn)
            onReturn();
        // Touches its own state after the handler: must still be alive if the handler switched
        // programs.
        _journal.push_back(_name + " return done");
    }

public:
    // Public so that a test can set it, while the handler itself is protected and is reached
    // through the terminal's OnKeyPress.
    std::function<void()> onReturn;

private:
    std::string _name;
    std::vector<std::string>& _journal;
};

class TerminalTest : public KeyloomTests::TerminalFixture {
protected:
    std::vector<std::string> journal;

    // Returns a reference to the program it hands over, which is usable only as long as the
    // terminal keeps that program. If the switch throws, the caller gets no reference, even when
    // the new program was installed.
    JournalProgram& Install(const std::string& name)
    {
        auto program = std::make_unique<JournalProgram>(terminal, name, journal);
        // Taken before the move, because the moved-from pointer is null afterwards.
        JournalProgram& ref = *program;
        terminal.SetProgram(std::move(program));
        return ref;
    }

    // Sends the keys one at a time through the terminal, as real presses arrive. The source
    // defaults to the player; the echo cases pass Button instead.
    void Type(const std::vector<InputKey>& keys, KeySource source = KeySource::Player)
    {
        for (InputKey key : keys)
            terminal.OnKeyPress(key, source);
    }
};

// One sequence of keys with the line expected to remain in the input buffer and the text expected
// in the output.
struct EchoCase {
    const char* name;
    std::vector<InputKey> keys;
    std::string input;
    std::string output;
};
void PrintTo(const EchoCase& c, std::ostream* os) { *os << c.name; }

class DefaultProgramEcho : public TerminalTest, public ::testing::WithParamInterface<EchoCase> {};

TEST_P(DefaultProgramEcho, EditsTheLineAndEchoesItOnReturn)
{
    ASSERT_NE(dynamic_cast<const DefaultTerminalProgram*>(terminal.CurrentProgram()), nullptr)
        << "the terminal installs the idle program when it starts";
    // Drops whatever start-up left in the output, so the comparison below sees the echo alone.
    output.Clear();

    // A button's line: echoed and nothing more (what a player's line runs is tested below).
    Type(GetParam().keys, KeySource::Button);

    EXPECT_EQ(input.Buffer(), GetParam().input);
    EXPECT_EQ(Output(), GetParam().output) << "the echo is instant: no frame has run";
}

// Code 64 has no name of its own, so its name is the number "64" and only the 6 is typed. In the
// last case the first Space meets an empty line and is dropped, while the one after D is kept,
// giving "D #4-".
INSTANTIATE_TEST_SUITE_P(
    Keys, DefaultProgramEcho,
    ::testing::Values(
        EchoCase{"PlayThenReturn", {InputKey::P, InputKey::L, InputKey::A, InputKey::Y, InputKey::Return}, "", "PLAY\n"},
        EchoCase{"ReturnOnEmptyLine", {InputKey::Return}, "", "\n"},
        EchoCase{"BackspaceOnEmptyLine", {InputKey::Backspace, InputKey::Backspace}, "", ""},
        EchoCase{"BackspaceRemovesTheLastLetter", {InputKey::L, InputKey::S, InputKey::X, InputKey::Backspace}, "LS", ""},
        EchoCase{"TwoLines", {InputKey::L, InputKey::S, InputKey::Return, InputKey::Return}, "", "LS\n\n"},
        EchoCase{"UnnamedCodeTypesTheFirstDigitOfItsCode", {static_cast<InputKey>(64)}, "6", ""},
        EchoCase{"ArgumentCharactersAndNoLeadingSpace",
                 {InputKey::Space, InputKey::D, InputKey::Space, InputKey::Hash, InputKey::Digit4, InputKey::Minus}, "D #4-", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TerminalTest, KeyPressBeforeTheTerminalStartsIsIgnored)
{
    // No frame is run on this scene, so the terminal is added but never started and has no idle
    // program yet.
    Engine::Scene fresh;
    auto& lonely = fresh.CreateObject("t").AddComponent<Keyloom::Terminal::Terminal>();
    EXPECT_EQ(lonely.CurrentProgram(), nullptr);
    EXPECT_NO_THROW(lonely.OnKeyPress(InputKey::A)) << "no program runs, and no input is even wired";
}

TEST_F(TerminalTest, SetProgramShutsTheOldProgramDownBeforeTheNewOneStarts)
{
    Install("first");
    JournalProgram& second = Install("second");
    // The hook looks at the terminal from inside the shutdown: by then the outgoing program is no
    // longer the current one, and the next is not yet in place.
    second.onShutdown = [&] { journal.push_back(terminal.CurrentProgram() == nullptr ? "none runs" : "still runs"); };
    terminal.SetProgram(TerminalProgram::Default(terminal));

    EXPECT_EQ(journal, (std::vector<std::string>{"first startup", "first shutdown", "second startup", "second shutdown",
                                                 "none runs"}));
    EXPECT_NE(dynamic_cast<const DefaultTerminalProgram*>(terminal.CurrentProgram()), nullptr);
}

TEST_F(TerminalTest, ProgramInstalledBeforeTheTerminalStartsIsKept)
{
    Engine::Scene fresh;
    auto& other = fresh.CreateObject("t").AddComponent<Keyloom::Terminal::Terminal>();
    // Installed before the first frame. The zero-length frame then starts the terminal, which must
    // neither replace the program nor start it a second time, hence the single journal entry.
    other.SetProgram(std::make_unique<JournalProgram>(other, "early", journal));
    fresh.RunFrame(0);
    EXPECT_EQ(journal, std::vector<std::string>{"early startup"});
    EXPECT_NE(dynamic_cast<const JournalProgram*>(other.CurrentProgram()), nullptr)
        << "replacing it with the idle program would skip its shutdown";
}

TEST_F(TerminalTest, NullProgramIsRefusedAndTheRunningOneStays)
{
    JournalProgram& running = Install("running");
    EXPECT_THROW(terminal.SetProgram(nullptr), std::invalid_argument);
    EXPECT_EQ(terminal.CurrentProgram(), &running);
    // No shutdown entry: the null is refused before the running program is touched.
    EXPECT_EQ(journal, std::vector<std::string>{"running startup"});
}

TEST_F(TerminalTest, SwitchInsideAShutdownLetsTheLatestRequestWinAndShutsEveryProgramDownOnce)
{
    JournalProgram& first = Install("first");
    // Installing "outer" shuts "first" down, and this hook asks for "nested" in the middle of
    // that. The nested request is the later one, so it wins and "outer" never starts or writes to
    // the journal.
    first.onShutdown = [&] { Install("nested"); };
    // The returned reference is left unused, because "outer" lost to the nested request and need
    // not exist any more.
    Install("outer");

    EXPECT_EQ(journal, (std::vector<std::string>{"first startup", "first shutdown", "nested startup"}));
    const auto* running = dynamic_cast<const JournalProgram*>(terminal.CurrentProgram());
    ASSERT_NE(running, nullptr);

    // A further switch shows that "nested" really was the running program, and that "first" is not
    // shut down again along with it.
    terminal.SetProgram(TerminalProgram::Default(terminal));
    EXPECT_EQ(journal.back(), "nested shutdown");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "first shutdown"), 1);
}

TEST_F(TerminalTest, ShutdownThatThrowsStillInstallsTheNewProgram)
{
    JournalProgram& failing = Install("failing");
    failing.onShutdown = [] { throw std::runtime_error("observer failed"); };

    // The exception still reaches the caller, but only after the switch is complete: "next" has
    // started and takes the key pressed below.
    EXPECT_THROW(Install("next"), std::runtime_error);
    EXPECT_EQ(journal.back(), "next startup");
    ASSERT_NE(terminal.CurrentProgram(), nullptr);
    terminal.OnKeyPress(InputKey::A);
    EXPECT_EQ(input.Buffer(), "A");
}

TEST_F(TerminalTest, ProgramThatSwitchesAwayInsideItsKeyHandlerFinishesSafely)
{
    JournalProgram& game = Install("game");
    game.onReturn = [&] { terminal.SetProgram(TerminalProgram::Default(terminal)); };

    terminal.OnKeyPress(InputKey::Return);  // under ASan a freed program would be caught here

    // The shutdown comes before "return done", so the old program is shut down while its own
    // handler is still on the stack and must outlive that call.
    EXPECT_EQ(journal, (std::vector<std::string>{"game startup", "game shutdown", "game return done"}));
    // Lets frames pass after the switch, so the key below is sent once the old program's call is
    // long over.
    Frames(2);
    terminal.OnKeyPress(InputKey::Q);
    EXPECT_EQ(input.Buffer(), "Q") << "the new idle program takes the keys";
}

TEST_F(TerminalTest, RunningProgramIsUpdatedEveryFrame)
{
    JournalProgram& running = Install("running");
    Frames(3);
    // Exactly one update a frame, with none added by the installation itself.
    EXPECT_EQ(running.updates, 3);
}

TEST_F(TerminalTest, InputLineSurvivesProgramSwitches)
{
    // Typed while the idle program runs. The line belongs to the input component and not to a
    // program, so a switch leaves it alone.
    Type({InputKey::A, InputKey::B});
    Install("next");
    EXPECT_EQ(input.Buffer(), "AB");
}

TEST(InputKeyName, NamesLettersBackspaceAndReturnAndNumbersTheRest)
{
    using Keyloom::Terminal::InputKeyName;
    EXPECT_EQ(InputKeyName(InputKey::A), "A");
    EXPECT_EQ(InputKeyName(InputKey::Z), "Z");
    // Key codes follow ASCII lower case, so 112 is 'p', while the name is the capital letter.
    EXPECT_EQ(InputKeyName(static_cast<InputKey>(112)), "P");
    EXPECT_EQ(InputKeyName(InputKey::Backspace), "Backspace");
    EXPECT_EQ(InputKeyName(InputKey::Return), "Return");
    EXPECT_EQ(InputKeyName(InputKey::Space), "Space");
    EXPECT_EQ(InputKeyName(InputKey::Hash), "#");
    EXPECT_EQ(InputKeyName(InputKey::Digit7), "7");
    EXPECT_EQ(InputKeyName(static_cast<InputKey>(65)), "65") << "a capital letter's code is no key of ours";
    // One past 'z' (122), the first code after the letters, so it falls back to its decimal
    // number.
    EXPECT_EQ(InputKeyName(static_cast<InputKey>(123)), "123");
}

TEST(InputKeyFromName, IsTheInverseForNamedKeysAndRefusesEverythingElse)
{
    using Keyloom::Terminal::InputKeyFromName;
    using Keyloom::Terminal::InputKeyName;
    // Includes both ends of the digit range (48 and 57) and of the letter range (97 and 122),
    // where an off-by-one would show.
    for (int code : {8, 13, 32, 35, 45, 48, 57, 97, 112, 122})
        EXPECT_EQ(InputKeyFromName(InputKeyName(static_cast<InputKey>(code))), static_cast<InputKey>(code)) << code;
    // "@" and "[" are the ASCII neighbours of A to Z, and "/" is the one below 0. "65" is what
    // InputKeyName gives for an unnamed code, yet it is not read back, so the round trip holds for
    // named keys only. Matching is case-sensitive.
    for (const char* name : {"", "a", "65", "AB", "return", "Enter", "[", "@", " ", "space", "+", "/"})
        EXPECT_EQ(InputKeyFromName(name), std::nullopt) << name;
}

// --- the input line

class TerminalInputTest : public KeyloomTests::TerminalFixture {};

TEST_F(TerminalInputTest, RemoveLastCharacterDropsOneWholeCharacter)
{
    // The é takes two bytes in UTF-8. Removing a single byte would leave half a character behind,
    // so the first call must drop both; the third call finds an empty line and does nothing.
    input.SetString("A\xC3\xA9");  // "Aé"
    input.RemoveLastCharacter();
    EXPECT_EQ(input.Buffer(), "A");
    input.RemoveLastCharacter();
    input.RemoveLastCharacter();
    EXPECT_EQ(input.Buffer(), "");
}

struct BlinkCase {
    double seconds;
    bool visible;
};
void PrintTo(const BlinkCase& c, std::ostream* os) { *os << "t=" << c.seconds; }

class CursorBlink : public TerminalInputTest, public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(CursorBlink, ShowsForTheFirstHalfOfEachPeriod)
{
    EXPECT_EQ(input.IsCursorVisibleAt(GetParam().seconds), GetParam().visible) << "t = " << GetParam().seconds;
}

// The cursor shows for 0.25 s and hides for 0.25 s. At 10.3 s twenty whole periods have passed and
// 0.3 s remain, which is in the hidden half. The values stay clear of 0.25 and 0.5 themselves,
// where rounding could decide.
INSTANTIATE_TEST_SUITE_P(HalfSecondPeriod, CursorBlink,
                         ::testing::Values(BlinkCase{0.0, true}, BlinkCase{0.24, true}, BlinkCase{0.26, false},
                                           BlinkCase{0.49, false}, BlinkCase{0.51, true}, BlinkCase{10.1, true},
                                           BlinkCase{10.3, false}));

TEST_F(TerminalInputTest, LabelShowsTheBufferWithTheCursorAndFreezesAtTimeScaleZero)
{
    input.SetString("CR");
    RunSeconds(0.1);  // t = 0.1: first half of the period
    EXPECT_EQ(inputLabel.text, "CR_");
    RunSeconds(0.2);  // t = 0.3
    // In the hidden half a space stands in for the underscore, so the label keeps its length.
    EXPECT_EQ(inputLabel.text, "CR ");

    // The fifty frames below add up to 2.5 s, five whole periods, so a blink driven by unscaled
    // time would be caught.
    scene.GetClock().SetTimeScale(0);
    for (int i = 0; i < 50; ++i) {
        scene.RunFrame(0.05);
        ASSERT_EQ(inputLabel.text, "CR ") << "the blink stands still on the scaled clock";
    }
    input.AddCharacter('A');
    scene.RunFrame(0.05);
    EXPECT_EQ(inputLabel.text, "CRA ") << "the buffer still shows on the next frame";
}

// An idle window sleeps until the frame the cursor asks for: that frame must come no earlier
// than the blink's next change, or the cursor would stand still until input arrives.
TEST_F(TerminalInputTest, AsksForAFrameAtTheCursorsNextChange)
{
    input.SetString("CR");
    // Adds up the steps to follow the scene's clock: 0.1, 0.2, 0.24, 0.44 and 0.47. These fall in
    // both halves of the period, two of them close to a change.
    double t = 0;
    for (double step : {0.1, 0.1, 0.04, 0.2, 0.03}) {
        scene.RunFrame(step);
        t += step;
        const double wake = scene.SecondsUntilRequestedFrame();
        ASSERT_GT(wake, 0);
        // No change is ever further off than half a period, 0.25 s; the extra millisecond is slack
        // for waking just after it.
        ASSERT_LT(wake, 0.25 + 1e-3) << "t = " << t;
        EXPECT_NE(input.IsCursorVisibleAt(t + wake), input.IsCursorVisibleAt(t)) << "t = " << t << ": woken before the blink changes";
    }
    input.cursorBlinkRate = 0;
    scene.RunFrame(0.1);
    // Infinity means that no frame has been requested.
    EXPECT_EQ(scene.SecondsUntilRequestedFrame(), std::numeric_limits<double>::infinity()) << "a steady cursor needs no frames";
}

TEST_F(TerminalInputTest, PeriodOfZeroShowsASteadyCursor)
{
    input.cursorBlinkRate = 0;
    // With the half-second period, 0.3 and 7.77 would both fall in the hidden half, so only the
    // special case for zero makes them visible.
    for (double t : {0.0, 0.3, 7.77})
        EXPECT_TRUE(input.IsCursorVisibleAt(t));
}

}  // namespace
