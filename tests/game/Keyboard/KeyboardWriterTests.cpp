// The keyboard writer: its queue, its pauses, and that nothing a press or a completion action
// does can stop it.

#include "game/Keyboard/KeyboardWriter.h"

#include "game/Keyboard/KeyboardTestScene.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Keyloom::Keyboard::KeyboardKeyUI;
using Keyloom::Terminal::InputKey;

// Puts a writer beside the fixture's keyboard. The fixture records each press with its game time
// and completions holds the game time of each completion, so order and pauses can be checked by
// comparing the two lists.
class KeyboardWriterTest : public KeyloomTests::KeyboardFixture {
protected:
    Keyloom::Keyboard::KeyboardWriter& writer = keyboardObject.AddComponent<Keyloom::Keyboard::KeyboardWriter>();
    std::vector<double> completions;

    // Runs a first frame in which no time passes, so the writer has been through a frame before a
    // test queues text and no pause has been used up.
    void SetUp() override { scene.RunFrame(0); }

    // Each call gives a new action that notes the time it ran, so one test can queue several and
    // count them.
    std::function<void()> Completion()
    {
        return [this] { completions.push_back(scene.GetClock().GameTime()); };
    }
};

TEST_F(KeyboardWriterTest, TypesPlayWithItsPausesThenRunsTheCompletion)
{
    writer.Write("play", Completion());
    EXPECT_TRUE(presses.empty()) << "Write only queues";
    // The completion is the last step of a text, so once it has run all presses of that text have
    // been recorded.
    RunUntil([&] { return !completions.empty(); });

    ASSERT_EQ(PressedKeys(), (std::vector<InputKey>{InputKey::P, InputKey::L, InputKey::A, InputKey::Y, InputKey::Return}));
    const double start = presses[0].at;
    // One pause of 0.05 s follows each character, so the four letters start at 0 to 0.15 s and
    // Return comes at 0.2 s.
    const double expected[] = {0, 0.05, 0.1, 0.15, 0.2};
    for (std::size_t i = 0; i < 5; ++i) {
        // Each pause ends on the first frame at or after it, so lateness can add up by a frame each.
        EXPECT_GE(presses[i].at - start, expected[i] - 1e-6) << i;
        // Return has four pauses behind it, so it may be up to four frames late. The small
        // constant only absorbs rounding.
        EXPECT_LE(presses[i].at - start, expected[i] + static_cast<double>(i) * KeyloomTests::FrameSeconds + 1e-6) << i;
    }
    EXPECT_GE(completions[0] - presses[4].at, 0.5 - 1e-6) << "the pause after a line's Return comes before the completion";
    EXPECT_LE(completions[0] - presses[4].at, 0.5 + KeyloomTests::FrameSeconds + 1e-6);
    EXPECT_FALSE(presses[0].byTouch);
}

struct LinesCase {
    const char* name;
    std::string text;
    std::vector<InputKey> keys;
};
void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

// Runs texts through the writer and compares the keys alone; their timing is covered by the tests
// around it.
class WriterLines : public KeyboardWriterTest, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(WriterLines, PressReturnAfterEveryLineKeepingEmptyOnes)
{
    writer.Write(GetParam().text, Completion());
    RunUntil([&] { return !completions.empty(); });
    EXPECT_EQ(PressedKeys(), GetParam().keys);
}

