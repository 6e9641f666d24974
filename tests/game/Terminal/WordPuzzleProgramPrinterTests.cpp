// The puzzle printer: the puzzle text with its coloured guess lines, the refusal banners, the
// closing texts, and the colour markup values.

#include "game/Common/UI/GameStrings.h"
#include "game/Common/Utils/ColorExtensions.h"
#include "game/Puzzle/Puzzle.h"
#include "game/Puzzle/Validation/SolutionValidator.h"
#include "game/Terminal/Printing/WordPuzzleProgramPrinter.h"

#include "game/Puzzle/PuzzleTestDoubles.h"
#include "game/Terminal/TerminalTestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Keyloom::Pieces::GameCollectiblePtr;
using Keyloom::Pieces::IGameCollectible;
using Keyloom::Pieces::IGameCollection;
using Keyloom::Common::Utils::ColorExtensions;
using Keyloom::Puzzle::Puzzle;
using Keyloom::Puzzle::Validation::SolutionValidationResult;
using Keyloom::Puzzle::Validation::ValidationResult;
using Keyloom::Terminal::Programs::WordPuzzleProgramPrinter;

const std::string Green = "#00FF00";
const std::string Yellow = "#FFEB04";
const std::string Grey = "#808080";

// Each letter gets its own pair of tags, even next to a letter of the same colour. The tags are
// upper case here, unlike the lower-case ones in the closing texts, and the tests compare them
// exactly.
std::string Letter(const std::string& colour, char letter)
{
    return "<COLOR=" + colour + ">" + std::string(1, letter) + "</COLOR>";
}

// One collection "Cats" with one piece "Tom".
class Cats : public IGameCollection, public std::enable_shared_from_this<Cats> {
public:
    class Piece : public IGameCollectible {
    public:
        explicit Piece(Cats& owner) : _owner(owner) {}
        std::string Name() const override { return "Tom"; }
        std::string Icon() const override { return "collections/cats/0.png"; }
        IGameCollection& Collection() const override { return _owner; }
        bool IsUnlocked() const override { return unlocked; }
        bool unlocked = false;

    private:
        // Refers back to the collection that contains this piece, so the piece must not be used
        // after the collection is gone.
        Cats& _owner;
    };

    // The piece only stores the reference while it is being built, so passing the unfinished
    // collection is fine.
    Cats() : _tom(*this) {}
    // The pointer aims at the member piece but shares ownership of the whole collection, which
    // therefore stays alive as long as anyone holds the piece. The collection must itself be owned
    // by a shared_ptr, or shared_from_this throws.
    GameCollectiblePtr Tom() { return GameCollectiblePtr(shared_from_this(), &_tom); }

    Keyloom::Pieces::CollectionGridSize CollectionSize() const override { return {1, 1}; }
    // The lists stay empty and the piece is handed out through Tom() alone.
    std::vector<GameCollectiblePtr> Collectibles() const override { return {}; }
    std::vector<GameCollectiblePtr> UnlockedCollectibles() const override { return {}; }
    std::string CollectionName() const override { return "Cats"; }
    std::string CollectionDescription() const override { return ""; }
    bool IsComplete() const override { return _tom.unlocked; }
    GameCollectiblePtr GetRandomLockedCollectible() const override { return nullptr; }
    // There is one piece, so the argument is not looked at.
    void UnlockCollectible(const IGameCollectible&) override { _tom.unlocked = true; }

private:
    Piece _tom;
};

class PrinterTest : public KeyloomTests::TerminalFixture {
protected:
    // The words a guess may use. It is declared before the validator because members are
    // initialised in declaration order and the validator is built from it.
    KeyloomTests::FakeDictionary dictionary{
        {"apple", "plead", "apply", "pupil", "crane", "mound", "lapel", "ample"}};
    std::shared_ptr<Keyloom::Puzzle::Validation::SolutionValidator> validator =
        std::make_shared<Keyloom::Puzzle::Validation::SolutionValidator>(dictionary);
    std::unique_ptr<Puzzle> puzzle;
    // Declared after the puzzle it is built on, so it is destroyed first.
    std::unique_ptr<WordPuzzleProgramPrinter> printer;

    // Builds the puzzle and then a printer for it, but shows nothing: the tests call the printer's
    // methods themselves after submitting a guess.
    void Start(const std::string& password, int maxTries = 6, GameCollectiblePtr collectible = nullptr)
    {
        puzzle = std::make_unique<Puzzle>(password, maxTries, validator, std::move(collectible));
        printer = std::make_unique<WordPuzzleProgramPrinter>(terminal, *puzzle);
    }

