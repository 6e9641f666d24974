// The running game as kept in the store: what is written, that a sound record comes back as the
// same game, and that every kind of broken or inconsistent record is refused with its reason.

#include "game/Puzzle/PuzzleTestDoubles.h"

#include "game/Config/TryBudget.h"
#include "game/Puzzle/Validation/SolutionValidator.h"
#include "game/Resume/SavedGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Keyloom::Puzzle::Puzzle;
using Keyloom::Puzzle::PuzzleStatus;
using Keyloom::Resume::SavedGame;
using KeyloomTests::FakeCollection;
using KeyloomTests::FakeDictionary;

// The day number the tests take as the present. The records below write 59 as literal text, so the
// two have to change together.
constexpr std::int32_t Today = 59;

// Holds the words and the collection a saved game is checked against. GoogleTest builds a new
// fixture for each test, so a piece unlocked in one test is locked again in the next.
class SavedGameTest : public ::testing::Test {
protected:
    // Describes the world in which a record is read: the words, the passwords, the day, the
    // running daily and the pieces still to be won. Without an argument no daily is running. The
    // last lambda captures this, so the result must not outlive the fixture.
    SavedGame::Facts Facts(std::optional<std::string> runningDaily = std::nullopt) const
    {
        // The values are matched to the members by position. The question about open past days is
        // not filled in here, so a test that needs it sets isOpenPastDay afterwards.
        return SavedGame::Facts{
            dictionary,
            [](const std::string& word) { return word == "sigma" || word == "crane"; },
            Today,
            std::move(runningDaily),
            [this](const std::string& collection, const std::string& name) {
                // Only the first piece, Capacitor, can be found, and only while it is locked. An
                // unlocked piece, another name or another collection gives null.
                const auto piece = circuits->Get(0);
                return collection == circuits->CollectionName() && name == piece->Name() && !piece->IsUnlocked() ? piece : nullptr;
            },
        };
    }

    // Words that are valid as guesses. Of these only sigma and crane are also accepted as
    // passwords by Facts, which is how slate can serve as a password found in no list.
    FakeDictionary dictionary{{"slate", "crane", "pious", "sigma", "mound"}};
    std::shared_ptr<FakeCollection> circuits = FakeCollection::Create({"Capacitor", "Diode"});
};

TEST_F(SavedGameTest, ARunningGameComesBackWithItsGuessesItsPieceAndItsDay)
{
    Puzzle played("sigma", 6, std::make_shared<Keyloom::Puzzle::Validation::SolutionValidator>(dictionary), circuits->Get(0));
    played.SubmitSolution("slate");
    played.SubmitSolution("qqqqq");  // refused: costs nothing and is not kept
    played.SubmitSolution("crane");

    const std::string text = SavedGame::FromPuzzle(played, Today).ToJson();
    // The members come in alphabetical order, and the comparison is with the exact text. Of the
    // three guesses only the two judged ones are written.
    EXPECT_EQ(text, R"({"collectible":"Capacitor","collection":"fake","day":59,"guesses":["slate","crane"],"maxTries":6,"solution":"sigma"})");

    // The record carries day 59, which is today, so it is offered only because the running daily
    // is the same word.
    SavedGame::Inspection back = SavedGame::Inspect(text, Facts("sigma"));
    ASSERT_EQ(back.verdict, SavedGame::Verdict::Offer) << back.problem;
    EXPECT_EQ(back.day, Today);
    ASSERT_TRUE(back.puzzle.has_value());
    EXPECT_EQ(back.puzzle->Solution(), "sigma");
    EXPECT_EQ(back.puzzle->Tries(), 2);
    EXPECT_EQ(back.puzzle->Status(), PuzzleStatus::InProgress);
    // The refused guess was not saved, so the rebuilt history is compared with the valid results
    // alone. The record holds just the words of the guesses; equal results therefore show that
    // they were judged again in the same way.
    std::vector<Keyloom::Puzzle::Validation::ValidationResult> valid;
    for (const auto& result : played.PreviousTries())
        if (result.IsValid())
            valid.push_back(result);
    EXPECT_EQ(back.puzzle->PreviousTries(), valid);
    // Comparing shared pointers compares addresses, so this has to be the very same piece and not
    // merely one with the same name.
    EXPECT_EQ(back.puzzle->CarriedCollectible(), circuits->Get(0));

    // The rebuilt game plays on: winning it unlocks the piece it carried.
    back.puzzle->SubmitSolution("sigma");
    EXPECT_TRUE(circuits->Get(0)->IsUnlocked());
}