// A text has one line more than it has separators, and each line ends in Return. So an empty text
// is one empty line and gives one Return, and two separators alone give three.
INSTANTIATE_TEST_SUITE_P(
    Texts, WriterLines,
    ::testing::Values(LinesCase{"Empty", "", {InputKey::Return}},
                      LinesCase{"TrailingSeparator", "ls\n", {InputKey::L, InputKey::S, InputKey::Return, InputKey::Return}},
                      LinesCase{"TwoLines", "a\nb", {InputKey::A, InputKey::Return, InputKey::B, InputKey::Return}},
                      LinesCase{"OnlySeparators", "\n\n", {InputKey::Return, InputKey::Return, InputKey::Return}}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty line still takes the full 0.5 s after its Return, so a completion never follows at once
// just because there was nothing to type.
TEST_F(KeyboardWriterTest, EmptyTextWaitsTheLinePauseBeforeTheCompletion)
{
    writer.Write("", Completion());
    RunUntil([&] { return !completions.empty(); });
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_GE(completions[0] - presses[0].at, 0.5 - 1e-6);
}

TEST_F(KeyboardWriterTest, TextsQueuedTogetherAreTypedOneAfterTheOther)
{
    writer.Write("ab", Completion());
    writer.Write("c", Completion());
    RunUntil([&] { return completions.size() == 2; });

    EXPECT_EQ(PressedKeys(), (std::vector<InputKey>{InputKey::A, InputKey::B, InputKey::Return, InputKey::C, InputKey::Return}));
    // The first text gives presses 0 to 2, which are a, b and Return, so press 3 is the c of the
    // second text.
    const double gap = presses[3].at - completions[0];
    EXPECT_GT(gap, 0) << "the second text starts on a later frame than the first one's completion";
    EXPECT_LE(gap, 2 * KeyloomTests::FrameSeconds + 1e-6) << "one frame later";
}

TEST_F(KeyboardWriterTest, CompletionThatThrowsIsLoggedAndTheNextTextIsStillTyped)
{
    // The error must stay inside the writer. If it ended the typing, b would never be pressed and
    // the second completion would not come.
    writer.Write("a", [] { throw std::runtime_error("menu gone"); });
    writer.Write("b", Completion());
    RunUntil([&] { return !completions.empty(); });
    EXPECT_TRUE(SceneLogContains("menu gone"));
    EXPECT_EQ(PressedKeys(), (std::vector<InputKey>{InputKey::A, InputKey::Return, InputKey::B, InputKey::Return}));
}

TEST_F(KeyboardWriterTest, CompletionMayQueueTheNextText)
{
    // Adds to the queue while the writer is still running the completion of the text before, so
    // the queue has to allow being extended at that point.
    writer.Write("a", [&] { writer.Write("b", Completion()); });
    RunUntil([&] { return !completions.empty(); });
    EXPECT_EQ(PressedKeys(), (std::vector<InputKey>{InputKey::A, InputKey::Return, InputKey::B, InputKey::Return}));
}

// A capital X has code 88 and no key. It is tried 0.05 s after a and takes its own pause, so b
// follows 0.1 s after a instead of 0.05 s.
TEST_F(KeyboardWriterTest, CharacterWithoutAKeyIsSkippedButItsPauseIsTaken)
{
    writer.Write("aXb", Completion());
    RunUntil([&] { return !completions.empty(); });
    ASSERT_EQ(PressedKeys(), (std::vector<InputKey>{InputKey::A, InputKey::B, InputKey::Return}));
    EXPECT_GE(presses[1].at - presses[0].at, 0.1 - 1e-6) << "two pauses between a and b";
    EXPECT_TRUE(debugLog.Contains("No keyboard key found for key 88"));
}

TEST_F(KeyboardWriterTest, PressThatThrowsDoesNotStopTheWriter)
{
    int failures = 0;
    keyboard.OnButtonPressed.Subscribe([&](KeyboardKeyUI&, const auto& args) {
        // The count goes up only for Return, so just the first Return throws and the second text
        // runs undisturbed. The recording listener was subscribed earlier, so that Return is still
        // in the list.
        if (args.Key() == InputKey::Return && failures++ == 0)
            throw std::runtime_error("You have already solved this puzzle");
    });
    writer.Write("a", Completion());
    writer.Write("b", Completion());
    RunUntil([&] { return completions.size() == 2; });
    EXPECT_TRUE(SceneLogContains("You have already solved this puzzle"));
    EXPECT_EQ(PressedKeys(), (std::vector<InputKey>{InputKey::A, InputKey::Return, InputKey::B, InputKey::Return}));
}

TEST_F(KeyboardWriterTest, WriterThatWasDisabledServesTheQueueAgainWhenEnabled)
{
    writer.Write("abc", Completion());
    // Leaves the first text partly typed, so that disabling the writer interrupts it.
    Frames(2);
    writer.SetEnabled(false);
    writer.Write("d", Completion());
    Frames(100);
    // Also the index of the first press after the writer is enabled again. Finding D there shows
    // that the rest of abc is not resumed, and that a text queued while disabled is kept.
    const std::size_t typedWhileDisabled = presses.size();
    EXPECT_TRUE(completions.empty());

    writer.SetEnabled(true);
    RunUntil([&] { return !completions.empty(); });
    EXPECT_EQ(presses.back().key, InputKey::Return);
    EXPECT_EQ(presses[typedWhileDisabled].key, InputKey::D) << "the interrupted text was dropped; the queue goes on";
}

TEST_F(KeyboardWriterTest, WithoutACompletionTheTextIsTypedAndNothingRuns)
{
    writer.Write("ok");
    // Long enough for the whole text: three presses with 0.05 s pauses and the 0.5 s after Return
    // come to about 0.6 s.
    RunSeconds(1.0);
    EXPECT_EQ(PressedKeys(), (std::vector<InputKey>{InputKey::O, InputKey::K, InputKey::Return}));
    EXPECT_EQ(writer.PendingCount(), 0u);
}

TEST_F(KeyboardWriterTest, PausesFollowTheScaledClock)
{
    writer.Write("abc", Completion());
    Frames(1);
    ASSERT_EQ(presses.size(), 1u);
    // Stops game time while frames go on. A writer that counted frames or real time would type b
    // during the next 100.
    scene.GetClock().SetTimeScale(0);
    Frames(100);
    EXPECT_EQ(presses.size(), 1u);
}

}  // namespace
