// The daily password, the statistics screen and sharing, played through the headless driver with
// the date pinned: one daily game a day across restarts, the daily streak across a missed day,
// the screen's numbers for an empty store and after a series of games, and what SHARE puts on the
// clipboard. The day's word comes from the word table, never from the seed.

#include "app/support/DriverFixture.h"

#include "app/Program.h"
#include "engine/Platform/desktop/SqlitePreferenceStore.h"
#include "game/Daily/DailyCalendar.h"
#include "game/Daily/DailyWordTable.h"
#include "game/Summary/ResultShareText.h"
#include "game/Words/WordListAsset.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

namespace KeyloomTests {
namespace {

using Keyloom::Daily::DailyCalendar;

std::string DailyWord(const std::string& date)
{
    static Keyloom::Daily::DailyWordTable table(
        Keyloom::Words::WordListAsset::LoadFile(std::string(KEYLOOM_ASSETS_DIR) + "/words/PuzzleWordList.json").Words());
    return table.WordForDay(DailyCalendar::DayNumber(*DailyCalendar::Parse(date)));
}

// From the menu: DAILY, the help the first game of an installation opens, then `guesses`, and time
// for the closing text and the summary.
std::string PlayDaily(const std::vector<std::string>& guesses, bool firstGame)
{
    std::string script = "tap DailyButton\nwait 1.5\n";
    if (firstGame)
        script += "tap OkButton\nwait 0.5\n";
    for (const auto& guess : guesses)
        script += Guess(guess) + "wait 0.5\n";
    return script + "wait 15\n";
}

std::string DailyCaption(const nlohmann::json& state)
{
    for (const auto& text : state["texts"])
        if (text.get<std::string>().rfind("> DAILY", 0) == 0)
            return text;
    return {};
}

// The statistics screen's numbers by caption: each row of captions is followed by its numbers.
std::map<std::string, std::string> StatsNumbers(const nlohmann::json& state)
{
    std::vector<std::string> texts = state["texts"];
    std::map<std::string, std::string> numbers;
    for (const std::vector<std::string>& row :
         {std::vector<std::string>{"PLAYED", "WIN %", "STREAK"}, std::vector<std::string>{"BEST STREAK", "DAILY STREAK", "HARD WON"}}) {
        const auto at = std::find(texts.begin(), texts.end(), row.front());
        if (at == texts.end() || texts.end() - at < static_cast<long>(2 * row.size()))
            continue;
        for (std::size_t i = 0; i < row.size(); ++i)
            numbers[row[i]] = *(at + static_cast<long>(row.size() + i));
    }
    return numbers;
}

// Bar captions and counts after the distribution's title: "1", "0", "2", "1", ...
std::vector<std::string> Distribution(const nlohmann::json& state)
{
    std::vector<std::string> texts = state["texts"];
    const auto title = std::find_if(texts.begin(), texts.end(), [](const std::string& t) { return t.rfind("GUESS DISTRIBUTION", 0) == 0; });
    return title == texts.end() ? std::vector<std::string>{} : std::vector<std::string>(title + 1, texts.end());
}

class DailyJourneyTest : public DriverFixture {
protected:
    Answers DriveOn(const std::string& date, const std::string& script)
    {
        extraArguments = {"--today", date};
        return Drive(script);
    }
    std::string Stored(const std::string& key) const
    {
        const Engine::SqlitePreferenceStore store(dataDir / "preferences.db");
        return store.GetString(key, "<none>");
    }
    int StoredInt(const std::string& key) const
    {
        const Engine::SqlitePreferenceStore store(dataDir / "preferences.db");
        return store.GetInt(key, -99);
    }
};

TEST_F(DailyJourneyTest, OneDailyGameADayAcrossARestartAndANewWordTheNextDay)
{
    const std::string word = DailyWord("2026-03-01");
    const std::string next = DailyWord("2026-03-02");
    ASSERT_NE(word, next);

    auto states = States(DriveOn("2026-03-01", "frames 2\nstate\n" + PlayDaily({word}, true) + "state\ntap ShareButton\nwait 1\nstate\n"));
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(DailyCaption(states[0]), "> DAILY #59");
    EXPECT_TRUE(states[0]["clipboard"].is_null());
    EXPECT_EQ(states[1]["panel"], "SummaryPanel");
    EXPECT_TRUE(HasText(states[1], "ACCESS\nGRANTED")) << states[1]["texts"];
    const std::string five(Keyloom::Summary::ResultShareText::inPlace);
    EXPECT_EQ(states[2]["clipboard"], "Keyloom 59 1/6\n" + five + five + five + five + five);
    EXPECT_EQ(states[2]["modalTitle"], "SHARE");
    EXPECT_TRUE(HasText(states[2], "Result copied to the clipboard:")) << states[2]["texts"];

    // The same day after a restart: the button tells the result and opens the day's summary.
    states = States(DriveOn("2026-03-01", "frames 2\nstate\ntap DailyButton\nwait 1.5\nstate\n"));
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(DailyCaption(states[0]).rfind("> DAILY #59 1/6 NEXT ", 0), 0u) << DailyCaption(states[0]);
    EXPECT_EQ(states[1]["panel"], "SummaryPanel");
    EXPECT_TRUE(states[1]["puzzle"].is_null()) << "no second daily game started";
    EXPECT_TRUE(HasText(states[1], "ACCESS\nGRANTED"));
    EXPECT_TRUE(HasText(states[1], word));
    EXPECT_EQ(StoredOutcomes(), nlohmann::json({{"Solved", 1}})) << "the daily game is counted once";

    // The next day has a daily of its own, with another word.
    states = States(DriveOn("2026-03-02", "frames 2\nstate\ntap DailyButton\nwait 1.5\nstate\n"));
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(DailyCaption(states[0]), "> DAILY #60");
    ASSERT_TRUE(states[1]["puzzle"].is_object());
    EXPECT_EQ(states[1]["puzzle"]["solution"], next);
}

// The daily goes by its name on the game screen and its summary; after it, the summary's first
// button starts a random game (NEXT, also after a loss), and the day's summary opened again shows
// the day's guesses in the terminal, not those of the game played since.
TEST_F(DailyJourneyTest, TheDailyIsNamedWhereItIsPlayedAndItsSummaryShowsItsOwnGuesses)
{
    const std::string word = DailyWord("2026-03-01");
    const std::vector<std::string> wrong = WrongGuesses(word);
    std::string script = "tap DailyButton\nwait 1.5\ntap OkButton\nwait 0.5\n" + Guess(wrong[0]) + "wait 0.5\nstate\n";
    for (std::size_t i = 1; i < wrong.size(); ++i)
        script += Guess(wrong[i]) + "wait 0.5\n";
    script += "wait 15\nstate\ntap NextButton\nwait 3\nstate\n";
    // A guess in the random game, then away from it and back to the day's summary.
    std::string other;
    for (const char* candidate : {"mirth", "slate", "crane", "plumb"})
        if (candidate != word && std::find(wrong.begin(), wrong.end(), candidate) == wrong.end() && other.empty())
            other = candidate;
    script += Guess(other) + "wait 0.5\ntap EscapeButton\nwait 1\ntap YesButton\nwait 2\ntap DailyButton\nwait 1.5\nstate\n";
    const Answers states = States(DriveOn("2026-03-01", script));
    ASSERT_EQ(states.size(), 4u);

    EXPECT_EQ(states[0]["panel"], "GamePanel");
    EXPECT_TRUE(HasText(states[0], "DAILY #59")) << states[0]["texts"];

    EXPECT_EQ(states[1]["panel"], "SummaryPanel");
    EXPECT_TRUE(HasText(states[1], "DAILY #59")) << states[1]["texts"];
    EXPECT_TRUE(HasText(states[1], "NEXT")) << "after a lost daily the button starts a random game: " << states[1]["texts"];
    EXPECT_FALSE(HasText(states[1], "RETRY"));

    EXPECT_EQ(states[2]["panel"], "GamePanel");
    ASSERT_TRUE(states[2]["puzzle"].is_object());
    EXPECT_NE(states[2]["puzzle"]["solution"], word);
    EXPECT_FALSE(HasText(states[2], "DAILY #59")) << "a random game is no daily: " << states[2]["texts"];

    const nlohmann::json& again = states[3];
    EXPECT_EQ(again["panel"], "SummaryPanel");
    EXPECT_TRUE(HasText(again, "DAILY #59")) << again["texts"];
    const std::string output = again["terminal"]["output"];
    for (const auto& guess : wrong) {
        std::string upper = guess;
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        EXPECT_NE(output.find(upper), std::string::npos) << upper << " missing from:\n" << output;
    }
    std::string otherUpper = other;
    std::transform(otherUpper.begin(), otherUpper.end(), otherUpper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    EXPECT_EQ(output.find(otherUpper), std::string::npos) << "the random game's guess still shows:\n" << output;
}

TEST_F(DailyJourneyTest, ADailyGameCutOffAndDeclinedOrAbandonedStillUsesUpTheDay)
{
    const std::string word = DailyWord("2026-05-10");
    // The program ends in the middle of the game, and the next start's offer to go on is declined.
    DriveOn("2026-05-10", PlayDaily({word == "crane" ? "slate" : "crane"}, true));
    auto states = States(DriveOn("2026-05-10", "frames 2\nwait 0.5\ntap NoButton\nwait 1\nstate\ntap DailyButton\nwait 1.5\nstate\n"));
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(DailyCaption(states[0]).rfind("> DAILY #129 ABORTED NEXT ", 0), 0u) << DailyCaption(states[0]);
    EXPECT_EQ(states[1]["panel"], "SummaryPanel");
    EXPECT_TRUE(HasText(states[1], "ACCESS\nABORTED"));

    // Abandoned through the dialog the next day: counted like any abandoned game.
    DriveOn("2026-05-11", "tap DailyButton\nwait 1.5\ntap EscapeButton\nwait 0.5\ntap YesButton\nwait 1\n");
    states = States(DriveOn("2026-05-11", "frames 2\nstate\n"));
    EXPECT_EQ(DailyCaption(states[0]).rfind("> DAILY #130 ABORTED NEXT ", 0), 0u) << DailyCaption(states[0]);
    EXPECT_EQ(StoredOutcomes(), nlohmann::json({{"InProgress", 2}}));
}

TEST_F(DailyJourneyTest, TheDailyStreakCountsDaysInARowAndAMissedDayBreaksIt)
{
    const auto dailyStreakOn = [&](const std::string& date, const std::string& play) {
        const auto states = States(DriveOn(date, play + "tap QuitButton\nwait 1\ntap StatsButton\nwait 1\nstate\n"));
        return states.empty() ? std::string() : StatsNumbers(states.back())["DAILY STREAK"];
    };
    EXPECT_EQ(dailyStreakOn("2026-03-01", PlayDaily({DailyWord("2026-03-01")}, true)), "1");
    EXPECT_EQ(dailyStreakOn("2026-03-02", PlayDaily({DailyWord("2026-03-02")}, false)), "2");
    // 2026-03-03 is missed: the streak is gone before the next daily is played.
    const auto before = States(DriveOn("2026-03-04", "tap StatsButton\nwait 1\nstate\n"));
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(StatsNumbers(before.back())["DAILY STREAK"], "0");
    EXPECT_EQ(dailyStreakOn("2026-03-04", PlayDaily({DailyWord("2026-03-04")}, false)), "1");
    // A lost daily ends it too.
    EXPECT_EQ(dailyStreakOn("2026-03-05", PlayDaily(WrongGuesses(DailyWord("2026-03-05")), false)), "0");
    EXPECT_EQ(StoredInt("DailyLastWonDay"), 62);
}

TEST_F(DailyJourneyTest, TheStatisticsScreenShowsZerosForAnEmptyStoreAndTheNumbersOfAScriptedSeries)
{
    auto states = States(DriveOn("2026-03-01", "tap StatsButton\nwait 1\nstate\n"));
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]["panel"], "StatsPanel");
    const std::map<std::string, std::string> zeros{
        {"PLAYED", "0"}, {"WIN %", "0"}, {"STREAK", "0"}, {"BEST STREAK", "0"}, {"DAILY STREAK", "0"}, {"HARD WON", "0/0"}};
    EXPECT_EQ(StatsNumbers(states[0]), zeros);
    EXPECT_EQ(Distribution(states[0]), (std::vector<std::string>{"1", "0", "2", "0", "3", "0", "4", "0", "5", "0", "6", "0"}));

