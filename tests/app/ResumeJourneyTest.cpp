// A game that survives the program's end: played through the headless driver on one data folder
// across runs (the daily's own case is with the daily's journeys). A game cut off in the middle (the driver killed, or its input ended) is offered at
// the next start and goes on at the same try with its guesses and key colours; a game that ended,
// was left on purpose or was declined is not offered again, and each game is counted once.

#include "app/support/DriverFixture.h"
#include "app/support/DriverProcess.h"
#include "app/support/LogLines.h"

#include "engine/Platform/desktop/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <sstream>

namespace KeyloomTests {
namespace {

constexpr const char* Offer = "A game was interrupted with 4 of 6 tries left. Go on with it? NO counts it as a loss.";

bool Logged(const nlohmann::json& log, const std::string& text)
{
    return std::any_of(log.begin(), log.end(), [&](const nlohmann::json& line) { return line.get<std::string>().find(text) != std::string::npos; });
}

// The menu's first look; the offer's dialog, if any, is up by then.
const char* FirstLook = "frames 2\nwait 0.5\nstate\n";

class ResumeJourneyTest : public DriverFixture {
protected:
    // Starts a game and plays two wrong guesses; the password is `password`.
    std::string TwoGuesses()
    {
        password = PasswordAfter("start\n");
        wrong = WrongGuesses(password);
        return "start\n" + Guess(wrong[0]) + "wait 1\n" + Guess(wrong[1]) + "wait 1\n";
    }
    std::string Stored(const std::string& key) const
    {
        const Engine::SqlitePreferenceStore store(dataDir / "preferences.db");
        return store.GetString(key, "<none>");
    }

    std::string password;
    std::vector<std::string> wrong;
};

TEST_F(ResumeJourneyTest, AGameKilledAfterTwoGuessesGoesOnAtTheSameTryAndIsCountedOnceWhenWon)
{
    const std::string script = TwoGuesses();
    nlohmann::json before;
    {
        DriverProcess driver(KEYLOOM_BINARY, {"--headless", "--seed", std::to_string(DefaultSeed), "--data-dir", dataDir.string()});
        std::istringstream lines(script + "state\n");
        std::string line;
        while (std::getline(lines, line))
            ASSERT_TRUE(driver.Send(line));
        ASSERT_TRUE(driver.ReadLine(line));
        before = nlohmann::json::parse(line);
        ASSERT_EQ(before["puzzle"]["tries"], 2) << line;
    }  // killed here (SIGKILL): nothing runs after the last guess

    // The first game of an installation opens the help when the game panel comes up.
    auto states = States(Drive(std::string(FirstLook) + "tap YesButton\nwait 2\ntap OkButton\nwait 0.5\nstate\n" + Guess(password) +
                               "wait 15\nstate\n"));
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0]["panel"], "MenuPanel");
    EXPECT_EQ(states[0]["modalTitle"], "RESUME");
    EXPECT_TRUE(HasText(states[0], Offer)) << states[0]["texts"];
    EXPECT_EQ(states[1]["panel"], "GamePanel");
    EXPECT_EQ(states[1]["puzzle"], before["puzzle"]);
    EXPECT_EQ(states[1]["terminal"]["output"], before["terminal"]["output"]);
    EXPECT_EQ(states[1]["keyboard"]["keys"], before["keyboard"]["keys"]);
    EXPECT_EQ(states[2]["panel"], "SummaryPanel");
    EXPECT_TRUE(HasText(states[2], "ACCESS\nGRANTED")) << states[2]["texts"];

    states = States(Drive(FirstLook));
    ASSERT_EQ(states.size(), 1u);
    EXPECT_TRUE(states[0]["modal"].is_null()) << states[0]["texts"];
    EXPECT_EQ(StoredOutcomes(), nlohmann::json({{"Solved", 1}}));
    EXPECT_EQ(StoredWinStreak(), 1);
    EXPECT_EQ(Stored("SavedGame"), "");
}

