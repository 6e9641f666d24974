// The on-screen keyboard: presses by touch and by code, the one press event, and the colouring of
// the keys from judged guesses.

#include "game/Puzzle/Validation/SolutionValidator.h"
#include "utils/Runtime/ArgumentErrors.h"

#include "game/Keyboard/KeyboardTestScene.h"
#include "game/Puzzle/PuzzleTestDoubles.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>
#include "engine/UI/InputRouter.h"

namespace {

using Keyloom::Common::UI::KeyboardButtonState;
using Keyloom::Keyboard::KeyboardKeyUI;
using Keyloom::Puzzle::Validation::SolutionValidationResult;
using Keyloom::Puzzle::Validation::ValidationResult;
using Keyloom::Terminal::InputKey;
using S = KeyboardButtonState;

// Adds finger input to the fixture, whose listener has already subscribed and fills `presses` when
// a test starts. Listeners that a test adds itself therefore come second.
class KeyboardTest : public KeyloomTests::KeyboardFixture {
protected:
    // Queues one event at the centre of the key and runs a single frame to deliver it, so the
    // caller can check the press and the face straight away. Down and up are separate calls: a
    // finger put down stays down until the test sends the up.
    void Touch(Engine::InputEvent::Kind kind, const KeyboardKeyUI& key)
    {
        // WorldRect is read on the next line, so the layout has to be current first; an outdated
        // rectangle would put the touch beside the key.
        scene.UpdateLayout();
        const Engine::Rect& r = key.Object().WorldRect();
        // A rectangle 100 wide that starts at x = 200 is touched at x = 250, well away from the
        // neighbouring keys.
        scene.GetInput().Queue({kind, {r.x + r.width / 2, r.y + r.height / 2}, 0, Engine::KeyCode::None});
        scene.RunFrame(KeyloomTests::FrameSeconds);
    }
};

TEST_F(KeyboardTest, CollectsTheActiveKeysInHierarchyOrder)
{
    // The fixture adds the 26 letters first, so they take indices 0 to 25, and the two named keys
    // follow at 26 and 27.
    const auto keys = keyboard.Keys();
    ASSERT_EQ(keys.size(), 28u);
    EXPECT_EQ(keys.front()->Key(), InputKey::A);
    EXPECT_EQ(keys[25]->Key(), InputKey::Z);
    EXPECT_EQ(keys[26]->Key(), InputKey::Backspace);
    EXPECT_EQ(keys[27]->Key(), InputKey::Return);
}

TEST_F(KeyboardTest, PressByCodeRaisesOneEventAtOnceAndMovesTheFaceForAMoment)
{
    KeyboardKeyUI& q = Key('q');
    keyboard.Press('q');
    // No frame has run since Press, so an event put off to the next frame would leave the journal
    // empty here. The assertion is fatal because presses[0] is read next.
    ASSERT_EQ(presses.size(), 1u) << "the press reaches listeners before Press returns";
    EXPECT_EQ(presses[0].key, static_cast<InputKey>(113));
    EXPECT_EQ(presses[0].sender, &q);
    EXPECT_FALSE(presses[0].byTouch);
    EXPECT_EQ(FaceY(q), 6.f) << "down by the key stroke (canvas y grows downward)";

    // A press by code lifts the face again by itself once its short time is over. The count is
    // checked again because that return must not raise a second event.
    RunSeconds(0.1);
    EXPECT_EQ(FaceY(q), 0.f);
    EXPECT_EQ(presses.size(), 1u);
}

TEST_F(KeyboardTest, ReturnAndBackspaceArePressedByTheirCodes)
{
    keyboard.Press(InputKey::Return);
    // Backspace is given as the number 8 to pin its character code, as 113 is pinned for q above.
    keyboard.Press(static_cast<InputKey>(8));
    EXPECT_EQ(PressedKeys(), (std::vector<InputKey>{InputKey::Return, InputKey::Backspace}));
}

TEST_F(KeyboardTest, OverlappingPressesStackAndTheFaceReturnsToRest)
{
    KeyboardKeyUI& a = Key('a');
    keyboard.Press('a');
    // Two frames are too short for the first stroke to end, so the second press starts while the
    // face is still down and the strokes add up: 6 + 6 = 12.
    Frames(2);
    keyboard.Press('a');
    EXPECT_EQ(FaceY(a), 12.f);
    // By now both strokes are over. A stroke that restored the position it found at its start,
    // rather than taking back its own share, could leave the face at 6.
    RunSeconds(0.2);
    EXPECT_EQ(FaceY(a), 0.f);
    EXPECT_EQ(presses.size(), 2u);
}

TEST_F(KeyboardTest, PressWithoutAKeyLogsTheAvailableKeysAndRaisesNothing)
{
    // A scene of its own holds just three keys, which keeps the list in the expected message short
    // and exact.
    Engine::Scene small;
    auto& object = small.CreateObject("Small");
    KeyloomTests::AddKey(small, object, InputKey::A, "A");
    KeyloomTests::AddKey(small, object, InputKey::B, "B");
    KeyloomTests::AddKey(small, object, InputKey::Return, "Return");
    auto& smallKeyboard = object.AddComponent<Keyloom::Keyboard::Keyboard>();
    // The keys are in place before this first frame. Its length of zero lets the scene start the
    // new components without moving game time.
    small.RunFrame(0);
    int raised = 0;
    smallKeyboard.OnButtonPressed.Subscribe([&](KeyboardKeyUI&, const auto&) { ++raised; });

    // 'Q' is code 81 while letter keys carry the lower-case codes, 113 for q. The message
    // therefore shows a bare number here, but a name for Backspace.
    smallKeyboard.Press('Q');
    smallKeyboard.Press(InputKey::Backspace);

    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(debugLog.Contains("No keyboard key found for key 81. Available keys: A, B, Return"));
    EXPECT_TRUE(debugLog.Contains("No keyboard key found for key Backspace. Available keys: A, B, Return"));
}

TEST_F(KeyboardTest, TouchPressesOnceWhenTheFingerGoesDownAndTheFaceFollowsTheFinger)
{
    KeyboardKeyUI& m = Key('m');
    Touch(Engine::InputEvent::Kind::TouchDown, m);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].key, InputKey::M);
    EXPECT_TRUE(presses[0].byTouch);
    // Half a second is far longer than the 0.1 s after which a press by code has ended, so it is
    // the finger that holds the face down and not a timer.
    RunSeconds(0.5);
    EXPECT_EQ(FaceY(m), 6.f) << "the face stays down while the finger does";

    Touch(Engine::InputEvent::Kind::TouchUp, m);
    EXPECT_EQ(FaceY(m), 0.f);
    EXPECT_EQ(presses.size(), 1u) << "lifting the finger presses nothing";
}

