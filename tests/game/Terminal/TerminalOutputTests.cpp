// The output printer: instant printing, the typewriter with its markup rules and pace, Clear, and
// the typing sound that follows it.

#include "engine/UI/RichText.h"
#include "game/Terminal/TerminalOutputSound.h"

#include "game/Terminal/TerminalTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Drives the terminal's output printer through the fixture's scene in 10 ms frames and compares
// the label text left behind. Typed text is a task that appends the first visible character inside
// Print and then continues frame by frame, so tests either inspect the label at once or run frames
// until the callback or IsPrinting says it has ended. The parameterised suites cover markup, line
// breaks and trimming to the last lines, while single tests cover Clear, Finish, overlapping texts
// and deactivation. Most begin with Clear, since the label is shared by everything printed. The
// last fixture adds a sound source and checks that it follows IsPrinting.
class TerminalOutputTest : public KeyloomTests::TerminalFixture {
protected:
    struct Step {
        std::string label;
        double at;  // game seconds after Print
    };

    // Types `text` and records every distinct state of the label until the callback has run:
    // the first entry is what Print left before returning.
    std::vector<Step> TypeAndRecord(const std::string& text, float timeScale = 1)
    {
        output.Clear();
        bool done = false;
        const double start = scene.GetClock().GameTime();
        output.Print(text, false, [&] { done = true; }, timeScale);
        std::vector<Step> steps{{Output(), 0}};
        // The limit of 5000 frames is 50 game seconds at this step, so a callback that never comes
        // fails the test instead of hanging it.
        for (int i = 0; i < 5000 && !done; ++i) {
            scene.RunFrame(KeyloomTests::FrameSeconds);
            // Frames spent inside a wait leave the label unchanged and add no entry, so the list
            // length counts visible changes, not frames.
            if (Output() != steps.back().label)
                steps.push_back({Output(), scene.GetClock().GameTime() - start});
        }
        EXPECT_TRUE(done) << "watchdog: the callback never ran";
        // Taken after the loop, so it is the time of the frame in which the callback ran; the pace
        // test reads it.
        callbackAt = scene.GetClock().GameTime() - start;
        return steps;
    }

    static std::vector<std::string> Labels(const std::vector<Step>& steps)
    {
        std::vector<std::string> labels;
        for (const auto& s : steps)
            labels.push_back(s.label);
        return labels;
    }

    double callbackAt = 0;
};

struct TypingCase {
    const char* name;
    std::string text;
    // There is one more state than visible characters: "a<b" has three, giving "a", "a<", "a<b"
    // and finally the text with its closing line break.
    std::vector<std::string> states;  // label after Print, then after each wait
};
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class Typewriter : public TerminalOutputTest, public ::testing::WithParamInterface<TypingCase> {};

