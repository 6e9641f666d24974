// The kept record of the day's daily game: what is stored, what a broken stored text reads as,
// and that the replay shows the game as it was played.

#include "game/Collection/GameStateTestSupport.h"

#include "game/Daily/DailyRecord.h"
#include "game/Config/TryBudget.h"
#include "game/Puzzle/Validation/SolutionValidator.h"

#include <gtest/gtest.h>

namespace {

using Keyloom::Daily::DailyRecord;
using Keyloom::Puzzle::PuzzleStatus;

// Knows only the words given: what the validation list held when the game was played.
class ListedWords final : public Keyloom::Words::IWordPuzzleValidator {
public:
    explicit ListedWords(std::vector<std::string> words) : words(std::move(words)) {}
    bool IsWord(const std::string& text) const override { return std::find(words.begin(), words.end(), text) != words.end(); }
    std::vector<std::string> words;
};

TEST(DailyRecord, KeepsTheValidGuessesAndReplaysThemWhateverTheWordListsHoldNow)
{
    // Holds the solution as well as the guesses, since the final "sigma" must also pass as a word.
    const ListedWords dictionary({"slate", "crane", "sigma"});
    Keyloom::Puzzle::Puzzle played("sigma", 6, std::make_shared<Keyloom::Puzzle::Validation::SolutionValidator>(dictionary), nullptr);
    played.SubmitSolution("slate");
    played.SubmitSolution("qqqqq");  // refused: not a word
    played.SubmitSolution("crane");
    played.SubmitSolution("sigma");

    const DailyRecord record = DailyRecord::FromPuzzle(59, played);
    // The exact text is the stored format. The refused "qqqqq" is left out, and the keys come in
    // alphabetical order.
    EXPECT_EQ(record.ToJson(), R"({"day":59,"guesses":["slate","crane","sigma"],"maxTries":6,"solution":"sigma","status":"Solved"})");

    const auto parsed = DailyRecord::Parse(record.ToJson());
    ASSERT_TRUE(parsed.has_value());
    // Replay is given no word list, so the result cannot change when the lists do.
    const auto replay = parsed->Replay();
    EXPECT_EQ(replay.Status(), PuzzleStatus::Solved);
    EXPECT_EQ(replay.Tries(), 3);
    std::vector<Keyloom::Puzzle::Validation::ValidationResult> valid;
    // The played puzzle also keeps refused guesses among its previous tries. They are filtered out
    // before comparing, because the record never held them.
    for (const auto& result : played.PreviousTries())
        if (result.IsValid())
            valid.push_back(result);
    EXPECT_EQ(replay.PreviousTries(), valid);
}

TEST(DailyRecord, AnUnfinishedGameReplaysUnfinished)
{
    // With one guess out of six and a status of InProgress, the replay must stay open and count
    // one try.
    const auto record = DailyRecord::Parse(R"({"day":3,"guesses":["crane"],"maxTries":6,"solution":"sigma","status":"InProgress"})");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->status, PuzzleStatus::InProgress);
    const auto replay = record->Replay();
    EXPECT_EQ(replay.Status(), PuzzleStatus::InProgress);
    EXPECT_EQ(replay.Tries(), 1);
}

// The daily's record is written with the budget in force; every budget the configuration takes
// must read back, or the day's game is forgotten and can be played again.
TEST(DailyRecord, EveryBudgetTheConfigurationTakesComesBack)
{
    const ListedWords dictionary({"slate", "sigma"});
    // Both ends of the accepted range and the first value beyond it.
    for (const std::int32_t budget : {Keyloom::Config::TryBudget::minimum, Keyloom::Config::TryBudget::maximum,
                                      Keyloom::Config::TryBudget::maximum + 1}) {
        SCOPED_TRACE(budget);
        // The puzzle is built and played with the budget beyond the range too; the refusal is
        // expected when the record is read back.
        Keyloom::Puzzle::Puzzle played("sigma", budget, std::make_shared<Keyloom::Puzzle::Validation::SolutionValidator>(dictionary), nullptr);
        played.SubmitSolution("slate");
        const auto parsed = DailyRecord::Parse(DailyRecord::FromPuzzle(3, played).ToJson());
        // Reading must succeed exactly when TryBudget accepts the budget. If the two ranges drift
        // apart, this fails at one of the ends.
        ASSERT_EQ(parsed.has_value(), Keyloom::Config::TryBudget::Holds(budget));
        if (parsed) {
            EXPECT_EQ(parsed->Replay().Status(), played.Status());
        }
    }
}

TEST(DailyRecord, TextThatIsNotARecordReadsAsNone)
{
    // From "[]" on, the texts are well-formed JSON, so it is the content that must be refused:
    // missing fields, a negative day, a budget of 0, a solution in capitals, an unknown status, a
    // guess that is a number, and a day given as text, as a fraction or too large for 32 bits.
    const char* broken[] = {
        "",
        "not json",
        "[]",
        R"({"day":3})",
        R"({"day":-1,"guesses":[],"maxTries":6,"solution":"sigma","status":"Solved"})",
        R"({"day":3,"guesses":[],"maxTries":0,"solution":"sigma","status":"Solved"})",
        R"({"day":3,"guesses":[],"maxTries":6,"solution":"SIGMA","status":"Solved"})",
        R"({"day":3,"guesses":[],"maxTries":6,"solution":"sigma","status":"Won"})",
        R"({"day":3,"guesses":[1],"maxTries":6,"solution":"sigma","status":"Solved"})",
        R"({"day":"3","guesses":[],"maxTries":6,"solution":"sigma","status":"Solved"})",
        R"({"day":3.5,"guesses":[],"maxTries":6,"solution":"sigma","status":"Solved"})",
        R"({"day":99999999999,"guesses":[],"maxTries":6,"solution":"sigma","status":"Solved"})",
    };
    for (const char* text : broken)
        EXPECT_FALSE(DailyRecord::Parse(text).has_value()) << text;
    EXPECT_FALSE(DailyRecord::Parse(std::string(DailyRecord::maxTextBytes + 1, ' ')).has_value());
}

}  // namespace