// The first game of an installation carries a piece. Cut off before its first guess it is not
// offered, and its piece goes to the next game, as it does when it is left through the dialog.
TEST_F(ResumeJourneyTest, AGameCutOffOrLeftBeforeItsFirstGuessIsNotKeptAndItsPieceGoesToTheNextGame)
{
    for (const char* leaving : {"", "abort\nwait 1\n"}) {
        SCOPED_TRACE(*leaving ? "left through the dialog" : "cut off");
        std::filesystem::remove_all(dataDir);
        const auto first = States(Drive("start\nwait 1\n" + Guess("qqqqq") + "wait 1\nstate\n" + leaving));
        ASSERT_EQ(first.size(), 1u);
        ASSERT_TRUE(Logged(first[0]["log"], "Games to unlock collectible: ")) << "the game carries a piece";
        const auto states = States(Drive(FirstLook + std::string("start\nwait 1\nstate\n")));
        ASSERT_EQ(states.size(), 2u);
        EXPECT_TRUE(states[0]["modal"].is_null()) << states[0]["texts"];
        EXPECT_TRUE(Logged(states[1]["log"], "Games to unlock collectible: ")) << "the next game carries one";
        EXPECT_EQ(Stored("SavedGame").find(first[0]["puzzle"]["solution"].get<std::string>()), std::string::npos)
            << "the first game is not kept";
    }
}

struct Leaving {
    const char* name;
    // Run after the two guesses' own run ends; `more` after it, then a look.
    std::string next;
    nlohmann::json outcomes;
};

void PrintTo(const Leaving& leaving, std::ostream* out) { *out << leaving.name; }

class ResumeLeaving : public ResumeJourneyTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(ResumeLeaving, LeavesNothingToOfferAndCountsTheGameOnce)
{
    std::string first = TwoGuesses();
    std::string next = GetParam().next;
    if (next == "lost") {
        for (std::size_t i = 2; i < wrong.size(); ++i)
            first += Guess(wrong[i]) + "wait 0.5\n";
        first += "wait 15\n";
        next = FirstLook;
    } else if (next == "abort") {
        first += "tap EscapeButton\nwait 0.5\ntap YesButton\nwait 1\n";
        next = FirstLook;
    }
    Drive(first);
    Drive(next);
    const auto states = States(Drive(FirstLook));
    ASSERT_EQ(states.size(), 1u);
    EXPECT_TRUE(states[0]["modal"].is_null()) << states[0]["texts"];
    EXPECT_EQ(StoredOutcomes(), GetParam().outcomes);
}