TEST_F(SavedGameTest, AGameWithoutDayOrPieceRoundTripsAndAPieceUnlockedMeanwhileIsNotCarried)
{
    Puzzle played("crane", 5, std::make_shared<Keyloom::Puzzle::Validation::SolutionValidator>(dictionary), nullptr);
    played.SubmitSolution("mound");
    const std::string plain = SavedGame::FromPuzzle(played, std::nullopt).ToJson();
    // Members without a value are left out altogether and not written as null.
    EXPECT_EQ(plain, R"({"guesses":["mound"],"maxTries":5,"solution":"crane"})");
    const auto back = SavedGame::Inspect(plain, Facts());
    ASSERT_EQ(back.verdict, SavedGame::Verdict::Offer) << back.problem;
    EXPECT_FALSE(back.day.has_value());
    EXPECT_EQ(back.puzzle->MaxTries(), 5);
    EXPECT_EQ(back.puzzle->Tries(), 1);

    // The game's id goes with it; text that is no record has none.
    const std::string named = SavedGame::FromPuzzle(played, std::nullopt, "0a1b2c").ToJson();
    EXPECT_EQ(named, R"({"guesses":["mound"],"id":"0a1b2c","maxTries":5,"solution":"crane"})");
    EXPECT_EQ(SavedGame::Inspect(named, Facts()).id, "0a1b2c");
    EXPECT_EQ(SavedGame::IdOf(named), "0a1b2c");
    // No id is found in an empty text, an array, an id in capitals, an id that is a number, or a
    // record without one. Each gives an empty string and no exception.
    for (const char* none : {"", "[]", R"({"id":"UPPER"})", R"({"id":5})", plain.c_str()})
        EXPECT_EQ(SavedGame::IdOf(none), "") << none;
    EXPECT_NE(SavedGame::NewId(), SavedGame::NewId());

    // From here on the lookup in Facts answers null for Capacitor.
    circuits->UnlockCollectible(*circuits->Get(0));
    // The members stand in another order than ToJson writes them, and the record is read all the
    // same.
    const auto unlocked = SavedGame::Inspect(R"({"guesses":[],"maxTries":6,"solution":"crane","collection":"fake","collectible":"Capacitor"})", Facts());
    ASSERT_EQ(unlocked.verdict, SavedGame::Verdict::Offer) << unlocked.problem;
    // The game itself is still sound, so it is offered and only the piece is dropped.
    EXPECT_EQ(unlocked.puzzle->CarriedCollectible(), nullptr);
}

// A daily of a later day is what a clock set back finds: it was dropped uncounted.
TEST_F(SavedGameTest, ADailyOfAnotherDayHasExpiredButIsStillTheGameThatWasPlayed)
{
    // One day before and one day after today, which is 59.
    for (const int day : {58, 60}) {
        SCOPED_TRACE(day);
        const auto expired = SavedGame::Inspect(
            R"({"guesses":["slate"],"maxTries":6,"solution":"sigma","day":)" + std::to_string(day) + "}", Facts());
        // Expired is a verdict apart from Broken: the puzzle is still rebuilt, with its one try
        // and its day.
        EXPECT_EQ(expired.verdict, SavedGame::Verdict::Expired) << expired.problem;
        ASSERT_TRUE(expired.puzzle.has_value());
        EXPECT_EQ(expired.puzzle->Tries(), 1);
        EXPECT_EQ(expired.day, day);
    }
}