    // An abandoned game, a daily won on the second try, a lost daily, a daily won at once, and
    // another abandoned game, each on its own day.
    const auto wrong = [](const std::string& date) { return WrongGuesses(DailyWord(date)); };
    DriveOn("2026-03-02", "start\nabort\n");
    DriveOn("2026-03-02", PlayDaily({wrong("2026-03-02")[0], DailyWord("2026-03-02")}, true));
    DriveOn("2026-03-03", PlayDaily(wrong("2026-03-03"), false));
    DriveOn("2026-03-04", PlayDaily({DailyWord("2026-03-04")}, false));
    states = States(DriveOn("2026-03-04", "start\nabort\nwait 1\ntap StatsButton\nwait 1\nstate\n"));
    ASSERT_EQ(states.size(), 1u);
    const std::map<std::string, std::string> series{
        {"PLAYED", "5"}, {"WIN %", "40"}, {"STREAK", "0"}, {"BEST STREAK", "1"}, {"DAILY STREAK", "1"}, {"HARD WON", "0/0"}};
    EXPECT_EQ(StatsNumbers(states[0]), series);
    EXPECT_EQ(Distribution(states[0]), (std::vector<std::string>{"1", "1", "2", "1", "3", "0", "4", "0", "5", "0", "6", "0"}));
    // Only keys are added: the statistics' own keys keep their form.
    EXPECT_EQ(StoredOutcomes(), nlohmann::json({{"InProgress", 2}, {"Solved", 2}, {"MaxTriesReached", 1}}));
    EXPECT_EQ(Stored("TotalGamesWonByTriesByDifficulty"), R"({"6":{"2":1,"1":1}})");
}

TEST_F(DailyJourneyTest, TheSummarysStatsButtonOpensTheScreenAndBackReturnsToTheSummary)
{
    const auto states = States(DriveOn("2026-03-01", PlayDaily({DailyWord("2026-03-01")}, true) +
                                                         "tap SummaryStatsButton\nwait 1\nstate\ntap StatsCloseButton\nwait 1\nstate\n"));
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["panel"], "StatsPanel");
    EXPECT_EQ(StatsNumbers(states[0])["PLAYED"], "1");
    EXPECT_EQ(states[1]["panel"], "SummaryPanel");
}

