// The sentences a screen reader says, against puzzles played for real: each guess letter by
// letter with the tries left (one try, none, a win that needs no count), refused guesses left
// out, repeated letters; banners and dialogs without a title their message repeats; the summary;
// the keys' names.

#include "game/ScreenReader/Announcements.h"
#include "game/Keyboard/KeyboardKeyUI.h"
#include "game/Puzzle/Validation/SolutionValidator.h"

#include "engine/Core/Services.h"
#include "game/Puzzle/PuzzleTestDoubles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Keyloom::Common::UI::KeyboardButtonState;
using Keyloom::Puzzle::Puzzle;
using Keyloom::Puzzle::Validation::SolutionValidator;
using Keyloom::ScreenReader::Announcements;
using Keyloom::Terminal::InputKey;

// One row of the table. name becomes the suffix of the test's name, so it must be unique in the
// suite and hold only letters and digits. guesses go in as typed, refused ones included, and said
// is the whole sentence, compared exactly.
struct GuessCase {
    const char* name;
    const char* password;
    int maxTries;
    std::vector<std::string> guesses;
    const char* said;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GuessCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const GuessCase& c, std::ostream* os) { *os << c.name; }

class GuessSentenceTest : public ::testing::TestWithParam<GuessCase> {};

TEST_P(GuessSentenceTest, SpellsOutTheLatestGuess)
{
    const GuessCase& c = GetParam();
    // The passwords heart and apple are not in this set, yet the win row submits heart and expects
    // it to count as guess 2.
    const auto dictionary = std::make_shared<KeyloomTests::FakeDictionary>(std::set<std::string>{"mound", "crane", "pupil", "lapel"});
    // The validator is built from the dictionary object, not from its shared pointer. The pointer
    // is declared first and so destroyed after the puzzle.
    Puzzle puzzle(c.password, c.maxTries, std::make_shared<SolutionValidator>(*dictionary), nullptr);
    // What SubmitSolution returns is ignored here: whether a guess counted shows only in its
    // number and the tries left in the sentence.
    for (const std::string& guess : c.guesses)
        puzzle.SubmitSolution(guess);
    EXPECT_EQ(Announcements::Guess(puzzle), c.said);
}

// Letters are judged by place. In crane against heart, A is third in both, so in place, while R
// and E stand at other places, so elsewhere. Two guesses of six leave 4 tries. In pupil against
// apple, the P at place 3 matches, the P at place 1 takes apple's other P and is elsewhere, and L
// is fifth against fourth. Where xyzzy, the empty guess and cran are refused, crane is still guess
// 1 with 5 tries left. With only refused guesses the sentence falls back to announcing the new
// game.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuessSentenceTest,
    ::testing::Values(
        GuessCase{"SecondGuessWithTriesLeft", "heart", 6, {"mound", "crane"},
                  "Guess 2: C not in the password, R elsewhere, A in place, N not in the password, E elsewhere. 4 tries left."},
        GuessCase{"OneTryLeft", "heart", 2, {"crane"},
                  "Guess 1: C not in the password, R elsewhere, A in place, N not in the password, E elsewhere. 1 try left."},
        GuessCase{"LastGuessLost", "heart", 1, {"mound"},
                  "Guess 1: M not in the password, O not in the password, U not in the password, N not in the password, "
                  "D not in the password. No tries left."},
        GuessCase{"WinOnTheLastTryNeedsNoCount", "heart", 2, {"crane", "heart"},
                  "Guess 2: H in place, E in place, A in place, R in place, T in place."},
        GuessCase{"RefusedGuessesAreNotCounted", "heart", 6, {"xyzzy", "", "cran", "crane"},
                  "Guess 1: C not in the password, R elsewhere, A in place, N not in the password, E elsewhere. 5 tries left."},
        GuessCase{"ALetterTwiceInTheGuessOnceInThePassword", "apple", 6, {"pupil"},
                  "Guess 1: P elsewhere, U not in the password, P in place, I not in the password, L elsewhere. 5 tries left."},
        GuessCase{"NoGuessYetTellsTheNewGame", "heart", 6, {"xyzzy"}, "New password: 5 letters, 6 tries."}),
    [](const auto& info) { return std::string(info.param.name); });

