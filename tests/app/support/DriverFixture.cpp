/*
 * Plays scripts of driver commands through the program's entry function in this process and hands
 * back its output as parsed JSON. Drive does the work: it builds the command line, feeds the
 * script in from a string and parses the output line by line. Rehearse sends a script through
 * Drive on a throwaway folder, and PasswordAfter takes the solution from the last state of such a
 * rehearsal. The Stored readers open the preferences file in the data folder, so they show what
 * earlier runs left there. The free functions build script text and search the answers.
 */
#include "app/support/DriverFixture.h"

#include <algorithm>
#include <sstream>
#include <unistd.h>

#include "app/Program.h"
#include "engine/Platform/desktop/SqlitePreferenceStore.h"
#include "engine/UI/RichText.h"
#include "game/Daily/DailyCalendar.h"
#include "game/Daily/DailyWordTable.h"
#include "game/Words/WordListAsset.h"

namespace KeyloomTests {

namespace fs = std::filesystem;

namespace {

// Unique per process and test, so that tests running side by side never share a folder.
fs::path FolderFor(const std::string& suffix)
{
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
    name += '.';
    name += ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Parameterised tests have '/' in their names, which would make nested folders: "A/B.C/0"
    // becomes "A_B.C_0".
    for (char& c : name)
        if (c == '/')
            c = '_';
    return fs::temp_directory_path() / ("keyloom-driver-" + std::to_string(::getpid()) + "-" + name + suffix);
}

}  // namespace

void DriverFixture::SetUp()
{
    dataDir = FolderFor("");
    // Process ids get reused, so a killed run may have left a folder of this name, and its store
    // would change what the test sees.
    fs::remove_all(dataDir);
}

void DriverFixture::TearDown()
{
    // This overload reports through the error code instead of throwing, so a failed removal does
    // not fail a finished test.
    std::error_code ignored;
    fs::remove_all(dataDir, ignored);
}

Answers DriverFixture::Drive(const std::string& script, int seed, const fs::path& folder)
{
    std::vector<std::string> arguments{"--headless", "--seed", std::to_string(seed),
                                       "--data-dir=" + (folder.empty() ? dataDir : folder).string()};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    std::istringstream in(script);
    std::ostringstream out, err;
    const int status = Keyloom::App::RunProgram(arguments, in, out, err);
    errors = err.str();
    EXPECT_EQ(status, 0) << errors;

    Answers answers;
    const std::string text = out.str();
    // Checked here because getline below returns a last line the same way with or without its line
    // break.
    EXPECT_TRUE(text.empty() || text.back() == '\n') << "the last answer is not a whole line";
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Bad JSON gives a discarded value instead of an exception. It fails the check but is
        // still added, so answer indexes match output lines.
        auto answer = nlohmann::json::parse(line, nullptr, false);
        EXPECT_TRUE(answer.is_object()) << "not one line of JSON: " << line;
        answers.push_back(std::move(answer));
    }
    return answers;
}

Answers DriverFixture::Rehearse(const std::string& script, int seed)
{
    // The rehearsal goes through Drive, so extraArguments apply to it too, and it overwrites
    // errors.
    const fs::path scratch = FolderFor("-rehearsal");
    fs::remove_all(scratch);
    Answers answers = Drive(script, seed, scratch);
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return answers;
}

std::string DriverFixture::PasswordAfter(const std::string& script, int seed)
{
    const Answers states = States(Rehearse(script + "\nstate\n", seed));
    if (states.empty() || !states.back()["puzzle"].is_object()) {
        ADD_FAILURE() << "the rehearsed script leaves no game running:\n" << script;
        return {};
    }
    return states.back()["puzzle"]["solution"].get<std::string>();
}

nlohmann::json DriverFixture::StoredOutcomes() const
{
    const Engine::SqlitePreferenceStore store(dataDir / "preferences.db");
    const auto outcomes = nlohmann::json::parse(store.GetString("TotalGamesByOutcome", "{}"), nullptr, false);
    EXPECT_TRUE(outcomes.is_object()) << store.GetString("TotalGamesByOutcome", "");
    return outcomes;
}

int DriverFixture::StoredWinStreak() const
{
    const Engine::SqlitePreferenceStore store(dataDir / "preferences.db");
    return store.GetInt("CurrentWinStreak", 0);
}

std::string Guess(const std::string& word)
{
    // An empty word gives Return alone; "crane" gives "type crane" and then "key Return".
    return (word.empty() ? std::string() : "type " + word + "\n") + "key Return\n";
}

std::string PollFrames(int count)
{
    // Stepping one frame at a time matters: "frames 5" and a single state would hide the four
    // frames between.
    std::string script;
    for (int i = 0; i < count; ++i)
        script += "frames 1\nstate\n";
    return script;
}

std::vector<std::string> WrongGuesses(const std::string& password)
{
    std::vector<std::string> guesses;
    // Seven words for six guesses leave a spare: if the password is "slate", "jumbo" takes the
    // sixth place, otherwise the size check drops it.
    for (const char* word : {"crane", "slate", "pious", "dumpy", "vixen", "glyph", "jumbo"})
        if (word != password && guesses.size() < 6)
            guesses.emplace_back(word);
    return guesses;
}

Answers States(const Answers& answers)
{
    Answers states;
    for (const auto& answer : answers)
        if (answer.contains("frame"))
            states.push_back(answer);
    return states;
}

Answers Errors(const Answers& answers)
{
    Answers errors;
    for (const auto& answer : answers)
        if (answer.contains("error"))
            errors.push_back(answer);
    return errors;
}

int FirstWhere(const Answers& states, const std::function<bool(const nlohmann::json&)>& holds, int from)
{
    // Passing the last result plus one as `from` finds the next match; a start past the end gives
    // -1.
    for (int i = from; i < static_cast<int>(states.size()); ++i)
        if (holds(states[static_cast<std::size_t>(i)]))
            return i;
    return -1;
}

std::string Plain(std::string_view markup)
{
    return Engine::RichText::StripMarkup(markup);
}

bool HasText(const nlohmann::json& state, const std::string& text)
{
    const auto& texts = state["texts"];
    // Whole entries are compared, so "Play" does not match "Play again".
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::string DailyWord(const std::string& date)
{
    // Static, so the word list is read once, at the first call.
    static Keyloom::Daily::DailyWordTable table(
        Keyloom::Words::WordListAsset::LoadFile(std::string(KEYLOOM_ASSETS_DIR) + "/words/PuzzleWordList.json").Words());
    return table.WordForDay(Keyloom::Daily::DailyCalendar::DayNumber(*Keyloom::Daily::DailyCalendar::Parse(date)));
}

}  // namespace KeyloomTests
