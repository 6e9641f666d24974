// What attaches the keyboard to the rest of the game: the terminal connector, the key sounds, the
// physical-keyboard adapter, the hider's slides and fades, and the terminal resizer. The last test
// types a command through the whole chain.

#include "engine/UI/LinearLayoutGroup.h"
#include "engine/UI/InputRouter.h"
#include "game/Keyboard/KeyboardAudio.h"
#include "game/Keyboard/KeyboardEditorAdapter.h"
#include "game/Keyboard/KeyboardHider.h"
#include "game/Keyboard/KeyboardTerminalConnector.h"
#include "game/Keyboard/KeyboardWriter.h"
#include "game/Keyboard/TerminalKeyboardResizerUI.h"
#include "game/Terminal/Programs/TerminalProgram.h"

#include "game/Keyboard/KeyboardTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Engine::KeyCode;
using Keyloom::Terminal::InputKey;

// Attaches keyboard components to a test scene and checks what comes out at the far end: the
// terminal's input line, its output, the sounds played, or the keyboard's place and opacity. Keys
// go in by three ways: Press on the keyboard, a tap through the input router, or a key-down event
// queued for the next frame. This fixture joins the connector and the key sounds to one keyboard,
// and the writer tests build on it. The writer, the hider's slides and the resizer work over time,
// so their tests run frames between an action and its check.
class ConnectorsTest : public KeyloomTests::KeyboardFixture {
protected:
    // The base fixture is constructed before these members, so keyboardObject is ready when the
    // components are added. A derived fixture's own components come after these two.
    Keyloom::Keyboard::KeyboardTerminalConnector& connector =
        keyboardObject.AddComponent<Keyloom::Keyboard::KeyboardTerminalConnector>();
    Keyloom::Keyboard::KeyboardAudio& keySounds = keyboardObject.AddComponent<Keyloom::Keyboard::KeyboardAudio>();

    ConnectorsTest()
    {
        connector.keyboard = &keyboard;
        connector.terminal = &terminal;
        // Letters get two clips so that a test can see a choice being made. Backspace and Return
        // get one each, so the clip name alone tells which list was used.
        keySounds.keySounds = {"sounds/key1.wav", "sounds/key2.wav"};
        keySounds.backSpaceSounds = {"sounds/back.wav"};
        keySounds.enterSounds = {"sounds/enter.wav"};
    }

    // Keeps one entry for each sound played, repeats included, so the size of the result counts
    // the sounds.
    std::vector<std::string> Clips() const
    {
        std::vector<std::string> clips;
        for (const auto& p : OneShots())
            clips.push_back(p.clip);
        return clips;
    }
};

TEST_F(ConnectorsTest, PressesReachTheTerminalWhileTheConnectorIsEnabled)
{
    keyboard.Press('h');
    Engine::InputRouter::Of(scene).Tap(Key('i').Object());
    EXPECT_EQ(input.Buffer(), "HI");

    // Disabling the connector cuts only the way to the terminal. The sounds do not depend on it,
    // which is why the count below reaches three: h, i and the x that the input line never
    // received.
    connector.SetEnabled(false);
    keyboard.Press('x');
    EXPECT_EQ(input.Buffer(), "HI");
    EXPECT_EQ(Clips().size(), 3u) << "the key still sounds";

    connector.SetEnabled(true);
    keyboard.Press(InputKey::Backspace);
    EXPECT_EQ(input.Buffer(), "H");
}