TEST_F(KeyboardTest, KeyThatIgnoresTouchesCanStillBePressedByCode)
{
    KeyboardKeyUI& x = Key('x');
    // The flag shuts out touches only. It has to hold in two places: the router finds nothing to
    // tap, and the key's own pointer handlers do nothing when called directly.
    x.interactable = false;
    EXPECT_FALSE(Engine::InputRouter::Of(scene).Tap(x.Object()));
    x.OnPointerDown({0, 0});  // even if something delivered it
    x.OnPointerUp({0, 0});
    EXPECT_TRUE(presses.empty());
    EXPECT_EQ(FaceY(x), 0.f);

    keyboard.Press('x');
    EXPECT_EQ(presses.size(), 1u);
    EXPECT_EQ(FaceY(x), 6.f);
}

TEST_F(KeyboardTest, ListenerThatThrowsLeavesTheFaceAtRest)
{
    // This listener is subscribed after the fixture's, so each press is recorded before the error
    // is thrown. That is why three presses are counted below although each one fails.
    keyboard.OnButtonPressed.Subscribe([](KeyboardKeyUI&, const auto&) { throw std::runtime_error("refused"); });
    KeyboardKeyUI& r = Key('r');

    EXPECT_TRUE(Engine::InputRouter::Of(scene).Tap(r.Object())) << "the dispatcher catches the error";
    Touch(Engine::InputEvent::Kind::TouchDown, r);
    Touch(Engine::InputEvent::Kind::TouchUp, r);
    // No exception is expected here, so an error from a listener must not escape from Press; it
    // has to end up in the scene's log instead.
    keyboard.Press('r');
    RunSeconds(0.1);

    EXPECT_EQ(FaceY(r), 0.f);
    EXPECT_EQ(presses.size(), 3u) << "a tap, a touch and a press by code";
    EXPECT_TRUE(SceneLogContains("refused"));
}