    // The guess lines after the fixed head of the puzzle text.
    std::string GuessLines() const
    {
        const std::string& text = Output();
        // The search starts at "Tries:" because the head has an earlier blank line, after the
        // underscores. The blank line behind the count ends the head, and the +2 below skips its
        // two line breaks. Without "Tries:" both searches find nothing and the result is empty.
        const auto head = text.find("\n\n", text.find("Tries:"));
        return head == std::string::npos ? "" : text.substr(head + 2);
    }
};

TEST_F(PrinterTest, FreshPuzzleShowsOnlyTheHeadWithTheFullBudget)
{
    Start("apple");
    // The input line and the output both start with leftovers, so the checks below prove that each
    // is cleared.
    input.SetString("LEFT");
    output.Print("old text", true);
    printer->OnPuzzleProgress();
    // One underscore for each of the five letters of "apple".
    EXPECT_EQ(Output(), "Password:\n_____\n\nTries: 6\n\n");
    EXPECT_EQ(input.Buffer(), "") << "the input line is cleared";
}

// The expected line leaves out the final line break, which the test adds.
struct GuessCase {
    const char* name;
    std::string password;
    std::string guess;
    std::string line;
};
void PrintTo(const GuessCase& c, std::ostream* os) { *os << c.name; }

class ColouredGuesses : public PrinterTest, public ::testing::WithParamInterface<GuessCase> {};