INSTANTIATE_TEST_SUITE_P(
    Resume, ResumeLeaving,
    ::testing::Values(Leaving{"DeclinedInTheDialog", std::string(FirstLook) + "tap NoButton\nwait 1\n", {{"InProgress", 1}}},
                      // A new game gives up the one on offer; it is then left on purpose itself.
                      Leaving{"ANewGameStarted", std::string(FirstLook) + "start\nabort\n", {{"InProgress", 2}}},
                      Leaving{"AbandonedThroughTheDialog", "abort", {{"InProgress", 1}}},
                      Leaving{"Lost", "lost", {{"MaxTriesReached", 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResumeJourneyTest, ReturnTakesTheOfferUpAndAfterNoTheCommandSaysThereIsNothingToResume)
{
    Drive(TwoGuesses());
    // Going on is the answer that loses nothing, so it has the focus and Return gives it.
    auto states = States(Drive(std::string(FirstLook) + "physical Return\nwait 2\nstate\n"));
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["focus"]["name"], "YesButton");
    EXPECT_EQ(states[1]["panel"], "GamePanel");
    EXPECT_EQ(states[1]["puzzle"]["tries"], 2);

    // Left in its middle again, offered again, and declined this time.
    std::string typed;
    for (const char* key : {"R", "E", "S", "U", "M", "E", "Return"})
        typed += std::string("physical ") + key + "\n";
    states = States(Drive(std::string(FirstLook) + "tap NoButton\nwait 8\n" + typed + "wait 3\nstate\n"));
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["modalTitle"], "RESUME");
    const std::string output = states[1]["terminal"]["output"].get<std::string>();
    EXPECT_NE(output.find("There is no game to resume."), std::string::npos) << output;
    EXPECT_EQ(output.find("command not found"), std::string::npos) << output;
    EXPECT_EQ(states[1]["panel"], "MenuPanel");
    EXPECT_EQ(StoredOutcomes(), nlohmann::json({{"InProgress", 1}}));
}

TEST_F(ResumeJourneyTest, ABrokenKeptGameIsDroppedWithAWarningAndTheRestOfTheStoreIsKept)
{
    std::filesystem::create_directories(dataDir);
    {
        Engine::SqlitePreferenceStore store(dataDir / "preferences.db");
        store.SetString("SavedGame", R"({"solution":"zzzzz","maxTries":6,"guesses":[]})");
        store.SetInt("CurrentWinStreak", 4);
    }
    LogLines log;
    const auto states = States(Drive(FirstLook + std::string("start\nstate\n")));
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(states[0]["modal"].is_null());
    EXPECT_EQ(log.Count("The kept game under \"SavedGame\" is dropped, its password \"zzzzz\" is in no word list"), 1u);
    EXPECT_EQ(states[1]["puzzle"]["tries"], 0);
    EXPECT_EQ(StoredWinStreak(), 4);
}

// Stored text quoted in a warning cannot forge a log line or set the terminal's title, on the
// driver's log or on standard error.
TEST_F(ResumeJourneyTest, StoredTextInAWarningIsQuoted)
{
    const std::string forged = "\nWARNING - Program - forged\x1b]0;pwned\x07\xc2\x9b" "2J";
    std::filesystem::create_directories(dataDir);
    {
        Engine::SqlitePreferenceStore store(dataDir / "preferences.db");
        store.SetString("SavedGame", "{" + forged);
        store.SetString("DailyLastGame", "[" + forged);
    }
    LogLines log;
    Drive(FirstLook);
    for (const std::string& line : log.lines) {
        EXPECT_EQ(line.find_first_of("\n\x1b\x07"), std::string::npos) << line;
        EXPECT_EQ(line.find("\xc2\x9b"), std::string::npos) << line;
    }
    EXPECT_EQ(log.Matching("?WARNING - Program - forged?]0;pwned??2J").size(), 2u);
    EXPECT_EQ(errors.find('\x1b'), std::string::npos) << errors;
    EXPECT_EQ(errors.find("\nWARNING - Program - forged"), std::string::npos) << errors;
}

// Two copies of the game on one data folder, each a process of its own, driven line by line.
class TwoCopiesTest : public ResumeJourneyTest {
protected:
    std::unique_ptr<DriverProcess> Copy() const
    {
        return std::make_unique<DriverProcess>(
            KEYLOOM_BINARY, std::vector<std::string>{"--headless", "--seed", std::to_string(DefaultSeed), "--data-dir", dataDir.string()});
    }
    // Sends `script`; the state its last line asks for.
    static nlohmann::json Ask(DriverProcess& copy, const std::string& script) { return copy.Ask(script); }
    // A game cut off after two guesses by a kill, as in the first test.
    void KilledAfterTwoGuesses()
    {
        const std::string script = TwoGuesses();
        const auto copy = Copy();
        EXPECT_EQ(Ask(*copy, script + "state\n")["puzzle"]["tries"], 2);
    }
    static void Quit(DriverProcess& copy)
    {
        copy.Send("quit");
        copy.CloseInput();
        EXPECT_EQ(copy.Wait(), 0);
    }
    // Both copies end; the next start offers nothing, and the one game was counted once, won.
    void ExpectOneGameCountedOnce(std::initializer_list<DriverProcess*> copies)
    {
        for (DriverProcess* copy : copies)
            Quit(*copy);
        const auto states = States(Drive(FirstLook));
        ASSERT_EQ(states.size(), 1u);
        EXPECT_TRUE(states[0]["modal"].is_null()) << states[0]["texts"];
        EXPECT_EQ(StoredOutcomes(), nlohmann::json({{"Solved", 1}}));
    }
    // The first game of an installation opens the help when the game panel comes up.
    static constexpr const char* TakeUp = "tap YesButton\nwait 2\ntap OkButton\nwait 0.5\nstate\n";
};

TEST_F(TwoCopiesTest, AGameOneCopyPlaysIsNotOfferedToAnotherNorKeptOverByItAndIsCountedOnce)
{
    KilledAfterTwoGuesses();
    const auto first = Copy();
    EXPECT_EQ(Ask(*first, FirstLook)["modalTitle"], "RESUME");
    EXPECT_EQ(Ask(*first, TakeUp)["puzzle"]["tries"], 2);

    const auto second = Copy();
    nlohmann::json state = Ask(*second, FirstLook);
    EXPECT_TRUE(state["modal"].is_null()) << state["texts"];
    // A game of its own meanwhile is played, but the store keeps the first copy's.
    const std::string other = password == "crane" ? "slate" : "crane";
    state = Ask(*second, "start\nwait 1\n" + Guess(other) + "wait 1\nstate\n");
    EXPECT_EQ(state["puzzle"]["tries"], 1);
    EXPECT_TRUE(Logged(state["log"], "The running game is not kept for the next start")) << state["log"];

    state = Ask(*first, Guess(password) + "wait 15\nstate\n");
    EXPECT_EQ(state["panel"], "SummaryPanel");
    ExpectOneGameCountedOnce({first.get(), second.get()});
}

// The second copy, started while the first played, is offered the game once the first has quit
// in the middle of it.
TEST_F(TwoCopiesTest, AGameLeftByTheCopyThatPlayedItIsOfferedToTheOtherThen)
{
    KilledAfterTwoGuesses();
    const auto first = Copy();
    EXPECT_EQ(Ask(*first, FirstLook)["modalTitle"], "RESUME");
    EXPECT_EQ(Ask(*first, TakeUp)["puzzle"]["tries"], 2);
    const auto second = Copy();
    EXPECT_TRUE(Ask(*second, FirstLook)["modal"].is_null());
    EXPECT_TRUE(Ask(*second, "wait 3\nstate\n")["modal"].is_null()) << "not while the first copy plays it";
    Quit(*first);

    EXPECT_EQ(Ask(*second, "wait 3\nstate\n")["modalTitle"], "RESUME");
    EXPECT_EQ(Ask(*second, "tap YesButton\nwait 2\nstate\n")["puzzle"]["tries"], 2);
    EXPECT_EQ(Ask(*second, Guess(password) + "wait 15\nstate\n")["panel"], "SummaryPanel");
    ExpectOneGameCountedOnce({second.get()});
}

// A record from before games had ids can be offered to both copies; the first YES takes it and
// the second is told, so it is played and counted once.
TEST_F(TwoCopiesTest, BothCopiesSayingYesToAnOldRecordPlayItOnce)
{
    KilledAfterTwoGuesses();
    {
        Engine::SqlitePreferenceStore store(dataDir / "preferences.db");
        auto record = nlohmann::json::parse(store.GetString("SavedGame", ""));
        record.erase("id");
        store.SetString("SavedGame", record.dump());
    }
    const auto first = Copy();
    const auto second = Copy();
    EXPECT_EQ(Ask(*first, FirstLook)["modalTitle"], "RESUME");
    EXPECT_EQ(Ask(*second, FirstLook)["modalTitle"], "RESUME");
    EXPECT_EQ(Ask(*first, TakeUp)["puzzle"]["tries"], 2);
    const nlohmann::json refused = Ask(*second, "tap YesButton\nwait 2\nstate\n");
    EXPECT_TRUE(refused["puzzle"].is_null()) << refused["puzzle"];
    EXPECT_EQ(refused["panel"], "MenuPanel");
    EXPECT_TRUE(HasText(refused, "That game has been taken up or ended in another window.")) << refused["texts"];

    EXPECT_EQ(Ask(*first, Guess(password) + "wait 15\nstate\n")["panel"], "SummaryPanel");
    ExpectOneGameCountedOnce({first.get(), second.get()});
}

}  // namespace
}  // namespace KeyloomTests
