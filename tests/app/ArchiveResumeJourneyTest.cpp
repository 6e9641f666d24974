// A past day's game cut off by the program's end, through the headless driver on one data folder
// across runs: the next start offers it as that day's game, and whatever is answered it ends as
// a game of the archive started afresh would (the day's outcome, the statistics, the daily
// streak left alone). A kept game whose day the archive cannot take goes on as an ordinary game.

#include "app/support/DriverFixture.h"
#include "app/support/DriverProcess.h"
#include "app/support/LogLines.h"

#include "engine/Platform/desktop/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace KeyloomTests {
namespace {

constexpr const char* Today = "2026-03-01";  // day 59
// The menu's first look; the offer's dialog, if any, is up by then.
constexpr const char* FirstLook = "frames 2\nwait 0.5\nstate\n";
// Day 56, the third row of the archive's first page, from the menu.
constexpr const char* OpenDay56 = "frames 2\ntap StatsButton\nwait 1\ntap ArchiveButton\nwait 1\ntap ArchiveRow3\nwait 1.5\n";
constexpr const char* Offer56 = "Daily #56 was interrupted with 5 of 6 tries left. Go on with it? NO counts it as a loss.";

class ArchiveResumeTest : public DriverFixture {
protected:
    void SetUp() override
    {
        DriverFixture::SetUp();
        extraArguments = {"--today", Today};
        word = DailyWord("2026-02-26");
        wrong = WrongGuesses(word);
    }

    // Today's daily won (the first game, so the help is answered): the daily streak is 1.
    void WinToday() { Drive("tap DailyButton\nwait 1.5\ntap OkButton\nwait 0.5\n" + Guess(DailyWord(Today)) + "wait 15\n"); }
    // Day 56 from the archive, one wrong guess; the run ends there. The first game of an
    // installation opens the help first.
    void CutOffDay56(bool firstGame = false)
    {
        Drive(OpenDay56 + std::string(firstGame ? "tap OkButton\nwait 0.5\n" : "") + Guess(wrong[0]) + "wait 1\n");
    }

    // The real program's arguments for this test's data folder and day.
    std::vector<std::string> Arguments() const
    {
        std::vector<std::string> arguments{"--headless", "--seed", std::to_string(DefaultSeed), "--data-dir", dataDir.string()};
        arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
        return arguments;
    }
    std::string Stored(const std::string& key) const
    {
        const Engine::SqlitePreferenceStore store(dataDir / "preferences.db");
        return store.GetString(key, "<none>");
    }
    // What a game's end leaves in the store, for comparing two ways of ending one.
    std::map<std::string, std::string> Kept() const
    {
        const Engine::SqlitePreferenceStore store(dataDir / "preferences.db");
        std::map<std::string, std::string> kept;
        for (const char* key : {"DailyOutcomes", "TotalGamesByOutcome", "DailyLastGame", "DailyPlayedDays", "SavedGame"})
            kept[key] = store.GetString(key, "<none>");
        for (const char* key : {"DailyStreak", "DailyLastWonDay", "CurrentWinStreak"})
            kept[key] = std::to_string(store.GetInt(key, -99));
        return kept;
    }