TEST_P(ColouredGuesses, ColourEachLetterPositionBeforeLetter)
{
    Start(GetParam().password);
    puzzle->SubmitSolution(GetParam().guess);
    printer->OnPuzzleProgress();
    EXPECT_EQ(GuessLines(), GetParam().line + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Apple, ColouredGuesses,
    ::testing::Values(
        GuessCase{"AllPresentOneAbsent", "apple", "plead",
                  Letter(Yellow, 'P') + Letter(Yellow, 'L') + Letter(Yellow, 'E') + Letter(Yellow, 'A') + Letter(Grey, 'D')},
        GuessCase{"RepeatedLetterBothExact", "apple", "apply",
                  Letter(Green, 'A') + Letter(Green, 'P') + Letter(Green, 'P') + Letter(Green, 'L') + Letter(Grey, 'Y')},
        GuessCase{"RepeatedLetterExactOnceElsewhereOnce", "apple", "pupil",
                  Letter(Yellow, 'P') + Letter(Grey, 'U') + Letter(Green, 'P') + Letter(Grey, 'I') + Letter(Yellow, 'L')},
        // The password has one L; the puzzle counts no letters, so both L of the guess are coloured.
        GuessCase{"LetterOnceInPasswordTwiceInGuess", "apple", "lapel",
                  Letter(Yellow, 'L') + Letter(Yellow, 'A') + Letter(Green, 'P') + Letter(Yellow, 'E') + Letter(Yellow, 'L')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrinterTest, ValidGuessesAreListedInOrderAndRefusedOnesLeftOut)
{
    Start("apple");
    puzzle->SubmitSolution("mound");
    puzzle->SubmitSolution("xyzzy");  // not a word
    puzzle->SubmitSolution("ap");     // too short
    puzzle->SubmitSolution("plead");
    printer->OnPuzzleProgress();

    const std::string mound = Letter(Grey, 'M') + Letter(Grey, 'O') + Letter(Grey, 'U') + Letter(Grey, 'N') + Letter(Grey, 'D');
    const std::string plead =
        Letter(Yellow, 'P') + Letter(Yellow, 'L') + Letter(Yellow, 'E') + Letter(Yellow, 'A') + Letter(Grey, 'D');
    // Two of the four submissions were refused. Those cost no try, so the count goes from 6 to 4
    // and not to 2.
    EXPECT_EQ(Output(), "Password:\n_____\n\nTries: 4\n\n" + mound + "\n" + plead + "\n");
}

TEST_F(PrinterTest, PasswordIsNeverRevealed)
{
    Start("apple");
    // "apply" fixes the first four letters and "ample" the last one, so between them every
    // position has been green. The password line must keep its underscores all the same.
    puzzle->SubmitSolution("apply");
    puzzle->SubmitSolution("ample");
    printer->OnPuzzleProgress();
    EXPECT_NE(Output().find("Password:\n_____\n"), std::string::npos);
}

struct RefusalCase {
    const char* name;
    std::string guess;
    // A view is enough because the messages are string literals, which live as long as the
    // program.
    std::string_view message;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class Refusals : public PrinterTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, ShowTheReasonInARedBannerThenPlayTheErrorSoundAndLeaveTheOutput)
{
    Start("apple");
    printer->OnPuzzleProgress();
    // Taken once the puzzle is on screen, so the last check compares against real text and not an
    // empty output.
    const std::string before = Output();

    printer->OnPuzzleError(puzzle->SubmitSolution(GetParam().guess));

    EXPECT_EQ(popupTitle.text, "Error");
    EXPECT_EQ(popupBody.text, GetParam().message);
    EXPECT_EQ(popupBand.color, (Engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(popup.Alpha(), 1.f);
    // Stops the test here if nothing was played, since the next line reads the first entry.
    ASSERT_EQ(OneShots().size(), 1u);
    EXPECT_EQ(OneShots()[0].clip, "sounds/error.wav");
    EXPECT_EQ(Output(), before);
}

// The cases also fix the order of the checks. An empty guess is shorter than five letters too but
// has its own message, and "appl" is not in the dictionary either yet is reported as too short.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Refusals,
    ::testing::Values(RefusalCase{"Empty", "", "Proposed solution empty"},
                      RefusalCase{"TooShort", "appl", "Proposed solution too short"},
                      RefusalCase{"NotAWord", "xyzzy", "Proposed solution is not a word"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrinterTest, ValidResultHasNoErrorMessage)
{
    Start("apple");
    for (auto type : {SolutionValidationResult::ProposedSolutionIncorrect, SolutionValidationResult::ProposedSolutionPartiallyCorrect,
                      SolutionValidationResult::ProposedSolutionCorrect, static_cast<SolutionValidationResult>(42)}) {
        // The three results of a valid guess have no refusal text, and neither has a value outside
        // the ones handled. The throw must come before the banner and the sound, as the checks
        // after the loop show.
        EXPECT_THROW(printer->OnPuzzleError(ValidationResult(type, {}, {}, "apple")), std::out_of_range);
    }
    EXPECT_TRUE(OneShots().empty()) << "nothing shown or played for a refused call";
    EXPECT_EQ(popup.Alpha(), 0.f);
}

TEST_F(PrinterTest, LossPlaysTheErrorSoundShowsAccessDeniedAndTypesTheLockedText)
{
    // With a budget of one, the single wrong guess below ends the game.
    Start("apple", 1);
    printer->OnPuzzleProgress();
    puzzle->SubmitSolution("mound");
    // The guess was submitted after the puzzle was printed, so this text has no line for it. The
    // locked text must be appended to exactly this, without the puzzle being printed again.
    const std::string before = Output();
    bool done = false;
    printer->OnMaxTriesReached([&] { done = true; });

    ASSERT_EQ(OneShots().size(), 1u);
    EXPECT_EQ(OneShots()[0].clip, "sounds/error.wav");
    EXPECT_EQ(popupBody.text, "ACCESS DENIED");
    // The call returns while the text is still being typed. The sound and the banner are there at
    // once, but the callback comes only after frames have run.
    EXPECT_TRUE(output.IsPrinting());
    RunUntil([&] { return done; });
    EXPECT_EQ(Output(), before + "<color=red>SYSTEM LOCKED\n</color>\n\n")
        << "typed under the puzzle as it stood, with the closing tag whole and three line breaks in all";
}

TEST_F(PrinterTest, WinWithoutCollectibleTypesLoggedInAtTheNormalPace)
{
    Start("apple");
    printer->OnPuzzleProgress();
    puzzle->SubmitSolution("apple");
    const std::string before = Output();
    bool done = false;
    printer->OnPuzzleSolved([&] { done = true; });

    ASSERT_EQ(OneShots().size(), 1u);
    EXPECT_EQ(OneShots()[0].clip, "sounds/success.wav");
    EXPECT_EQ(popupBody.text, "ACCESS GRANTED");
    EXPECT_EQ(popupBand.color, (Engine::Color{0, 1, 0, 1}));
    const double took = RunUntil([&] { return done; });
    EXPECT_EQ(Output(), before + "<color=green>LOGGED IN\n</color>\n\n");
    // "LOGGED IN" has nine characters with its space; tags and line breaks cost no time. Each
    // pause of 0.05 s can overrun by up to one frame, which gives the upper bound.
    EXPECT_LT(took, 9 * (0.05 + KeyloomTests::FrameSeconds) + 1e-6) << "nine visible characters at the normal pace";
}

TEST_F(PrinterTest, WinWithCollectibleTypesTheUnlockedPieceAtAThirdOfThePace)
{
    // Must be made as a shared_ptr, because Tom() shares ownership with it.
    auto cats = std::make_shared<Cats>();
    Start("apple", 6, cats->Tom());
    printer->OnPuzzleProgress();
    puzzle->SubmitSolution("apple");
    const std::string before = Output();
    bool done = false;
    printer->OnPuzzleSolved([&] { done = true; });

    // 9 letters of LOGGED IN and 41 of the collectible text, each followed by a pause of
    // 0.05 / 0.3 s.
    RunSeconds(50 * 0.05 / 0.3 - 0.2);
    // The 41 are 18 + 5 + 4 + 11 + 3 characters, with tags and line breaks left out. Fifty pauses
    // of 0.05 / 0.3 s make about 8.33 s, and the check comes 0.2 s before that. At the normal pace
    // the text would have been done after about 2.5 s.
    EXPECT_FALSE(done) << "typed at 0.3 times the normal pace";
    RunUntil([&] { return done; });
    // The collection's name fills the first placeholder and the piece's name the second.
    EXPECT_EQ(Output(), before + "<color=green>LOGGED IN\n</color>\n<color=orange>New data acquired!\nFile:\nCats\nData "
                                 "piece:\nTom</color>\n\n");
}

TEST(GameStrings, AreVerbatim)
{
    using W = Keyloom::Common::UI::GameStrings::Terminal::WordPuzzle;
    EXPECT_EQ(W::PuzzleSolved, "<color=green>LOGGED IN\n</color>");
    EXPECT_EQ(W::MaxTriesReached, "<color=red>SYSTEM LOCKED\n</color>");
    // The placeholders are compared unfilled; the test above checks the text with the names put
    // in.
    EXPECT_EQ(W::CollectibleUnlocked, "<color=orange>New data acquired!\nFile:\n{0}\nData piece:\n{1}</color>");
    EXPECT_EQ(W::ValidationErrors::Empty, "Proposed solution empty");
    EXPECT_EQ(W::ValidationErrors::TooShort, "Proposed solution too short");
    EXPECT_EQ(W::ValidationErrors::NotAWord, "Proposed solution is not a word");
}

struct HexCase {
    Engine::Color color;
    const char* hex;
};
void PrintTo(const HexCase& c, std::ostream* os) { *os << c.hex; }

class ToRGBHex : public ::testing::TestWithParam<HexCase> {};

TEST_P(ToRGBHex, RoundsHalfToEvenClampsAndIgnoresAlpha)
{
    EXPECT_EQ(ColorExtensions::ToRGBHex(GetParam().color), GetParam().hex);
}

// Each channel is multiplied by 255 and rounded: 0.92156863 gives 235, which is EB, and 0.1 gives
// about 25.5, which becomes 26 or 1A. Values below 0 or above 1 end at 00 or FF, NaN counts as 00
// and infinity as FF. The green with alpha 0 prints like an opaque one.
INSTANTIATE_TEST_SUITE_P(
    Colours, ToRGBHex,
    ::testing::Values(HexCase{{0.5f, 0.5f, 0.5f, 1}, "#808080"},  // 127.5 goes to 128, not 127
                      HexCase{{1, 0.92156863f, 0.015686275f, 1}, "#FFEB04"}, HexCase{{0, 1, 0, 0}, "#00FF00"},
                      HexCase{{-0.5f, 1.5f, 0, 1}, "#00FF00"},
                      HexCase{{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 0.1f, 1},
                              "#00FF1A"}));

}  // namespace

namespace {

TEST(TryParseRGBHex, ReadsBothCasesAndAnOptionalAlpha)
{
    using Keyloom::Common::Utils::ColorExtensions;
    EXPECT_EQ(ColorExtensions::TryParseRGBHex("#FFEB04"), Engine::Color::FromRgb(0xFFEB04));
    EXPECT_EQ(ColorExtensions::TryParseRGBHex("#ffeb04"), Engine::Color::FromRgb(0xFFEB04));
    // With eight digits the last pair is the alpha, here fully transparent.
    EXPECT_EQ(ColorExtensions::TryParseRGBHex("#00000000"), (Engine::Color{0, 0, 0, 0}));
    // Reading a colour and writing it again gives the same text, so the step through floats loses
    // nothing for this value.
    EXPECT_EQ(ColorExtensions::ToRGBHex(*ColorExtensions::TryParseRGBHex("#808080")), "#808080");
    // The refused texts have a missing hash, the wrong number of digits (five or seven), a letter
    // past F, or a colour name. "#-1-1-1" has the right length but would pass a number parser that
    // accepts signs.
    for (const char* bad : {"", "#", "FFEB04", "#FFEB0", "#FFEB0G", "#FFEB04F", "green", "#-1-1-1"})
        EXPECT_EQ(ColorExtensions::TryParseRGBHex(bad), std::nullopt) << bad;
}

}  // namespace