TEST_F(KeyboardTest, KeyDisabledMidPressPutsItsFaceBack)
{
    KeyboardKeyUI& d = Key('d');
    keyboard.Press('d');
    // The stroke by code and the finger each push the face down by 6, which makes 12.
    Touch(Engine::InputEvent::Kind::TouchDown, d);
    ASSERT_EQ(FaceY(d), 12.f);
    // Both shares must go at once, since no frame runs before the check. A disabled key cannot
    // count on a later update to put its face back.
    d.Object().SetActive(false);
    EXPECT_EQ(FaceY(d), 0.f);
    d.Object().SetActive(true);
    // The finger's share is already gone when this late up arrives. Taking off another 6 would
    // leave the face at -6, above its rest.
    Touch(Engine::InputEvent::Kind::TouchUp, d);
    EXPECT_EQ(FaceY(d), 0.f);
}

TEST_F(KeyboardTest, InactiveKeyPressedByCodeStillReachesListeners)
{
    Engine::Scene late;
    auto& object = late.CreateObject("Late");
    auto& key = KeyloomTests::AddKey(late, object, InputKey::K, "K");
    auto& lateKeyboard = object.AddComponent<Keyloom::Keyboard::Keyboard>();
    late.RunFrame(0);
    int raised = 0;
    lateKeyboard.OnButtonPressed.Subscribe([&](KeyboardKeyUI&, const auto&) { ++raised; });
    // The key is switched off after the first frame, when the keyboard has already collected it,
    // so it is still found by its code. A key that is inactive before that frame is never
    // collected.
    key.Object().SetActive(false);
    lateKeyboard.Press('k');
    EXPECT_EQ(raised, 1);
}

TEST_F(KeyboardTest, OnlyTheFirstOfTwoKeysWithOneCodeIsPressedAndColoured)
{
    Engine::Scene twin;
    auto& object = twin.CreateObject("Twin");
    auto& first = KeyloomTests::AddKey(twin, object, InputKey::E, "E1");
    auto& second = KeyloomTests::AddKey(twin, object, InputKey::E, "E2");
    auto& hidden = KeyloomTests::AddKey(twin, object, InputKey::F, "F");
    // Switched off before the first frame, so the keyboard leaves this key out when it collects
    // the others.
    hidden.Object().SetActive(false);
    auto& twinKeyboard = object.AddComponent<Keyloom::Keyboard::Keyboard>();
    twin.RunFrame(0);
    std::vector<const KeyboardKeyUI*> senders;
    twinKeyboard.OnButtonPressed.Subscribe([&](KeyboardKeyUI& sender, const auto&) { senders.push_back(&sender); });

    twinKeyboard.Press('e');
    // The arguments after the type are the letters found in the password, the positions that match
    // exactly and the guess: here e, position 0 and "e".
    twinKeyboard.HandleResult(ValidationResult(SolutionValidationResult::ProposedSolutionCorrect, {'e'}, {0}, "e"));

    EXPECT_EQ(senders, std::vector<const KeyboardKeyUI*>{&first});
    EXPECT_EQ(first.State(), S::CorrectLetter);
    EXPECT_EQ(second.State(), S::Normal);
    EXPECT_EQ(twinKeyboard.Keys().size(), 2u) << "a key inactive at creation never belongs to the keyboard";
    // Waking the key later does not add it to the keyboard: the press of f finds no key, and the
    // list of senders stays at one.
    hidden.Object().SetActive(true);
    twinKeyboard.Press('f');
    EXPECT_EQ(senders.size(), 1u);
}

// --- states and colours

TEST_F(KeyboardTest, SetStateAppliesThatStatesColours)
{
    KeyboardKeyUI& g = Key('g');
    // Counting down ends at 0, the Normal state, so the way back from a coloured state is covered
    // as well.
    for (int state = 3; state >= 0; --state) {
        g.SetState(static_cast<S>(state));
        EXPECT_EQ(g.State(), static_cast<S>(state));
        EXPECT_EQ(g.background->color, KeyloomTests::FaceColor(state));
        EXPECT_EQ(g.text->color, KeyloomTests::CaptionColor(state));
    }
}