    std::string word;
    std::vector<std::string> wrong;
};

enum class ThenPlayed { Nothing, ToAWin, ToALoss };

struct Answer {
    const char* name;
    std::string script;  // after the first look
    ThenPlayed then;
    std::string outcomes;
    nlohmann::json totals;
};

void PrintTo(const Answer& answer, std::ostream* out) { *out << answer.name; }

class ArchiveResumeAnswer : public ArchiveResumeTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(ArchiveResumeAnswer, EndsTheGameAsThatDaysGameAndLeavesTheDailyStreak)
{
    const Answer& answer = GetParam();
    WinToday();
    CutOffDay56();
    std::string script = FirstLook + answer.script;
    if (answer.then == ThenPlayed::ToAWin)
        script += Guess(word);
    for (std::size_t i = 1; answer.then == ThenPlayed::ToALoss && i < wrong.size(); ++i)
        script += Guess(wrong[i]) + "wait 0.5\n";
    const auto states = States(Drive(script + "wait 15\nstate\n"));
    const bool tookUp = answer.script.rfind("tap YesButton", 0) == 0;
    ASSERT_EQ(states.size(), tookUp ? 3u : 2u);
    EXPECT_EQ(states[0]["modalTitle"], "RESUME");
    EXPECT_TRUE(HasText(states[0], Offer56)) << states[0]["texts"];
    if (tookUp) {
        EXPECT_EQ(states[1]["panel"], "GamePanel");
        EXPECT_EQ(states[1]["puzzle"]["solution"], word);
        EXPECT_EQ(states[1]["puzzle"]["tries"], 1);
        EXPECT_TRUE(HasText(states[1], "DAILY #56")) << states[1]["texts"];
    }
    EXPECT_EQ(Stored("DailyOutcomes"), answer.outcomes);
    EXPECT_EQ(nlohmann::json::parse(Stored("TotalGamesByOutcome")), answer.totals);
    const auto kept = Kept();
    EXPECT_EQ(kept.at("DailyStreak"), "1");
    EXPECT_EQ(kept.at("DailyLastWonDay"), "59");
    EXPECT_EQ(kept.at("SavedGame"), "");
    EXPECT_TRUE(States(Drive(FirstLook))[0]["modal"].is_null()) << "offered again";
}

INSTANTIATE_TEST_SUITE_P(
    Archive, ArchiveResumeAnswer,
    ::testing::Values(Answer{"Won", "tap YesButton\nwait 2\nstate\n", ThenPlayed::ToAWin, "56:2/6,59:1/6", {{"Solved", 2}}},
                      Answer{"Lost", "tap YesButton\nwait 2\nstate\n", ThenPlayed::ToALoss, "56:X/6,59:1/6", {{"Solved", 1}, {"MaxTriesReached", 1}}},
                      Answer{"Declined", "tap NoButton\nwait 1\n", ThenPlayed::Nothing, "56:-,59:1/6", {{"Solved", 1}, {"InProgress", 1}}},
                      Answer{"TakenUpAndLeft", "tap YesButton\nwait 2\nstate\ntap EscapeButton\nwait 0.5\ntap YesButton\nwait 1\n",
                             ThenPlayed::Nothing, "56:-,59:1/6", {{"Solved", 1}, {"InProgress", 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Declining the kept game, or taking it up and leaving it, keeps what leaving it before the
// program's end would have kept.
TEST_F(ArchiveResumeTest, DecliningIsRecordedAsLeavingTheGameBeforeTheProgramEnded)
{
    const std::filesystem::path folder = dataDir;
    const std::pair<const char*, std::string> ways[] = {
        {"left before the end", ""},
        {"declined", "tap NoButton\nwait 1\n"},
        {"taken up and left", "tap YesButton\nwait 2\ntap EscapeButton\nwait 0.5\ntap YesButton\nwait 1\n"},
    };
    std::vector<std::map<std::string, std::string>> kept;
    for (const auto& [name, answer] : ways) {
        SCOPED_TRACE(name);
        dataDir = folder / name;
        WinToday();
        if (answer.empty()) {
            Drive(OpenDay56 + Guess(wrong[0]) + "wait 1\ntap EscapeButton\nwait 0.5\ntap YesButton\nwait 1\n");
        } else {
            CutOffDay56();
            Drive(FirstLook + answer);
        }
        kept.push_back(Kept());
    }
    dataDir = folder;
    EXPECT_EQ(kept[0]["DailyOutcomes"], "56:-,59:1/6");
    EXPECT_EQ(kept[1], kept[0]);
    EXPECT_EQ(kept[2], kept[0]);
}

TEST_F(ArchiveResumeTest, APastDaysGameKilledInItsMiddleGoesOnAndItsDayIsOverWhenWon)
{
    {
        DriverProcess driver(KEYLOOM_BINARY, Arguments());
        const auto before = driver.Ask(std::string(OpenDay56) + "tap OkButton\nwait 0.5\n" + Guess(wrong[0]) + "wait 1\nstate\n");
        ASSERT_EQ(before["puzzle"]["solution"], word) << before;
        ASSERT_EQ(before["puzzle"]["tries"], 1) << before;
    }  // killed here (SIGKILL)

    auto states = States(Drive(std::string(FirstLook) + "tap YesButton\nwait 2\n" + Guess(word) +
                               "wait 15\nstate\ntap ShareButton\nwait 1\nstate\n"));
    ASSERT_EQ(states.size(), 3u);
    EXPECT_TRUE(HasText(states[0], Offer56)) << states[0]["texts"];
    EXPECT_EQ(states[1]["panel"], "SummaryPanel");
    EXPECT_TRUE(HasText(states[1], "DAILY #56")) << states[1]["texts"];
    const std::string shared = states[2]["clipboard"];
    EXPECT_EQ(shared.substr(0, shared.find('\n')), "Keyloom 56 2/6");
    EXPECT_EQ(Stored("DailyOutcomes"), "56:2/6");
    EXPECT_EQ(nlohmann::json::parse(Stored("TotalGamesByOutcome")), nlohmann::json({{"Solved", 1}}));
    EXPECT_EQ(Kept().at("DailyStreak"), "-99") << "no daily streak was kept";

    // The archive shows the day won and takes no tap on it.
    states = States(Drive("frames 2\ntap StatsButton\nwait 1\ntap ArchiveButton\nwait 1\nstate\ntap ArchiveRow3\nwait 1.5\nstate\n"));
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(HasText(states[0], "WON 2/6")) << states[0]["texts"];
    EXPECT_TRUE(states[1]["puzzle"].is_null());
}

// Two copies on one data folder: the one playing the kept game holds it; the other is offered it
// once the first quits in its middle, still as that day's game, and the day is counted once.
TEST_F(ArchiveResumeTest, APastDaysGameHeldByAnotherCopyIsOfferedOnceItLetsGoAndStaysThatDaysGame)
{
    CutOffDay56(true);
    DriverProcess first(KEYLOOM_BINARY, Arguments());
    EXPECT_TRUE(HasText(first.Ask(FirstLook), Offer56));
    EXPECT_EQ(first.Ask("tap YesButton\nwait 2\nstate\n")["puzzle"]["tries"], 1);
    DriverProcess second(KEYLOOM_BINARY, Arguments());
    EXPECT_TRUE(second.Ask(FirstLook)["modal"].is_null()) << "not while the first copy plays it";
    first.Send("quit");
    first.CloseInput();
    EXPECT_EQ(first.Wait(), 0);

    nlohmann::json state = second.Ask("wait 3\nstate\n");
    EXPECT_TRUE(HasText(state, Offer56)) << state["texts"];
    state = second.Ask("tap YesButton\nwait 2\nstate\n");
    EXPECT_TRUE(HasText(state, "DAILY #56")) << state["texts"];
    EXPECT_EQ(second.Ask(Guess(word) + "wait 15\nstate\n")["panel"], "SummaryPanel");
    second.Send("quit");
    second.CloseInput();
    EXPECT_EQ(second.Wait(), 0);
    EXPECT_EQ(Stored("DailyOutcomes"), "56:2/6");
    EXPECT_EQ(nlohmann::json::parse(Stored("TotalGamesByOutcome")), nlohmann::json({{"Solved", 1}}));
}

struct KeptRecord {
    const char* name;
    std::string archiveDay;  // the member's JSON value; empty: none
    std::string outcomes;    // stored before the start; "<none>": nothing
    std::string warning;     // a piece of the warning; empty: none
};

void PrintTo(const KeptRecord& record, std::ostream* out) { *out << record.name; }

class ArchiveResumeRecord : public ArchiveResumeTest, public ::testing::WithParamInterface<KeptRecord> {};

TEST_P(ArchiveResumeRecord, ThatNamesNoOpenPastDayGoesOnAsAnOrdinaryGame)
{
    const KeptRecord& record = GetParam();
    std::filesystem::create_directories(dataDir);
    {
        Engine::SqlitePreferenceStore store(dataDir / "preferences.db");
        nlohmann::json kept{{"solution", word}, {"maxTries", 6}, {"guesses", {wrong[0]}}};
        if (!record.archiveDay.empty())
            kept["archiveDay"] = nlohmann::json::parse(record.archiveDay);
        store.SetString("SavedGame", kept.dump());
        if (record.outcomes != "<none>")
            store.SetString("DailyOutcomes", record.outcomes);
    }
    LogLines log;
    const auto states = States(Drive(std::string(FirstLook) + "tap YesButton\nwait 2\ntap OkButton\nwait 0.5\nstate\n" + Guess(word) + "wait 15\n"));
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(HasText(states[0], "A game was interrupted with 5 of 6 tries left. Go on with it? NO counts it as a loss.")) << states[0]["texts"];
    EXPECT_EQ(states[1]["puzzle"]["solution"], word);
    EXPECT_EQ(states[1]["puzzle"]["tries"], 1);
    EXPECT_FALSE(HasText(states[1], "DAILY #56")) << states[1]["texts"];
    EXPECT_EQ(log.Count("goes on as an ordinary game"), record.warning.empty() ? 0u : 1u);
    if (!record.warning.empty()) {
        EXPECT_EQ(log.Count(record.warning), 1u);
    }
    EXPECT_EQ(Stored("DailyOutcomes"), record.outcomes);
    EXPECT_EQ(nlohmann::json::parse(Stored("TotalGamesByOutcome")), nlohmann::json({{"Solved", 1}}));
    EXPECT_EQ(Stored("SavedGame"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Archive, ArchiveResumeRecord,
    ::testing::Values(KeptRecord{"WrittenBeforePastDaysWereKept", "", "<none>", ""},
                      KeptRecord{"DayAsText", "\"56\"", "<none>", "its past day is not a day number"},
                      KeptRecord{"NegativeDay", "-3", "<none>", "its past day is not a day number"},
                      KeptRecord{"Today", "59", "<none>", "its past day 59 is not one still open"},
                      KeptRecord{"ADayToCome", "70", "<none>", "its past day 70 is not one still open"},
                      KeptRecord{"AnotherDaysPassword", "40", "<none>", "its past day 40 is not one still open"},
                      KeptRecord{"ADayAlreadyWon", "56", "56:3/6", "its past day 56 is not one still open"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace KeyloomTests