// Tags and line breaks join the label together with a neighbouring visible character, so they
// never form a state of their own. In "<color=#00FF00>A</color>B" the closing tag appears only
// with B, one pause after A.
TEST_P(Typewriter, AppendsTagsWholeAndWaitsOnlyAfterVisibleCharacters)
{
    const auto steps = TypeAndRecord(GetParam().text);
    EXPECT_EQ(Labels(steps), GetParam().states);
    // One pause per visible character: the states after the first come one pause apart (a wait
    // ends on the first frame at or after its end) and the last one is the final line break.
    for (std::size_t i = 1; i < steps.size(); ++i) {
        // The small 1e-6 margins absorb rounding in the summed frame times; the upper bound allows
        // one extra frame, because a wait can only end on a frame.
        const double gap = steps[i].at - steps[i - 1].at;
        EXPECT_GE(gap, 0.05 - 1e-6) << "state " << i;
        EXPECT_LE(gap, 0.05 + KeyloomTests::FrameSeconds + 1e-6) << "state " << i;
    }
    EXPECT_FALSE(output.IsPrinting());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Typewriter,
    ::testing::Values(
        TypingCase{"ColourTagsAppearWhole",
                   "<color=#00FF00>A</color>B",
                   {"<color=#00FF00>A", "<color=#00FF00>A</color>B", "<color=#00FF00>A</color>B\n"}},
        TypingCase{"ClosingAngleOutsideATagIsAnOrdinaryCharacter",
                   " > ",
                   {" ", " >", " > ", " > \n"}},
        TypingCase{"LineBreaksCostNothingAndOneMoreEndsTheText", "a\n\nb", {"a", "a\n\nb", "a\n\nb\n"}},
        TypingCase{"TagSpanningALineBreakKeepsCollecting",
                   "x<color\n=red>y</color>",
                   {"x", "x\n<color=red>y", "x\n<color=red>y</color>\n"}},
        TypingCase{"UnclosedAngleIsShownAsText", "a<b", {"a", "a<", "a<b", "a<b\n"}},
        TypingCase{"MultiByteCharacterIsOneCharacter", "\xC3\xA9!", {"\xC3\xA9", "\xC3\xA9!", "\xC3\xA9!\n"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Stopping early must give the same label as patience, including the extra line break, and must
// run the callback exactly once.
TEST_P(Typewriter, FinishAtAnyPointLeavesWhatTypingToTheEndWould)
{
    const std::string typedOut = GetParam().states.back();
    // The loop tries 0, 3, 6 and 9 frames, at most 0.09 s. Even the shortest case needs two pauses
    // of 0.05 s, so Finish always meets unfinished text and the callback can only have come from
    // it.
    for (int frames = 0; frames < 12; frames += 3) {
        output.Clear();
        int called = 0;
        output.Print(GetParam().text, false, [&] { ++called; });
        Frames(frames);
        output.Finish();
        EXPECT_EQ(Output(), typedOut) << "after " << frames << " frames";
        EXPECT_FALSE(output.IsPrinting());
        EXPECT_EQ(called, 1);
        // Another 0.2 s outlasts the three pauses of the longest case, so a task still alive after
        // Finish would show up as extra text or a second callback.
        Frames(20);
        EXPECT_EQ(Output(), typedOut) << "nothing more comes";
        EXPECT_EQ(called, 1);
    }
}

// With no visible character there is nothing to wait for, so the closing line break and the
// callback both happen without a single frame.
TEST_F(TerminalOutputTest, EmptyTextRunsTheWholeTaskBeforePrintReturns)
{
    output.Clear();
    bool sawPrinting = false;
    bool called = false;
    // The task's first step runs inside Print, so the printing flag can be seen from there only
    // through the label: it must be set and cleared again before the callback.
    output.Print("", false, [&] {
        called = true;
        sawPrinting = output.IsPrinting();
    });
    EXPECT_TRUE(called);
    EXPECT_FALSE(sawPrinting) << "printing ends before the callback runs";
    EXPECT_FALSE(output.IsPrinting());
    EXPECT_EQ(Output(), "\n");
}

// The scale divides the pace: 0.3 stretches each pause from 0.05 s to about 0.167 s, so two
// characters take about 0.333 s.
TEST_F(TerminalOutputTest, TimeScaleSlowsThePace)
{
    TypeAndRecord("ab", 0.3f);
    // Two pauses of 0.05 / 0.3 s, each ending on the first frame at or after it.
    EXPECT_GE(callbackAt, 2 * 0.05 / 0.3 - 1e-6);
    // Each pause may overrun by up to one frame, so the ceiling is about 0.353 s for the two.
    EXPECT_LE(callbackAt, 2 * (0.05 / 0.3 + KeyloomTests::FrameSeconds));
}

// Waits are measured on the scaled game clock. At scale zero, 200 frames add no game time, so the
// label keeps only the "a" that Print wrote before returning.
TEST_F(TerminalOutputTest, TimeScaleZeroOfTheGameFreezesTypingAndKeepsPrinting)
{
    output.Clear();
    bool done = false;
    output.Print("abc", false, [&] { done = true; });
    scene.GetClock().SetTimeScale(0);
    Frames(200);
    EXPECT_EQ(Output(), "a");
    EXPECT_TRUE(output.IsPrinting());
    EXPECT_FALSE(done);

    // The frozen task was paused, not dropped: restoring the scale lets it type the rest and call
    // back.
    scene.GetClock().SetTimeScale(1);
    RunUntil([&] { return done; });
    EXPECT_EQ(Output(), "abc\n");
}

// Clear abandons a text, unlike Finish, which completes it: the remaining characters are lost and
// the callback never runs.
TEST_F(TerminalOutputTest, ClearStopsTypingForGood)
{
    output.Clear();
    bool called = false;
    output.Print("a long closing text", false, [&] { called = true; });
    // Twelve frames are 0.12 s, far short of the 19 characters, so Clear meets a text in
    // mid-flight.
    Frames(12);
    ASSERT_TRUE(output.IsPrinting());

    output.Clear();
    EXPECT_EQ(Output(), "");
    EXPECT_FALSE(output.IsPrinting());
    // Three seconds would be enough to type the whole text, so an empty label shows that the task
    // is really gone.
    Frames(300);
    EXPECT_EQ(Output(), "");
    EXPECT_FALSE(called);
}

// The callback runs as the last act of a task that has already written "ab" and its line break.
// Clearing there must remove those, and the ending task must not touch the label afterwards, or
// "next" would have company.
TEST_F(TerminalOutputTest, ClearFromATypingCallbackLeavesTheOutputEmpty)
{
    output.Clear();
    output.Print("ab", false, [&] {
        output.Clear();
        output.PrintLine("next", true);
    });
    RunUntil([&] { return !output.IsPrinting(); });
    Frames(5);
    EXPECT_EQ(Output(), "next\n");
}

// An instant print adds no closing line break, whereas typing the same text would end in one.
TEST_F(TerminalOutputTest, InstantPrintAppendsAndCallsBackBeforeReturning)
{
    output.Clear();
    int calls = 0;
    output.Print("abc", true, [&] { ++calls; });
    EXPECT_EQ(Output(), "abc");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(output.IsPrinting());
}

struct LineBreakCase {
    const char* name;
    std::string line;
    bool instant;
    // Typed lines can gain two breaks: "abc" gets the missing one from PrintLine and another when
    // typing ends, giving "abc\n\n". With "abc\n" only the second is added.
    std::string result;
};
void PrintTo(const LineBreakCase& c, std::ostream* os) { *os << c.name; }

class PrintLineBreaks : public TerminalOutputTest, public ::testing::WithParamInterface<LineBreakCase> {};

TEST_P(PrintLineBreaks, AddsABreakOnlyWhenMissingAndTypingAddsOneMore)
{
    output.Clear();
    output.PrintLine(GetParam().line, GetParam().instant);
    // Instant cases satisfy this at once and run no frame, so one test body serves both modes.
    RunUntil([&] { return !output.IsPrinting(); });
    EXPECT_EQ(Output(), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Lines, PrintLineBreaks,
                         ::testing::Values(LineBreakCase{"Instant", "abc", true, "abc\n"},
                                           LineBreakCase{"InstantAlreadyEnded", "abc\n", true, "abc\n"},
                                           LineBreakCase{"InstantEmpty", "", true, "\n"},
                                           LineBreakCase{"Typed", "abc", false, "abc\n\n"},
                                           LineBreakCase{"TypedAlreadyEnded", "abc\n", false, "abc\n\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The scale is checked even for an instant print, which has no pace to slow. The refusal comes
// before any text is added, so the label and the callback stay untouched.
TEST_F(TerminalOutputTest, TimeScaleThatIsNotPositiveIsRefusedBeforeAnythingChanges)
{
    output.Clear();
    output.Print("kept", true);
    // NaN needs its own case because every ordering comparison with it is false, so a plain "scale
    // <= 0" test would let it through.
    for (float scale : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN()}) {
        bool called = false;
        EXPECT_THROW(output.Print("x", false, [&] { called = true; }, scale), std::out_of_range) << scale;
        EXPECT_THROW(output.PrintLine("x", true, [&] { called = true; }, scale), std::out_of_range) << scale;
        EXPECT_FALSE(called);
    }
    EXPECT_EQ(Output(), "kept");
    EXPECT_FALSE(output.IsPrinting());
}

// Both tasks append to the same label, so their characters mix in the order the tasks were
// started. After "a1", one pause adds "b2", the next adds the first text's line break and "3",
// then "4" and the last break follow: "a1b2\n34\n".
TEST_F(TerminalOutputTest, TwoTypedTextsInterleaveAndPrintingLastsUntilBothEnd)
{
    output.Clear();
    bool shortDone = false;
    bool longDone = false;
    output.Print("ab", false, [&] { shortDone = true; });
    output.Print("1234", false, [&] { longDone = true; });
    EXPECT_EQ(Output(), "a1");

    RunUntil([&] { return shortDone; });
    EXPECT_TRUE(output.IsPrinting()) << "the longer text is still being typed";
    RunUntil([&] { return longDone; });
    EXPECT_FALSE(output.IsPrinting());
    EXPECT_EQ(Output(), "a1b2\n34\n");
}

// Finish completes the texts that were being typed when it was called. A text started by one of
// their callbacks is a new one and keeps its normal pace, otherwise a callback that prints could
// keep Finish going.
TEST_F(TerminalOutputTest, FinishEndsEveryTextInTheOrderTheyStartedAndLeavesTextsTheirCallbacksStart)
{
    output.Clear();
    std::vector<std::string> callbacks;
    output.Print("ab", false, [&] {
        callbacks.push_back("ab");
        output.Print("xyz", false, [&] { callbacks.push_back("xyz"); });
    });
    output.Print("1234", false, [&] { callbacks.push_back("1234"); });
    EXPECT_EQ(Output(), "a1");

    output.Finish();
    EXPECT_EQ(callbacks, (std::vector<std::string>{"ab", "1234"}));
    // The "x" stands after "234\n" although the first text's callback started it: the remainders
    // of both old texts reach the label before the new text does.
    EXPECT_EQ(Output(), "a1b\n234\nx");
    EXPECT_TRUE(output.IsPrinting()) << "the text a callback started is typed as usual";
    RunUntil([&] { return callbacks.size() == 3; });
    EXPECT_EQ(Output(), "a1b\n234\nxyz\n");
    EXPECT_FALSE(output.IsPrinting());

    output.Finish();
    EXPECT_EQ(Output(), "a1b\n234\nxyz\n") << "with nothing being typed it changes nothing";
}

// An inactive object cannot run the typing task, so the whole text is written inside Print, with
// the line break typing would have added, and a message is logged.
TEST_F(TerminalOutputTest, InactiveOutputPrintsATypedTextAtOnceAndStillCallsBack)
{
    outputObject.SetActive(false);
    bool called = false;
    output.Print("<color=red>WIN</color>", false, [&] { called = true; });
    EXPECT_TRUE(called) << "a caller waiting for the callback is never left hanging";
    // The label is not cleared here, so only its end is compared with the printed text.
    EXPECT_EQ(Output().substr(Output().size() - std::string("<color=red>WIN</color>\n").size()),
              "<color=red>WIN</color>\n");
    EXPECT_TRUE(debugLog.Contains("cannot type"));
}

// A dropped task never reaches its own end, so IsPrinting must not depend on the task to report
// that it has stopped.
TEST_F(TerminalOutputTest, DeactivatingTheOutputMidTextEndsPrinting)
{
    output.Clear();
    output.Print("abcdef", false);
    Frames(6);
    outputObject.SetActive(false);
    EXPECT_FALSE(output.IsPrinting()) << "the dropped task no longer counts";
}

// Activating the object again does not revive the dropped text, and Finish must not complete it
// either: the label keeps the part already typed and the callback stays unused.
TEST_F(TerminalOutputTest, FinishLeavesATextThatWasDroppedAlone)
{
    output.Clear();
    bool called = false;
    output.Print("abcdef", false, [&] { called = true; });
    Frames(6);
    const std::string typedSoFar = Output();
    outputObject.SetActive(false);
    outputObject.SetActive(true);
    output.Finish();
    EXPECT_EQ(Output(), typedSoFar);
    EXPECT_FALSE(called);
}

// A scene of its own is needed because the fixture has already run its first frame, and the
// startup text has to be assigned before that.
TEST_F(TerminalOutputTest, StartTypesTheStartupTextIntoAClearedLabel)
{
    Engine::Scene fresh;
    auto& object = fresh.CreateObject("out");
    auto& label = object.AddComponent<Engine::Label>();
    label.text = "left over";
    auto& startup = object.AddComponent<Keyloom::Terminal::TerminalOutput>();
    startup.text = &label;
    startup.textOnStartup = "hi";
    // A frame of zero length starts the component without advancing game time, which is why just
    // the first character is there.
    fresh.RunFrame(0);
    EXPECT_EQ(label.text, "h");
    EXPECT_TRUE(startup.IsPrinting());
    for (int i = 0; i < 30; ++i)
        fresh.RunFrame(KeyloomTests::FrameSeconds);
    EXPECT_EQ(label.text, "hi\n");
}

// Label and handle take the colour unchanged; the background gets each channel times 0.35, alpha
// included, so 0.2 becomes 0.07 and 1 becomes 0.35.
TEST_F(TerminalOutputTest, SetColorDimsTheScrollBarBackgroundInAllChannels)
{
    output.SetColor(Engine::Color{0.2f, 1.f, 0.4f, 1.f});
    EXPECT_EQ(outputLabel.color, (Engine::Color{0.2f, 1.f, 0.4f, 1.f}));
    EXPECT_EQ(scrollHandle.color, (Engine::Color{0.2f, 1.f, 0.4f, 1.f}));
    EXPECT_FLOAT_EQ(scrollBackground.color.r, 0.07f);
    EXPECT_FLOAT_EQ(scrollBackground.color.g, 0.35f);
    EXPECT_FLOAT_EQ(scrollBackground.color.b, 0.14f);
    EXPECT_FLOAT_EQ(scrollBackground.color.a, 0.35f);
}

// --- the label keeps only the last lines

struct LongOutputCase {
    const char* name;
    std::string piece;  // printed again and again
    int times;
    // A typed piece gains an extra line break at its end, which the expected text has to include.
    bool typed;
};
void PrintTo(const LongOutputCase& c, std::ostream* os) { *os << c.name; }

class LongOutput : public TerminalOutputTest, public ::testing::WithParamInterface<LongOutputCase> {
protected:
    // The runs a player would see at the end of `whole`, `length` characters of plain text long.
    static std::vector<Engine::TextRun> Tail(std::vector<Engine::TextRun> whole, std::size_t length)
    {
        std::size_t total = 0;
        for (const auto& run : whole)
            total += run.text.size();
        // The min keeps the unsigned subtraction from wrapping when `length` exceeds the total.
        // With runs of 4 and 6 characters and a length of 4, 6 must go: the first run is removed
        // whole, then 2 characters of the second.
        std::size_t drop = total - std::min(total, length);
        // A run that is used up exactly is removed too, so no empty run is left at the front to
        // upset the comparison.
        while (!whole.empty() && drop >= whole.front().text.size()) {
            drop -= whole.front().text.size();
            whole.erase(whole.begin());
        }
        if (!whole.empty())
            whole.front().text.erase(0, drop);
        return whole;
    }
};

// Trimming may not change how the remaining text looks. The label and the full output are
// therefore parsed into styled runs and the ends compared, since the label's raw markup may differ
// from the matching part of the output.
TEST_P(LongOutput, LabelShowsTheLastLinesAsTheWholeOutputWouldAndTextKeepsEverything)
{
    const auto& param = GetParam();
    output.Clear();
    output.linesKept = 4;
    std::string printed;
    for (int i = 0; i < param.times; ++i) {
        const std::string piece = param.piece + std::to_string(i) + "\n";
        if (param.typed) {
            // Scale 50 shortens the pause to 0.001 s, less than a frame, to keep the typed cases
            // quick.
            output.Print(piece, false, {}, 50);
            RunUntil([&] { return !output.IsPrinting(); });
            printed += piece + "\n";
        } else {
            output.Print(piece, true);
            printed += piece;
        }
        // The label may exceed the kept lines by half before it is cut, here 4 + 2 = 6 line
        // breaks. Checking after each piece catches an overflow that later trimming would hide.
        ASSERT_LE(std::count(Output().begin(), Output().end(), '\n'), 4 + 4 / 2) << "after piece " << i;
    }
    // Only the label is trimmed; Text still returns everything printed since Clear.
    EXPECT_EQ(output.Text(), printed);

    const auto shown = Engine::RichText::Parse(Output());
    // The amount of text left in the label decides how much of the full output's end to compare,
    // so the test does not fix the exact cut.
    std::size_t length = 0;
    for (const auto& run : shown)
        length += run.text.size();
    EXPECT_EQ(shown, Tail(Engine::RichText::Parse(printed), length)) << "label: " << Output();
    EXPECT_GE(std::count(Output().begin(), Output().end(), '\n'), 4 - 1) << "the kept lines, the one being typed among them";
}

// Each piece gets its index and a line break appended. The cases put a cut in awkward places:
// inside a colour, between nested tags, next to malformed ones, or at a break within a tag. In the
// nested case green is never closed, so every repetition opens one more level.
INSTANTIATE_TEST_SUITE_P(
    Outputs, LongOutput,
    ::testing::Values(LongOutputCase{"PlainLines", "line ", 40, false},
                      LongOutputCase{"ColourSpanningLineBreaks", "<color=red>SYSTEM\nLOCKED\n</color>\n", 20, false},
                      LongOutputCase{"ColourSpanningLineBreaksTyped", "<color=red>ONE\nTWO\nTHREE\n</color>", 8, true},
                      LongOutputCase{"NestedColoursAndLinks", "<color=green><link=a>x\n<COLOR=yellow>y\n</color>z\n</link>w", 12, false},
                      LongOutputCase{"UnknownAndBrokenTags", "<b>bold</b>\n</color> stray\n<color=nope>x\n<color=red open\na < b > c", 10, false},
                      LongOutputCase{"LinkTagHoldingLineBreaks", "<link=a\nb\nc>x\n</link>", 15, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The opening tag is printed once and soon falls outside the kept lines, so its colour has to be
// carried over to the text that remains.
TEST_F(TerminalOutputTest, ColourOpenedLongAgoStillColoursTheKeptLines)
{
    output.Clear();
    output.linesKept = 4;
    output.Print("<color=red>", true);
    for (int i = 0; i < 30; ++i)
        output.PrintLine("late", true);
    const auto runs = Engine::RichText::Parse(Output());
    // Asserting a single run both proves that every kept line has the same style and guards the
    // index below.
    ASSERT_EQ(runs.size(), 1u) << Output();
    EXPECT_EQ(runs[0].color, Engine::RichText::ParseColor("red"));
}

// The label's height takes precedence over a smaller linesKept: the height is 40 * 1.32 * 20 =
// 1056, and at least 20 line breaks must survive although only 4 lines are asked for.
TEST_F(TerminalOutputTest, LabelTallerThanTheKeptLinesKeepsEveryRowItShows)
{
    outputObject.Layout() = Engine::RectLayout::At({0, 0}, {1000, 40 * 1.32f * 20}, {0, 0});
    outputLabel.fontSize = 40;
    scene.UpdateLayout();
    output.Clear();
    output.linesKept = 4;
    for (int i = 0; i < 100; ++i)
        output.PrintLine("row", true);
    EXPECT_GE(std::count(Output().begin(), Output().end(), '\n'), 20);
    // The upper bound shows that trimming still happens, as 100 rows were printed.
    EXPECT_LE(std::count(Output().begin(), Output().end(), '\n'), 40);
}

// --- the typing sound

class TerminalOutputSoundTest : public KeyloomTests::TerminalFixture {
protected:
    Engine::AudioSource& source = outputObject.AddComponent<Engine::AudioSource>();
    Keyloom::Terminal::TerminalOutputSound& sound = outputObject.AddComponent<Keyloom::Terminal::TerminalOutputSound>();

    // The links are set in the constructor, before SetUp runs the first frame, so both are in
    // place when the components start.
    TerminalOutputSoundTest()
    {
        sound.output = &output;
        sound.soundSource = &source;
    }
};

// The test never sets the clip or the loop flag, so finding them on the source shows that the
// sound component configured it.
TEST_F(TerminalOutputSoundTest, LoopsTheTypingClipWhilePrintingAndIsSilentOtherwise)
{
    EXPECT_EQ(source.clip, "sounds/typing.wav");
    EXPECT_TRUE(source.loop);

    output.Clear();
    Frames(1);
    EXPECT_FALSE(source.IsPlaying());

    output.Print("abcd", false);
    // Ten frames cover 0.1 s while four characters need at least 0.2 s, so the text is still being
    // typed when the loop ends.
    for (int i = 0; i < 10; ++i) {
        scene.RunFrame(KeyloomTests::FrameSeconds);
        ASSERT_EQ(source.IsPlaying(), output.IsPrinting()) << "frame " << i;
    }
    EXPECT_TRUE(source.IsPlaying());
    RunUntil([&] { return !output.IsPrinting(); });
    // The source is adjusted during a frame, so one is run after printing ends before silence is
    // expected.
    Frames(1);
    EXPECT_FALSE(source.IsPlaying());

    output.Print("abcd", false);
    Frames(2);
    ASSERT_TRUE(source.IsPlaying());
    output.Clear();
    Frames(1);
    EXPECT_FALSE(source.IsPlaying()) << "silent as soon as the output stops printing";
}

}  // namespace