TEST_F(KeyboardTest, SetStateRefusesValuesOutsideTheFourStates)
{
    KeyboardKeyUI& g = Key('g');
    // Starting from a state other than Normal shows whether a refused call resets the key or
    // recolours it before it throws.
    g.SetState(S::IncorrectLetter);
    // The valid range is 0 to 3, so -1 and 4 are its nearest neighbours on either side.
    for (int bad : {-1, 4, 99}) {
        try {
            g.SetState(static_cast<S>(bad));
            ADD_FAILURE() << bad << " was accepted";
        } catch (const Ostrel::Utils::ArgumentOutOfRangeError& error) {
            EXPECT_EQ(error.ParamName(), "state");
        }
    }
    EXPECT_EQ(g.State(), S::IncorrectLetter);
    EXPECT_EQ(g.background->color, KeyloomTests::FaceColor(3));
}

TEST_F(KeyboardTest, ClearReappliesTheNormalColoursToEveryKey)
{
    Key('a').SetState(S::CorrectLetter);
    Key('b').background->color = Engine::Color{0.9f, 0.9f, 0.9f, 1};  // Normal in value, other colours
    // Key b already has the Normal state, so a Clear that skipped such keys would leave it grey.
    keyboard.Clear();
    for (const KeyboardKeyUI* key : keyboard.Keys()) {
        EXPECT_EQ(key->State(), S::Normal);
        EXPECT_EQ(key->background->color, KeyloomTests::FaceColor(0));
    }
}

// Feeds the keyboard with results from the real validator, so these tests cover the judging of a
// guess and the colouring together.
class KeyColouring : public KeyboardTest {
protected:
    // Words handed to Guess have to be listed here, because a result of the not-a-word type
    // colours nothing.
    KeyloomTests::FakeDictionary dictionary{{"pupil", "plead", "apply", "lapel", "mound", "crane", "eerie", "geese", "level"}};
    // Takes the dictionary in its initialiser and so has to stay declared after it; members are
    // initialised in order of declaration.
    Keyloom::Puzzle::Validation::SolutionValidator validator{dictionary};

    void Guess(const std::string& password, const std::string& guess)
    {
        keyboard.HandleResult(validator.SubmitSolution(password, guess));
    }
    // Collects the states in a map so that one comparison covers all the letters and a failure
    // prints them together.
    std::map<char, S> States(const std::string& letters)
    {
        std::map<char, S> states;
        for (char c : letters)
            states[c] = Key(c).State();
        return states;
    }
};