TEST_F(DailyJourneyTest, ABrokenKeptDailyGameIsReportedOnceAndTheDayCanBePlayed)
{
    std::filesystem::create_directories(dataDir);
    {
        Engine::SqlitePreferenceStore store(dataDir / "preferences.db");
        store.SetString("DailyLastGame", "{\"day\":59,\"solution\":");
    }
    const auto states = States(DriveOn("2026-03-01", "frames 2\nwait 3\nstate\ntap DailyButton\nwait 1.5\nstate\n"));
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(DailyCaption(states[0]), "> DAILY #59");
    // The warning comes with the menu's first look, before the driver listens; the button's
    // look every second after it does not repeat it.
    for (const auto& line : states[0]["log"])
        EXPECT_EQ(line.get<std::string>().find("DailyLastGame"), std::string::npos) << line;
    ASSERT_TRUE(states[1]["puzzle"].is_object());
    EXPECT_EQ(states[1]["puzzle"]["solution"], DailyWord("2026-03-01"));
}

// The menu's first look after a start; an offer to go on is up by then.
constexpr const char* FirstLook = "frames 2\nwait 0.5\nstate\n";

class ResumeDailyTest : public DailyJourneyTest {
protected:
    // Today's daily from the menu, the first game's help, one wrong guess; the run ends there.
    void CutOffDaily(const std::string& date)
    {
        const std::string word = DailyWord(date);
        DriveOn(date, "tap DailyButton\nwait 1.5\ntap OkButton\nwait 0.5\n" + Guess(word == "crane" ? "slate" : "crane") + "wait 1\n");
    }
};