// A past day's game keeps its day; a record naming a day the archive cannot go on with (of
// another shape, not a past day, another password, a day already over) is still the game that
// was played, offered as an ordinary one with the reason. Records without the member are those
// of older versions and of ordinary games.
TEST_F(SavedGameTest, APastDaysGameKeepsItsDayAndOneTheArchiveCannotTakeGoesOnAsAnOrdinaryGame)
{
    Puzzle played("sigma", 6, std::make_shared<Keyloom::Puzzle::Validation::SolutionValidator>(dictionary), nullptr);
    played.SubmitSolution("slate");
    SavedGame record = SavedGame::FromPuzzle(played, std::nullopt);
    // FromPuzzle is given no day here; the past day is set on the record itself before it is
    // written.
    record.archiveDay = 40;
    const std::string kept = record.ToJson();
    EXPECT_EQ(kept, R"({"archiveDay":40,"guesses":["slate"],"maxTries":6,"solution":"sigma"})");

    SavedGame::Facts facts = Facts();
    // Only day 40 with the password sigma is open, so a record can fail by its day or by its word.
    facts.isOpenPastDay = [](std::int32_t day, const std::string& solution) { return day == 40 && solution == "sigma"; };
    // What each record must give back. Only the first keeps its day. In the others the member is
    // absent, has the wrong shape or does not fit the archive. For example, 9000000000 is a whole
    // number but above 2147483647, the largest 32-bit value, and day 41 is well formed but not
    // open.
    const struct {
        const char* name;
        std::string text;
        std::optional<std::int32_t> archiveDay;
        std::string problem;  // a piece of the reason; empty: none
    } cases[] = {
        {"kept", kept, 40, ""},
        {"written before past days were kept", R"({"guesses":["slate"],"maxTries":6,"solution":"sigma"})", std::nullopt, ""},
        {"day as text", R"({"archiveDay":"40","guesses":["slate"],"maxTries":6,"solution":"sigma"})", std::nullopt, "not a day number"},
        {"negative day", R"({"archiveDay":-1,"guesses":["slate"],"maxTries":6,"solution":"sigma"})", std::nullopt, "not a day number"},
        {"day beyond any", R"({"archiveDay":1e12,"guesses":["slate"],"maxTries":6,"solution":"sigma"})", std::nullopt, "not a day number"},
        {"huge whole day", R"({"archiveDay":9000000000,"guesses":["slate"],"maxTries":6,"solution":"sigma"})", std::nullopt, "not a day number"},
        {"fraction of a day", R"({"archiveDay":40.5,"guesses":["slate"],"maxTries":6,"solution":"sigma"})", std::nullopt, "not a day number"},
        {"day not open", R"({"archiveDay":41,"guesses":["slate"],"maxTries":6,"solution":"sigma"})", std::nullopt, "past day 41 is not"},
        {"another day's password", R"({"archiveDay":40,"guesses":["slate"],"maxTries":6,"solution":"crane"})", std::nullopt, "past day 40 is not"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto back = SavedGame::Inspect(c.text, facts);
        // The verdict is Offer for each case, since a bad past day costs the record its day and
        // not the game.
        ASSERT_EQ(back.verdict, SavedGame::Verdict::Offer) << back.problem;
        ASSERT_TRUE(back.puzzle.has_value());
        EXPECT_EQ(back.puzzle->Tries(), 1);
        // A past day is kept apart from the day of a daily, which stays empty.
        EXPECT_FALSE(back.day.has_value());
        EXPECT_EQ(back.archiveDay, c.archiveDay);
        if (c.problem.empty())
            EXPECT_EQ(back.archiveProblem, "");
        else
            EXPECT_NE(back.archiveProblem.find(c.problem), std::string::npos) << back.archiveProblem;
    }

    // Without a way to ask, no past day is open.
    EXPECT_FALSE(SavedGame::Inspect(kept, Facts()).archiveDay.has_value());
    // Today's daily is today's daily, whatever else the record says.
    const auto both = SavedGame::Inspect(R"({"archiveDay":40,"day":59,"guesses":["slate"],"maxTries":6,"solution":"sigma"})",
                                         [&] {
                                             // Works on a copy, so the shared facts still have no
                                             // running daily.
                                             SavedGame::Facts daily = facts;
                                             daily.runningDaily = "sigma";
                                             return daily;
                                         }());
    ASSERT_EQ(both.verdict, SavedGame::Verdict::Offer) << both.problem;
    EXPECT_EQ(both.day, Today);
    EXPECT_FALSE(both.archiveDay.has_value());
    // The record names a day of each kind. Today's is used, and the reason for dropping the other
    // says that both were given.
    EXPECT_NE(both.archiveProblem.find("both"), std::string::npos) << both.archiveProblem;
}

// Every budget the configuration takes is read back; one above it was never written.
TEST_F(SavedGameTest, EveryBudgetTheConfigurationTakesComesBack)
{
    // Both ends of the permitted range and the first value beyond it.
    for (const std::int32_t budget : {Keyloom::Config::TryBudget::minimum, Keyloom::Config::TryBudget::maximum,
                                      Keyloom::Config::TryBudget::maximum + 1}) {
        SCOPED_TRACE(budget);
        Puzzle played("crane", budget, std::make_shared<Keyloom::Puzzle::Validation::SolutionValidator>(dictionary), nullptr);
        // Writing does not object to a budget that is too large; the refusal comes when the record
        // is read.
        const auto back = SavedGame::Inspect(SavedGame::FromPuzzle(played, std::nullopt).ToJson(), Facts());
        if (Keyloom::Config::TryBudget::Holds(budget)) {
            ASSERT_EQ(back.verdict, SavedGame::Verdict::Offer) << back.problem;
            EXPECT_EQ(back.puzzle->MaxTries(), budget);
        } else {
            EXPECT_EQ(back.verdict, SavedGame::Verdict::Broken);
        }
    }
}

// A record that must be refused, with a part of the expected reason. The name becomes part of the
// test's name, so it may hold only letters, digits and underscores and must be unique.
struct BrokenCase {
    const char* name;
    std::string text;
    std::string problem;  // a piece of the reason given
    // Set only where the record has today's day but the daily now running is another word.
    std::optional<std::string> runningDaily = std::nullopt;
};

// GoogleTest finds this by argument-dependent lookup. Without it a failing case would be shown as
// the raw bytes of the struct.
void PrintTo(const BrokenCase& broken, std::ostream* out) { *out << broken.name; }

// Adds only the parameter to the fixture. TestWithParam would bring in a second copy of the Test
// base class.
class BrokenSavedGame : public SavedGameTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSavedGame, IsRefusedWithItsReasonAndNothingToPlay)
{
    const auto inspection = SavedGame::Inspect(GetParam().text, Facts(GetParam().runningDaily));
    EXPECT_EQ(inspection.verdict, SavedGame::Verdict::Broken);
    EXPECT_FALSE(inspection.puzzle.has_value());
    // Looks for a part of the reason, so the wording around it may change without touching the
    // table.
    EXPECT_NE(inspection.problem.find(GetParam().problem), std::string::npos) << inspection.problem;
}