// One password with guesses applied in order and no Clear between them. Letters that are missing
// from `expected` are not checked.
struct ColouringCase {
    const char* name;
    std::string password;
    std::vector<std::string> guesses;
    std::map<char, S> expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct. Without it, a failing case would be printed as raw bytes.
void PrintTo(const ColouringCase& c, std::ostream* os) { *os << c.name; }

class KeyColouringTable : public KeyColouring, public ::testing::WithParamInterface<ColouringCase> {};

TEST_P(KeyColouringTable, PositionBeatsLetterAndCorrectLettersStay)
{
    keyboard.Clear();
    for (const auto& guess : GetParam().guesses)
        Guess(GetParam().password, guess);
    // Asks for just the letters the case names, so that both maps have the same keys.
    std::string letters;
    for (const auto& [letter, state] : GetParam().expected)
        letters.push_back(letter);
    EXPECT_EQ(States(letters), GetParam().expected);
}

// In the fourth case "apply" matches a, p, p and l of "apple" exactly. "lapel" then has a at 1 and
// l at 0 and 4, all misplaced, and "mound" has none of them, yet the three stay CorrectLetter. The
// e of "lapel" is at 3 instead of 4 and so ends as present.
INSTANTIATE_TEST_SUITE_P(
    Guesses, KeyColouringTable,
    ::testing::Values(
        // P is present at 0 and exact at 2: it ends CorrectLetter.
        ColouringCase{"RepeatedLetterExactSecond", "apple", {"pupil"},
                      {{'p', S::CorrectLetter}, {'u', S::IncorrectLetter}, {'i', S::IncorrectLetter}, {'l', S::CorrectLetterAtIncorrectPosition}}},
        ColouringCase{"WorkedExampleTwoGuesses", "apple", {"pupil", "plead"},
                      {{'p', S::CorrectLetter}, {'l', S::CorrectLetterAtIncorrectPosition}, {'e', S::CorrectLetterAtIncorrectPosition},
                       {'a', S::CorrectLetterAtIncorrectPosition}, {'d', S::IncorrectLetter}, {'u', S::IncorrectLetter}}},
        // P is exact at 1 first and only present at 2: it stays CorrectLetter.
        ColouringCase{"RepeatedLetterExactFirst", "spine", {"apply"},
                      {{'p', S::CorrectLetter}, {'a', S::IncorrectLetter}, {'l', S::IncorrectLetter}, {'y', S::IncorrectLetter}}},
        ColouringCase{"CorrectLetterStaysWhenLaterElsewhereOrAbsent", "apple", {"apply", "lapel", "mound"},
                      {{'a', S::CorrectLetter}, {'p', S::CorrectLetter}, {'l', S::CorrectLetter}, {'e', S::CorrectLetterAtIncorrectPosition}}},
        ColouringCase{"PresentUpgradesToCorrect", "crane", {"plead", "crane"},
                      {{'e', S::CorrectLetter}, {'a', S::CorrectLetter}, {'p', S::IncorrectLetter}, {'d', S::IncorrectLetter}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyColouring, IncorrectLetterBecomesPresentWhenALaterResultListsIt)
{
    keyboard.Clear();
    // Set by hand, since guesses against "apple" would never mark l as incorrect. In "plead" the l
    // is at 1, where "apple" has p, so it counts as present.
    Key('l').SetState(S::IncorrectLetter);
    Guess("apple", "plead");
    EXPECT_EQ(Key('l').State(), S::CorrectLetterAtIncorrectPosition);
}

TEST_F(KeyColouring, RefusedGuessChangesNoKey)
{
    keyboard.Clear();
    // Colours a, p, l and y first, so that a refused result which cleared the keys would show up
    // as well.
    Guess("apple", "apply");
    const auto before = States("abcdefghijklmnopqrstuvwxyz");
    // The results carry letters and exact positions that would colour x and y, so the type has to
    // be checked before anything else is used.
    for (auto type : {SolutionValidationResult::ProposedSolutionEmpty, SolutionValidationResult::ProposedSolutionTooShort,
                      SolutionValidationResult::ProposedSolutionIsNotAWord})
        keyboard.HandleResult(ValidationResult(type, {'x', 'y'}, {0, 1}, "xyzzy"));
    EXPECT_EQ(States("abcdefghijklmnopqrstuvwxyz"), before);
}

TEST_F(KeyColouring, LetterWithoutAKeyIsSkippedWithAWarning)
{
    keyboard.Clear();
    // The character 1 has no key and stands before b, so the loop has to carry on past it for b to
    // be coloured.
    EXPECT_NO_THROW(keyboard.HandleResult(
        ValidationResult(SolutionValidationResult::ProposedSolutionPartiallyCorrect, {'a'}, {0}, "a1b")));
    EXPECT_EQ(Key('a').State(), S::CorrectLetter);
    EXPECT_EQ(Key('b').State(), S::IncorrectLetter);
    EXPECT_TRUE(debugLog.Contains("No keyboard key to colour"));
}

TEST_F(KeyboardTest, ShowAndHideMoveTheKeyboardOneHeightAndSetItsOpacity)
{
    // The distance to move is the keyboard's height, which has to be laid out before Hide uses it.
    scene.UpdateLayout();
    keyboard.Hide(true);
    EXPECT_EQ(keyboardGroup.alpha, 0.f);
    // Canvas y grows downward, so +300 puts the 300 high keyboard just below the bottom edge.
    EXPECT_EQ(keyboardObject.Layout().anchoredPosition, (Engine::Vec2{0, 300}));
    // A sideways shift shows that Show restores the whole position and not just y.
    keyboardObject.Layout().anchoredPosition.x = 25;
    keyboard.Show(false);
    EXPECT_EQ(keyboardGroup.alpha, 1.f);
    EXPECT_EQ(keyboardObject.Layout().anchoredPosition, (Engine::Vec2{0, 0}));
}

}  // namespace