// The board a screen reader reads as a list: every valid guess so far, numbered as the guesses
// were, refused ones left out, each with its word and its letters.
TEST(AnnouncementsTest, BoardListsEveryValidGuessWithItsWordAndLetters)
{
    const auto dictionary = std::make_shared<KeyloomTests::FakeDictionary>(std::set<std::string>{"mound", "crane", "pupil", "lapel"});
    Puzzle puzzle("heart", 6, std::make_shared<SolutionValidator>(*dictionary), nullptr);
    // With no guess yet the list is empty; it does not fall back to the new game's sentence as
    // Guess does.
    EXPECT_TRUE(Announcements::Board(puzzle).empty());
    // xyzzy is not in the dictionary and stands between two accepted guesses, so crane would
    // become guess 3 if refused ones took a number.
    for (const char* guess : {"mound", "xyzzy", "crane"})
        puzzle.SubmitSolution(guess);
    // The lines carry the word itself and no count of tries, unlike the sentence for the latest
    // guess.
    const std::vector<std::string> expected = {
        "Guess 1: mound. M not in the password, O not in the password, U not in the password, N not in the password, "
        "D not in the password.",
        "Guess 2: crane. C not in the password, R elsewhere, A in place, N not in the password, E elsewhere.",
    };
    EXPECT_EQ(Announcements::Board(puzzle), expected);
}

TEST(AnnouncementsTest, BannersAndDialogsSayTheTitleOnceAndEndInAFullStop)
{
    // The title goes before the message with a colon, unless the message already holds it, as
    // ACCESS GRANTED does, or one of the two is empty. Colour tags go, line breaks and runs of
    // spaces become one space, and the ends are trimmed. A full stop is added only where the text
    // does not already end in a mark such as ! or ?.
    const struct {
        const char* title;
        const char* message;
        const char* said;
    } cases[] = {
        {"Error", "Proposed solution is not a word", "Error: Proposed solution is not a word."},
        {"ACCESS", "ACCESS GRANTED", "ACCESS GRANTED."},
        {"SUCCESS", "Copied to clipboard!", "SUCCESS: Copied to clipboard!"},
        {"LEAVE", "Are you sure you want to abort?", "LEAVE: Are you sure you want to abort?"},
        {"<color=red>SYSTEM\nLOCKED</color>", "", "SYSTEM LOCKED."},
        {"", "  Copied\n to the <color=#00FF00>clipboard</color>  ", "Copied to the clipboard."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Announcements::Banner(c.title, c.message), c.said) << c.title << " / " << c.message;
}

TEST(AnnouncementsTest, SummaryNewPieceAndHelpReadWhatTheScreenShows)
{
    // The colour tag is never closed here, so tags must be removed one by one and not as matching
    // pairs.
    EXPECT_EQ(Announcements::Summary("<color=green>ACCESS\nGRANTED", "crane"), "ACCESS GRANTED. The password was crane.");
    EXPECT_EQ(Announcements::Summary("<color=red>SYSTEM\nLOCKED", "heart"), "SYSTEM LOCKED. The password was heart.");
    // The collection is the first argument and the piece the second, though the sentence names the
    // piece first.
    EXPECT_EQ(Announcements::NewPiece("Cats", "Tom"), "New data acquired: Tom, a new piece of Cats.");
    const std::string help = Announcements::Help("HELP", "How to play?");
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning of the help without fixing the rest of its text.
    EXPECT_EQ(help.rfind("HELP: How to play? ", 0), 0u) << help;
    // These are the words the guess sentences and the key labels use for a letter, so the help has
    // to contain them too.
    for (const char* words : {"in place", "elsewhere", "not in the password"})
        EXPECT_NE(help.find(words), std::string::npos) << "the help does not say what \"" << words << "\" means: " << help;
}

TEST(AnnouncementsTest, KeysSayTheirLetterAndWhatIsKnownOfIt)
{
    // A key in its normal state says only its name. A judged key adds the same words as the guess
    // sentence, and Return and Backspace are spoken as Enter and Delete.
    const struct {
        InputKey key;
        KeyboardButtonState state;
        const char* label;
    } cases[] = {
        {InputKey::Q, KeyboardButtonState::Normal, "Q"},
        {InputKey::C, KeyboardButtonState::IncorrectLetter, "C, not in the password"},
        {InputKey::R, KeyboardButtonState::CorrectLetterAtIncorrectPosition, "R, elsewhere"},
        {InputKey::A, KeyboardButtonState::CorrectLetter, "A, in place"},
        {InputKey::Return, KeyboardButtonState::Normal, "Enter"},
        {InputKey::Backspace, KeyboardButtonState::Normal, "Delete"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Keyloom::Keyboard::KeyboardKeyUI::SpokenLabel(c.key, c.state), c.label);
}

TEST(AnnouncementsTest, SayHandsTheSentenceToTheListenerAndSkipsAnEmptyOne)
{
    std::vector<std::string> heard;
    // The listener is shared by the whole process and holds a reference to the local list. The
    // text arrives as a view, so it is copied into a string.
    Engine::Services::SetAnnouncementListener([&](std::string_view text) { heard.emplace_back(text); });
    Announcements::Say("");
    Announcements::Say("ACCESS GRANTED.");
    // Takes the listener away before the list it refers to goes out of scope; a later test that
    // announces something would otherwise write to a dead object.
    Engine::Services::SetAnnouncementListener({});
    EXPECT_EQ(heard, std::vector<std::string>{"ACCESS GRANTED."});
}

}  // namespace