// One key and the clips that may sound for it; a clip from another key's list fails the test.
struct SoundCase {
    const char* name;
    InputKey key;
    std::vector<std::string> allowed;
};
// GoogleTest finds this overload through argument-dependent lookup and prints the case's name in
// failure messages instead of the bytes of the struct.
void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
class KeySounds : public ConnectorsTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(KeySounds, PlayOneClipOfTheKeysListAtFullVolumeByTouchAndByCode)
{
    keyboard.Press(GetParam().key);
    Engine::InputRouter::Of(scene).Tap(Key(GetParam().key).Object());
    const auto played = OneShots();
    // The press by code and the tap must give one clip each. A touch that sounded twice, or not at
    // all, stops the test here.
    ASSERT_EQ(played.size(), 2u);
    for (const auto& p : played) {
        EXPECT_NE(std::find(GetParam().allowed.begin(), GetParam().allowed.end(), p.clip), GetParam().allowed.end()) << p.clip;
        EXPECT_FLOAT_EQ(p.volume, 1.f);
    }
}

// The last argument turns each case's name into the suffix of the test's name. GoogleTest takes
// only letters, digits and underscores there, and the names within one suite must differ.
INSTANTIATE_TEST_SUITE_P(Keys, KeySounds,
                         ::testing::Values(SoundCase{"Letter", InputKey::Q, {"sounds/key1.wav", "sounds/key2.wav"}},
                                           SoundCase{"Backspace", InputKey::Backspace, {"sounds/back.wav"}},
                                           SoundCase{"Return", InputKey::Return, {"sounds/enter.wav"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectorsTest, KeySoundsPickAmongAllClipsOfTheList)
{
    // If both clips are equally likely, the chance that 40 presses miss one of them is 2 *
    // (1/2)^40, about one in 550 billion, so bad luck will not fail this test.
    for (int i = 0; i < 40; ++i)
        keyboard.Press('a');
    const auto clips = Clips();
    EXPECT_NE(std::find(clips.begin(), clips.end(), "sounds/key1.wav"), clips.end());
    EXPECT_NE(std::find(clips.begin(), clips.end(), "sounds/key2.wav"), clips.end());
}

TEST_F(ConnectorsTest, EmptySoundListAndDisabledSoundsStaySilent)
{
    // Silence has two separate causes here: Return finds its list empty, then the letter still has
    // clips but the component is off.
    keySounds.enterSounds.clear();
    keyboard.Press(InputKey::Return);
    keySounds.SetEnabled(false);
    keyboard.Press('a');
    EXPECT_TRUE(Clips().empty());
}

TEST_F(ConnectorsTest, WriterTypesACommandThroughTheWholeChain)
{
    auto& writer = keyboardObject.AddComponent<Keyloom::Keyboard::KeyboardWriter>();
    // The zero-length frame runs before the output is cleared, so text printed up to then does not
    // count and Output() holds only what the writer causes.
    scene.RunFrame(0);
    output.Clear();
    bool typed = false;
    writer.Write("play", [&] { typed = true; });
    RunUntil([&] { return typed; });
    EXPECT_EQ(Output(), "PLAY\n");
    EXPECT_EQ(input.Buffer(), "");
    EXPECT_EQ(Clips().size(), 5u) << "four letters and Return sounded";
}

// --- the writer's typing and the player's, through the connector

class WriterAndPlayerTest : public ConnectorsTest {
protected:
    Keyloom::Keyboard::KeyboardWriter& writer = keyboardObject.AddComponent<Keyloom::Keyboard::KeyboardWriter>();
    std::vector<std::string> ran;
    // The handler writes to ran through this, so ran is declared before ls: members are destroyed
    // in reverse order, and the subscription goes while the vector still exists.
    Engine::Subscription ls = terminal.Commands().Register("ls", [this] { ran.push_back("ls"); });

    WriterAndPlayerTest()
    {
        writer.terminal = &terminal;
        scene.RunFrame(0);
        output.Clear();
    }
    // Called both between frames and from inside a writer's callback, so the program changes once
    // in the middle of a text and once just as a text is finished.
    void SwitchProgram() { terminal.SetProgram(Keyloom::Terminal::Programs::TerminalProgram::Default(terminal)); }
};

TEST_F(WriterAndPlayerTest, AButtonsTextReplacesTheHalfTypedLineAndThePlayersKeysFollowIt)
{
    keyboard.Press('x');
    ASSERT_EQ(input.Buffer(), "X");
    bool done = false;
    writer.Write("ls", [&] { done = true; });
    // A single frame takes the line from X to L: the player's letter is removed and the first
    // letter of the text is typed.
    scene.RunFrame(KeyloomTests::FrameSeconds);
    EXPECT_EQ(input.Buffer(), "L") << "the half-typed line went first";
    EXPECT_TRUE(writer.IsWriting());

    // One key comes by touch and one by code, so both ways of pressing must be held back while the
    // writer is busy.
    Engine::InputRouter::Of(scene).Tap(Key('q').Object());
    keyboard.Press('z');
    EXPECT_EQ(input.Buffer(), "L") << "the player's keys wait";
    RunUntil([&] { return done; });
    EXPECT_EQ(Output(), "LS\n");
    EXPECT_TRUE(ran.empty()) << "a button's line is its echo, not a command";
    scene.RunFrame(KeyloomTests::FrameSeconds);
    EXPECT_EQ(input.Buffer(), "QZ") << "in the order they were pressed";

    // Two Backspaces empty the line of Q and Z, so the Return below sends exactly LS. The same
    // text from the writer left ran empty: who typed the line decides whether its command runs.
    keyboard.Press(InputKey::Backspace);
    keyboard.Press(InputKey::Backspace);
    keyboard.Press('l');
    keyboard.Press('s');
    keyboard.Press(InputKey::Return);
    EXPECT_EQ(ran, (std::vector<std::string>{"ls"})) << "the player's own line runs";
}

TEST_F(WriterAndPlayerTest, TypingQueuedForOneProgramNeverReachesTheNext)
{
    bool firstDone = false;
    bool secondDone = false;
    writer.Write("play", [&] { firstDone = true; });
    writer.Write("ls", [&] { secondDone = true; });
    // Stops with the first text half typed, so that the switch finds something of each kind to
    // drop: the rest of play, the queued ls and, after the next line, the held x.
    RunUntil([&] { return input.Buffer() == "PL"; });
    keyboard.Press('x');

    SwitchProgram();
    const std::size_t pressesAtSwitch = presses.size();
    RunSeconds(2);
    EXPECT_FALSE(firstDone) << "the rest of the text and its action belonged to the program before";
    EXPECT_FALSE(secondDone) << "so did a text still waiting in the queue";
    EXPECT_EQ(presses.size(), pressesAtSwitch);
    EXPECT_FALSE(writer.IsWriting());
    EXPECT_EQ(input.Buffer(), "PL") << "and the player's held key is gone with them";

    bool laterDone = false;
    // The switch left PL in the input line. This text replaces it, as it would any half-typed
    // line, so the output is LS and not PLLS.
    writer.Write("ls", [&] { laterDone = true; });
    RunUntil([&] { return laterDone; });
    EXPECT_EQ(Output(), "LS\n") << "a text queued for the program now running is typed";
}

TEST_F(WriterAndPlayerTest, KeysHeldWhileAButtonStartsAnotherProgramAreDropped)
{
    bool done = false;
    // The switch comes before done is set, so RunUntil cannot return until the new program is in
    // place. The c and the Return are pressed while play is still being typed and belong to the
    // old program; the three frames after the callback give them the chance to come through
    // wrongly.
    writer.Write("play", [&] {
        SwitchProgram();
        done = true;
    });
    scene.RunFrame(KeyloomTests::FrameSeconds);
    keyboard.Press('c');
    keyboard.Press(InputKey::Return);
    RunUntil([&] { return done; });
    Frames(3);
    EXPECT_EQ(input.Buffer(), "") << "neither the letter nor the Return reached the new program";
    EXPECT_EQ(Output(), "PLAY\n");
}

// --- the physical keyboard

struct PhysicalCase {
    const char* name;
    std::vector<KeyCode> downThisFrame;
    // Keys the adapter ignores are left out of this list; an empty list means that the frame must
    // press nothing.
    std::vector<InputKey> pressed;
};
void PrintTo(const PhysicalCase& c, std::ostream* os) { *os << c.name; }

class PhysicalKeyboard : public KeyloomTests::KeyboardFixture, public ::testing::WithParamInterface<PhysicalCase> {
protected:
    Keyloom::Keyboard::KeyboardEditorAdapter& adapter = keyboardObject.AddComponent<Keyloom::Keyboard::KeyboardEditorAdapter>();
};

TEST_P(PhysicalKeyboard, PressesTheOnScreenKeysOfTheFrameInOrder)
{
    // Every event is queued before the one frame runs, so the adapter meets them together. Taking
    // one key per frame, or going through the letters in alphabetical order, would fail: Z, A, P
    // must come out as Z, A, P.
    for (KeyCode key : GetParam().downThisFrame)
        scene.GetInput().Queue({Engine::InputEvent::Kind::KeyDown, {}, 0, key});
    scene.RunFrame(KeyloomTests::FrameSeconds);
    EXPECT_EQ(PressedKeys(), GetParam().pressed);
    Frames(3);
    EXPECT_EQ(PressedKeys(), GetParam().pressed) << "nothing carries over to later frames";
}

INSTANTIATE_TEST_SUITE_P(
    Frames, PhysicalKeyboard,
    ::testing::Values(PhysicalCase{"Letter", {KeyCode::C}, {InputKey::C}},
                      PhysicalCase{"SpaceDoesNothing", {KeyCode::Space}, {}},
                      PhysicalCase{"TabAndEscapeDoNothing", {KeyCode::Tab, KeyCode::Escape}, {}},
                      PhysicalCase{"LettersAndReturnInTheirOrder", {KeyCode::A, KeyCode::Return, KeyCode::B},
                                   {InputKey::A, InputKey::Return, InputKey::B}},
                      PhysicalCase{"BackspaceAfterALetter", {KeyCode::A, KeyCode::Backspace}, {InputKey::A, InputKey::Backspace}},
                      PhysicalCase{"BackspaceThenReturn", {KeyCode::Backspace, KeyCode::Return}, {InputKey::Backspace, InputKey::Return}},
                      PhysicalCase{"EveryLetterOfASlowFrame", {KeyCode::Z, KeyCode::A, KeyCode::P}, {InputKey::Z, InputKey::A, InputKey::P}},
                      PhysicalCase{"NonLetterBeforeALetter", {KeyCode::Tab, KeyCode::K}, {InputKey::K}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectorsTest, PhysicalLetterReachesTheTerminalLikeATouch)
{
    keyboardObject.AddComponent<Keyloom::Keyboard::KeyboardEditorAdapter>();
    scene.RunFrame(0);
    // Here each key gets a frame of its own. The adapter's presses must set off both the connector
    // and the sounds, hence one clip for each of the two letters.
    for (KeyCode key : {KeyCode::O, KeyCode::K}) {
        scene.GetInput().Queue({Engine::InputEvent::Kind::KeyDown, {}, 0, key});
        scene.RunFrame(KeyloomTests::FrameSeconds);
    }
    EXPECT_EQ(input.Buffer(), "OK");
    EXPECT_EQ(Clips().size(), 2u);
}

// --- hider and resizer

class HiderTest : public KeyloomTests::KeyboardFixture {
protected:
    Keyloom::Keyboard::KeyboardHider& hider = keyboardObject.AddComponent<Keyloom::Keyboard::KeyboardHider>();

    HiderTest()
    {
        hider.panelGroup = &keyboardGroup;
        hider.keyboardRect = &keyboardObject;
    }
    // The value grows downwards: 0 is the shown place and 300, the keyboard's height, is fully
    // hidden.
    float Y() const { return keyboardObject.Layout().anchoredPosition.y; }
};

TEST_F(HiderTest, HideStopsTouchesAtOnceThenSlidesAndFadesOut)
{
    hider.Hide();
    EXPECT_FALSE(keyboardGroup.interactable);
    EXPECT_FALSE(keyboardGroup.blocksRaycasts);
    EXPECT_FALSE(Engine::InputRouter::Of(scene).Tap(Key('a').Object())) << "no touch while it is still fading out";
    // After 0.15 seconds the slide must be under way, and after 0.35 in all it must be over,
    // exactly at its end values and not merely near them.
    RunSeconds(0.15);
    EXPECT_GT(Y(), 0.f);
    EXPECT_LT(Y(), 300.f);
    EXPECT_GT(keyboardGroup.alpha, 0.f);
    RunSeconds(0.2);
    EXPECT_EQ(Y(), 300.f) << "one height below its shown place";
    EXPECT_EQ(keyboardGroup.alpha, 0.f);
}

TEST_F(HiderTest, ShowRightAfterHideJumpsToHiddenThenSlidesBack)
{
    hider.Hide();
    // Three frames leave the hide unfinished, so the jump to 300 made by Show can be seen. A slide
    // that simply turned round from where it was would fail the next check.
    Frames(3);
    hider.Show();
    EXPECT_EQ(Y(), 300.f) << "the hide was completed at once";
    EXPECT_TRUE(keyboardGroup.interactable);
    EXPECT_TRUE(keyboardGroup.blocksRaycasts);
    Frames(1);
    EXPECT_LT(Y(), 300.f);
    EXPECT_GT(keyboardGroup.alpha, 0.f);
    EXPECT_LT(keyboardGroup.alpha, 0.5f) << "fading in from fully transparent";
    RunSeconds(0.35);
    EXPECT_EQ(Y(), 0.f);
    EXPECT_EQ(keyboardGroup.alpha, 1.f);
    EXPECT_TRUE(Engine::InputRouter::Of(scene).Tap(Key('a').Object()));
}

TEST_F(HiderTest, SlidesStandStillAtTimeScaleZero)
{
    hider.Hide();
    // The scale changes after Hide has started the slide, so the slide exists but gets no time.
    // One that ran on unscaled time would have moved within the 100 frames.
    scene.GetClock().SetTimeScale(0);
    Frames(100);
    EXPECT_EQ(Y(), 0.f);
    EXPECT_EQ(keyboardGroup.alpha, 1.f);
}

TEST(KeyboardHiderEase, InOutQuintRunsFromZeroToOneThroughTheMiddle)
{
    using Keyloom::Keyboard::KeyboardHider;
    EXPECT_EQ(KeyboardHider::InOutQuint(0), 0.f);
    EXPECT_FLOAT_EQ(KeyboardHider::InOutQuint(0.5f), 0.5f);
    EXPECT_EQ(KeyboardHider::InOutQuint(1), 1.f);
    // The first half of the curve is 16 * t^5, which gives 0.015625 at 0.25 and reaches 0.5 at the
    // middle. The second half mirrors it, so 0.75 gives 0.984375.
    EXPECT_FLOAT_EQ(KeyboardHider::InOutQuint(0.25f), 16 * 0.25f * 0.25f * 0.25f * 0.25f * 0.25f);
    EXPECT_FLOAT_EQ(KeyboardHider::InOutQuint(0.75f), 1 - KeyboardHider::InOutQuint(0.25f));
}

struct ResizeCase {
    float y;
    float inset;
};
void PrintTo(const ResizeCase& c, std::ostream* os) { *os << "y=" << c.y; }

class TerminalResize : public KeyloomTests::KeyboardFixture, public ::testing::WithParamInterface<ResizeCase> {
protected:
    Engine::LinearLayoutGroup& terminalGroup = root.AddComponent<Engine::LinearLayoutGroup>();
    Keyloom::Keyboard::TerminalKeyboardResizerUI& resizer =
        keyboardObject.AddComponent<Keyloom::Keyboard::TerminalKeyboardResizerUI>();

    TerminalResize()
    {
        resizer.keyboard = &keyboardObject;
        resizer.terminalLayoutGroup = &terminalGroup;
    }
};

TEST_P(TerminalResize, KeepsTheTerminalAboveTheVisiblePartOfTheKeyboard)
{
    keyboardObject.Layout().anchoredPosition.y = GetParam().y;
    Frames(2);
    EXPECT_EQ(terminalGroup.padding.bottom, GetParam().inset);
}

// The inset is the part of the 300-high keyboard still in view, never below zero: y = 100 leaves
// 200, and 450 leaves 0. A keyboard raised by 20 needs 320. At 100.7 the remaining 199.3 comes out
// as the whole number 199.
INSTANTIATE_TEST_SUITE_P(Positions, TerminalResize,
                         ::testing::Values(ResizeCase{0, 300}, ResizeCase{300, 0}, ResizeCase{100, 200},
                                           ResizeCase{100.7f, 199}, ResizeCase{450, 0}, ResizeCase{-20, 320}));

}  // namespace

namespace {

class TerminalResizeArrangement : public KeyloomTests::KeyboardFixture {
protected:
    Engine::LinearLayoutGroup& terminalGroup = root.AddComponent<Engine::LinearLayoutGroup>();
    Keyloom::Keyboard::TerminalKeyboardResizerUI& resizer =
        keyboardObject.AddComponent<Keyloom::Keyboard::TerminalKeyboardResizerUI>();
    Engine::SceneObject& sheet = scene.CreateObject("Sheet");

    TerminalResizeArrangement()
    {
        resizer.keyboard = &keyboardObject;
        resizer.terminalLayoutGroup = &terminalGroup;
        // The spacing is added to whatever the inset is, so 24 is what remains when nothing stands
        // under the terminal.
        resizer.spacing = 24;
        root.Layout() = Engine::RectLayout::Stretch();
        // A bottom sheet taller than the keyboard, where a menu would sit.
        sheet.Layout() = Engine::RectLayout{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 660}};
    }
};

// Beside the terminal (a landscape arrangement) the keyboard takes no room from it, and the room
// comes back in the frame the keyboard moves under it again.
TEST_F(TerminalResizeArrangement, AKeyboardBesideTheTerminalTakesNoRoom)
{
    // The terminal takes the left half and the keyboard starts at the middle. The keyboard's
    // height and y stay as they were, so only the horizontal placement can bring the padding down
    // to 24. The sheet is active but not listed in floors, so it adds nothing.
    root.Layout() = Engine::RectLayout{{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    keyboardObject.Layout().anchorMin.x = 0.5f;
    Frames(1);
    EXPECT_EQ(terminalGroup.padding.bottom, 24);
    keyboardObject.Layout().anchorMin.x = 0;
    Frames(1);
    EXPECT_EQ(terminalGroup.padding.bottom, 300 + 24);
}

// A shown bottom sheet under the terminal holds its edge while the keyboard slides away; a
// hidden one does not, and the taller of keyboard and sheet wins.
TEST_F(TerminalResizeArrangement, AShownSheetHoldsTheEdgeWhileTheKeyboardIsAway)
{
    resizer.floors = {&sheet};
    keyboardObject.Layout().anchoredPosition.y = 300;
    Frames(1);
    EXPECT_EQ(terminalGroup.padding.bottom, 660 + 24);
    sheet.SetActive(false);
    Frames(1);
    EXPECT_EQ(terminalGroup.padding.bottom, 24);
    sheet.SetActive(true);
    // With the sheet at 200 and the keyboard back at 300 the larger one counts, not their sum: 324
    // and not 524.
    sheet.Layout().sizeDelta.y = 200;
    keyboardObject.Layout().anchoredPosition.y = 0;
    Frames(1);
    EXPECT_EQ(terminalGroup.padding.bottom, 300 + 24);
}

}  // namespace