TEST_F(ResumeDailyTest, ADailyCutOffGoesOnTheSameDayAndItsDayIsUsedOnce)
{
    CutOffDaily("2026-05-10");
    const std::string word = DailyWord("2026-05-10");
    auto states = States(DriveOn("2026-05-10", std::string(FirstLook) + "tap YesButton\nwait 1.5\nstate\n" + Guess(word) + "wait 15\nstate\n"));
    ASSERT_EQ(states.size(), 3u);
    EXPECT_TRUE(HasText(states[0], "Daily #129 was interrupted with 5 of 6 tries left. Go on with it? NO counts it as a loss.")) << states[0]["texts"];
    EXPECT_EQ(DailyCaption(states[0]), "> DAILY #129 RESUME");
    EXPECT_EQ(states[1]["puzzle"]["solution"], word);
    EXPECT_EQ(states[1]["puzzle"]["tries"], 1);
    EXPECT_EQ(states[2]["panel"], "SummaryPanel");
    EXPECT_TRUE(HasText(states[2], "ACCESS\nGRANTED")) << states[2]["texts"];

    states = States(DriveOn("2026-05-10", FirstLook));
    ASSERT_EQ(states.size(), 1u);
    EXPECT_TRUE(states[0]["modal"].is_null());
    EXPECT_EQ(DailyCaption(states[0]).rfind("> DAILY #129 2/6 NEXT ", 0), 0u) << DailyCaption(states[0]);
    EXPECT_EQ(StoredOutcomes(), nlohmann::json({{"Solved", 1}}));
}