// Most rows take a sound record and spoil one thing, so the reason can be traced to it. Two
// guesses with a budget of two are refused because that game would already have been lost, and a
// guess equal to the password because it would have been won. The two daily rows use day 59; any
// other day would give Expired instead. The last row is valid JSON with 5000 characters of
// padding, so its length is what gets it refused.
INSTANTIATE_TEST_SUITE_P(
    SavedGame, BrokenSavedGame,
    ::testing::Values(
        BrokenCase{"NotJson", R"({"solution":"sigma",)", "not a JSON object", std::nullopt},
        BrokenCase{"AnArray", R"(["sigma"])", "not a JSON object", std::nullopt},
        BrokenCase{"NoGuesses", R"({"solution":"sigma","maxTries":6})", "lacks", std::nullopt},
        BrokenCase{"BudgetAsText", R"({"solution":"sigma","maxTries":"6","guesses":[]})", "lacks", std::nullopt},
        BrokenCase{"NoBudget", R"({"solution":"sigma","maxTries":0,"guesses":[]})", "out of range", std::nullopt},
        BrokenCase{"HugeBudget", R"({"solution":"sigma","maxTries":100000,"guesses":[]})", "out of range", std::nullopt},
        BrokenCase{"PasswordInCapitals", R"({"solution":"SIGMA","maxTries":6,"guesses":[]})", "five lower-case", std::nullopt},
        BrokenCase{"PasswordTooLong", R"({"solution":"sigmas","maxTries":6,"guesses":[]})", "five lower-case", std::nullopt},
        BrokenCase{"PasswordInNoList", R"({"solution":"slate","maxTries":6,"guesses":[]})", "in no word list", std::nullopt},
        BrokenCase{"AsManyGuessesAsTries", R"({"solution":"sigma","maxTries":2,"guesses":["slate","crane"]})", "as many guesses as tries", std::nullopt},
        BrokenCase{"AGuessOfDigits", R"({"solution":"sigma","maxTries":6,"guesses":["12345"]})", "a guess is not", std::nullopt},
        BrokenCase{"AGuessAsNumber", R"({"solution":"sigma","maxTries":6,"guesses":[5]})", "a guess is not", std::nullopt},
        BrokenCase{"AGuessNotInTheList", R"({"solution":"sigma","maxTries":6,"guesses":["slate","zzzzz"]})", "\"zzzzz\" is not a word", std::nullopt},
        BrokenCase{"AGuessIsThePassword", R"({"solution":"sigma","maxTries":6,"guesses":["sigma"]})", "that game was over", std::nullopt},
        BrokenCase{"DayAsText", R"({"solution":"sigma","maxTries":6,"guesses":[],"day":"59"})", "not a day number", std::nullopt},
        BrokenCase{"TodaysDailyNotRunning", R"({"solution":"sigma","maxTries":6,"guesses":[],"day":59})", "not running", std::nullopt},
        BrokenCase{"TodaysDailyOfAnotherWord", R"({"solution":"sigma","maxTries":6,"guesses":[],"day":59})", "not running", "crane"},
        BrokenCase{"APieceWithoutCollection", R"({"solution":"sigma","maxTries":6,"guesses":[],"collectible":"Diode"})", "collectible", std::nullopt},
        BrokenCase{"AnIdWithASlash", R"({"solution":"sigma","maxTries":6,"guesses":[],"id":"../x"})", "its id", std::nullopt},
        BrokenCase{"TooLong", R"({"solution":"sigma","maxTries":6,"guesses":[],"pad":")" + std::string(5000, 'x') + "\"}", "too long", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