TEST_F(ResumeDailyTest, ADailyCutOffIsNotOfferedTheNextDayAndCountsAsAbandoned)
{
    CutOffDaily("2026-05-10");
    const auto states = States(DriveOn("2026-05-11", FirstLook + std::string("tap DailyButton\nwait 1.5\nstate\n")));
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(states[0]["modal"].is_null()) << states[0]["texts"];
    EXPECT_EQ(DailyCaption(states[0]), "> DAILY #130");
    EXPECT_EQ(states[1]["puzzle"]["solution"], DailyWord("2026-05-11"));
    EXPECT_EQ(states[1]["puzzle"]["tries"], 0);
    EXPECT_EQ(StoredOutcomes(), nlohmann::json({{"InProgress", 1}}));
}

// Declining a daily that was cut off ends it as going on with it and leaving it would: the day's
// record keeps its guesses and the daily streak breaks, both ways alike.
TEST_F(ResumeDailyTest, ADeclinedDailyIsRecordedAsOneTakenUpAndLeft)
{
    const std::string word = DailyWord("2026-05-10");
    const std::string wrong = word == "crane" ? "slate" : "crane";
    const std::pair<const char*, std::string> answers[] = {
        {"declined", "tap NoButton\nwait 1\n"},
        {"taken up and left", "tap YesButton\nwait 1.5\ntap EscapeButton\nwait 0.5\ntap YesButton\nwait 1\n"},
    };
    const std::filesystem::path folder = dataDir;
    std::vector<nlohmann::json> kept;
    for (const auto& [name, answer] : answers) {
        SCOPED_TRACE(name);
        dataDir = folder / name;
        DriveOn("2026-05-09", PlayDaily({DailyWord("2026-05-09")}, true));
        ASSERT_EQ(StoredInt("DailyStreak"), 1);
        DriveOn("2026-05-10", "tap DailyButton\nwait 1.5\n" + Guess(wrong) + "wait 1\n");
        const auto states = States(DriveOn("2026-05-10", FirstLook + answer + "state\n"));
        ASSERT_EQ(states.size(), 2u);
        EXPECT_EQ(states[0]["modalTitle"], "RESUME");
        const auto record = nlohmann::json::parse(Stored("DailyLastGame"));
        EXPECT_EQ(record["guesses"], nlohmann::json::array({wrong}));
        EXPECT_EQ(StoredInt("DailyStreak"), 0);
        kept.push_back({record, StoredInt("DailyStreak"), StoredInt("DailyLastWonDay"), StoredOutcomes()});
    }
    dataDir = folder;
    EXPECT_EQ(kept[0], kept[1]);
}

// Every date before the first day played day 0, so a phone whose clock read 1970 had one daily
// for ever. Before the first day there is none: the button says when it starts, and neither it nor
// the typed command starts a game or keeps anything.
TEST_F(DailyJourneyTest, BeforeTheFirstDayThereIsNoDailyAndTheButtonSaysWhenItStarts)
{
    for (const char* date : {"2025-12-31", "1970-01-01"}) {
        SCOPED_TRACE(date);
        const auto states = States(DriveOn(date, "frames 2\nstate\ntap DailyButton\nwait 1\nstate\ntap OkButton\nwait 1\n"
                                                 "type daily\nkey Return\nwait 3\nstate\n"));
        ASSERT_EQ(states.size(), 3u);
        EXPECT_EQ(DailyCaption(states[0]), "> DAILY FROM 2026-01-01");
        EXPECT_EQ(states[1]["modalTitle"], "DAILY");
        EXPECT_TRUE(HasText(states[1], "The daily password starts on 2026-01-01.")) << states[1]["texts"];
        for (const auto& state : states)
            EXPECT_TRUE(state["puzzle"].is_null()) << state.dump();
        EXPECT_EQ(Stored("DailyLastGame"), "<none>");
    }
}

// Going back a day made a day already played playable again, and dropped an interrupted daily of
// the later day without counting it. A day once played stays played, and a game of a day played
// after a later one leaves the daily streak alone.
TEST_F(ResumeDailyTest, AClockSetBackNeitherReopensAPlayedDayNorLosesALaterGame)
{
    DriveOn("2026-03-02", PlayDaily({DailyWord("2026-03-02")}, true));
    ASSERT_EQ(StoredInt("DailyStreak"), 1);
    // The day before had not been played: it can be, once.
    auto states = States(DriveOn("2026-03-01", "frames 2\nstate\n" + PlayDaily({DailyWord("2026-03-01")}, false) + "state\n"));
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(DailyCaption(states[0]), "> DAILY #59");
    EXPECT_EQ(states[1]["panel"], "SummaryPanel");
    EXPECT_EQ(StoredInt("DailyStreak"), 1);
    EXPECT_EQ(StoredInt("DailyLastWonDay"), 60);

    // Back on the later day, whose record gave way to the earlier one's: still played.
    states = States(DriveOn("2026-03-02", "frames 2\nstate\ntap DailyButton\nwait 1.5\nstate\n"));
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(DailyCaption(states[0]).rfind("> DAILY #60 PLAYED NEXT ", 0), 0u) << DailyCaption(states[0]);
    EXPECT_TRUE(states[1]["puzzle"].is_null()) << "the day was played again";
    EXPECT_EQ(states[1]["modalTitle"], "DAILY");
    EXPECT_EQ(StoredOutcomes(), nlohmann::json({{"Solved", 2}}));

    // A daily cut off on a later day, then a start with the clock a day behind: counted, and its day
    // is over when it comes round again.
    CutOffDaily("2026-03-03");
    states = States(DriveOn("2026-03-02", FirstLook));
    ASSERT_EQ(states.size(), 1u);
    EXPECT_TRUE(states[0]["modal"].is_null()) << states[0]["texts"];
    EXPECT_EQ(StoredOutcomes(), nlohmann::json({{"Solved", 2}, {"InProgress", 1}}));
    states = States(DriveOn("2026-03-03", FirstLook + std::string("tap DailyButton\nwait 1.5\nstate\n")));
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(DailyCaption(states[0]).rfind("> DAILY #61 ABORTED NEXT ", 0), 0u) << DailyCaption(states[0]);
    EXPECT_EQ(states[1]["panel"], "SummaryPanel");
    EXPECT_TRUE(states[1]["puzzle"].is_null());
    EXPECT_EQ(StoredOutcomes(), nlohmann::json({{"Solved", 2}, {"InProgress", 1}}));
}

TEST(DailyCommandLine, ADateThatDoesNotParseIsRefusedWithExitStatusTwo)
{
    const auto run = [](const std::vector<std::string>& arguments, std::string& errors) {
        std::istringstream in;
        std::ostringstream out, err;
        const int status = Keyloom::App::RunProgram(arguments, in, out, err);
        errors = err.str();
        return status;
    };
    std::string errors;
    for (const char* bad : {"2026-02-30", "tomorrow", "2026-3-1"}) {
        EXPECT_EQ(run({"--headless", "--frames", "1", "--today", bad}, errors), 2) << bad;
        EXPECT_NE(errors.find("--today needs a date as YYYY-MM-DD, got '" + std::string(bad) + "'"), std::string::npos) << errors;
    }
    EXPECT_EQ(run({"--headless", "--frames", "1", "--today"}, errors), 2);
    Engine::Testing::ScopedEnv variable("KEYLOOM_TODAY", "01.03.2026");
    EXPECT_EQ(run({"--headless", "--frames", "1"}, errors), 2);
    EXPECT_NE(errors.find("KEYLOOM_TODAY needs a date as YYYY-MM-DD, got '01.03.2026'"), std::string::npos) << errors;
}

}  // namespace
}  // namespace KeyloomTests
