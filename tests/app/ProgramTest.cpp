/*
 * Runs the whole program in-process through RunProgram, with commands read from a string and the
 * driver's answers read back as one JSON object per line. The cases cover what surrounds a game:
 * flags and environment, refused commands, an input stream that throws, a settings list that
 * scrolls, and stores that are corrupt, full, read-only or impossible to create. The fixture's
 * data folder outlives a single run, so several tests first let one run write a store and then
 * start a second on it under worse conditions. The helpers further down count phrases in the error
 * stream, because a saving problem has to be told once, not once per failed write. Limits,
 * environment variables and folder permissions are held by scoped objects, whose lifetimes decide
 * which run is affected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>

#include "app/Program.h"
#include "engine/Core/Scene.h"
#include "support/ReadOnlyFolder.h"
#include "support/ScopedEnv.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ProgramTest : public ::testing::Test {
protected:
    fs::path dataDir;

    // Only the path is chosen here; the folder itself is not created. Tests that plant files
    // before the first run must create it themselves.
    void SetUp() override
    {
        // The test's name keeps the tests of one process out of each other's folders.
        dataDir = fs::temp_directory_path() / ("keyloom-program-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run killed before TearDown leaves its folder behind, and its old store would otherwise
        // be read as this test's.
        fs::remove_all(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }

    // Both strings are overwritten, not appended to, so a test that reuses them sees the latest
    // run alone. They are filled after RunProgram returns: if it throws, they keep their earlier
    // contents.
    int Run(std::vector<std::string> arguments, const std::string& input, std::string& out, std::string& err)
    {
        // The argument list is taken by value, so adding the folder does not change the caller's
        // list. The form with '=' keeps flag and path in one argument.
        arguments.push_back("--data-dir=" + dataDir.string());
        std::istringstream in(input);
        std::ostringstream o, e;
        const int status = Keyloom::App::RunProgram(arguments, in, o, e);
        out = o.str();
        err = e.str();
        return status;
    }
};

TEST_F(ProgramTest, HelpAndUnknownFlags)
{
    std::string out, err;
    EXPECT_EQ(Run({"--help"}, "", out, err), 0);
    EXPECT_NE(out.find("--data-dir"), std::string::npos);
    // A bad flag is told by status 2 and by text on the error stream, while the help asked for
    // above goes to the output with status 0.
    EXPECT_EQ(Run({"--no-such-flag"}, "", out, err), 2);
    EXPECT_NE(err.find("unknown option '--no-such-flag'"), std::string::npos);
    EXPECT_NE(err.find("Usage"), std::string::npos);
}

// KEYLOOM_BACKEND picks the front end the program runs, and a name it does not know stops it
// before anything is opened.
TEST_F(ProgramTest, EnvironmentChoosesTheBackend)
{
    std::string out, err;
    {
        // No --headless is passed, so the variable alone has to select the driver, here spelled
        // with a capital H. The inner block ends this setting before the next value is put in
        // place.
        Engine::Testing::ScopedEnv backend("KEYLOOM_BACKEND", "Headless");
        ASSERT_EQ(Run({}, "frames 2\nstate\n", out, err), 0) << err;
        EXPECT_NE(out.find("\"panel\":\"MenuPanel\""), std::string::npos) << "the driver answered: " << out;
    }
    // Whatever the first run stored has to go, or the check for preferences.db at the end would
    // find that file instead of testing the refusal.
    fs::remove_all(dataDir);
    Engine::Testing::ScopedEnv backend("KEYLOOM_BACKEND", "curses");
    EXPECT_EQ(Run({}, "", out, err), 2);
    EXPECT_NE(err.find("KEYLOOM_BACKEND is 'curses'; use 'sdl'"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dataDir / "preferences.db")) << "refused before the store was opened";
}

// The insets are the headless driver's: a window opened with them would pretend to a phone.
TEST_F(ProgramTest, SafeAreaIsRefusedOutsideTheHeadlessDriver)
{
    std::string out, err;
    // One list names no front end and the other asks for the terminal; both must end with status 2
    // and the same message.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--safe-area", "10,0,0,0"},
                                                      std::vector<std::string>{"--tui", "--safe-area", "10,0,0,0"}}) {
        EXPECT_EQ(Run(arguments, "", out, err), 2) << arguments.front();
        EXPECT_NE(err.find("--safe-area is for the headless driver"), std::string::npos) << err;
    }
    EXPECT_EQ(Run({"--headless", "--window", "tall"}, "", out, err), 2);
    EXPECT_NE(err.find("--window needs WxH"), std::string::npos) << err;
}

TEST_F(ProgramTest, DriverAnswersStateAndRefusesBadCommandsWithoutStopping)
{
    std::string out, err;
    // Ten commands give five answers: frames and wait are silent when accepted, the four bad
    // commands answer with an error each, and state answers once. The state after quit must stay
    // unanswered.
    ASSERT_EQ(Run({"--headless"}, "frames 3\nwait 1\nbogus\nframes -2\nwait x\ntap Nothing\nstate\nquit\nstate\n", out, err), 0);
    std::istringstream lines(out);
    std::string line;
    std::vector<nlohmann::json> answers;
    // The parser throws on a line that is not JSON, so this also fails if other text gets into the
    // driver's output.
    while (std::getline(lines, line))
        answers.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(answers.size(), 5u) << out;
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(answers[i].contains("error")) << answers[i];
    // The total 3 + 60 = 63 also shows that the refused 'frames -2' and 'wait x' did not advance
    // the game.
    EXPECT_EQ(answers[4]["frame"], 63) << "3 frames, then one second at 60 frames per second";
    EXPECT_EQ(answers[4]["panel"], "MenuPanel") << "the game opens on the main menu";
    EXPECT_TRUE(fs::exists(dataDir / "preferences.db"));
}

// Input that fails after a few commands, the way a broken pipe read with exceptions on does; before
// failing it gives the scene a component that logs as the scene is torn down.
class FailingInput final : public std::streambuf {
protected:
    // The first call hands over the whole text. The stream calls again when that is used up, which
    // is after both commands were read, and this second call plants the component and throws.
    int_type underflow() override
    {
        if (!_given) {
            _given = true;
            setg(_text.data(), _text.data(), _text.data() + _text.size());
            return traits_type::to_int_type(_text.front());
        }
        struct LogsWhenDestroyed : Engine::Component {
            void OnDestroyed() override { GetScene().Log(Engine::LogSeverity::Error, "ProgramTest", "a line from the teardown"); }
        };
        // The program is still inside its read at this point, so its scene is the active one and
        // can be reached from the input.
        Engine::Scene* scene = Engine::Scene::Active();
        // No frame runs between here and the throw, so the component's creation cannot be left to
        // a later one.
        if (scene)
            scene->CreateNow(scene->CreateObject("Logs").AddComponent<LogsWhenDestroyed>());
        throw std::runtime_error("the input broke");
    }

private:
    // The state command is there to leave an answer in the output, which proves that the commands
    // ran before the failure.
    std::string _text = "frames 2\nstate\n";
    bool _given = false;
};

// A run that ends with an exception tears the scene down after the driver is gone: the scene's
// lines must no longer reach the driver.
TEST_F(ProgramTest, ARunEndedByAnExceptionTearsDownWithoutTheDriver)
{
    // RunProgram is called directly because Run copies the output only after a normal return, and
    // here the output is needed after an exception.
    FailingInput broken;
    std::istream in(&broken);
    // A stream catches what its buffer throws and merely sets badbit. With badbit in the exception
    // mask it rethrows the original exception, so the runtime_error gets out to the program.
    in.exceptions(std::ios::badbit);
    std::ostringstream out, err;
    EXPECT_THROW(Keyloom::App::RunProgram({"--headless", "--data-dir=" + dataDir.string()}, in, out, err), std::runtime_error);
    EXPECT_NE(out.str().find("\"frame\""), std::string::npos) << "the commands before the failure ran";
}

// Every colour scheme of the designer file can be reached and picked in settings, however many
// there are and whatever the window's shape: past five the list scrolls. On a landscape window the
// scroll buttons once lay under the version's copy button, which took their touches.
TEST_F(ProgramTest, EveryColourSchemeCanBeReachedAndPickedInSettings)
{
    // One portrait and two landscape shapes. The folder is emptied for each, so a scheme picked in
    // one pass cannot carry over to the next.
    for (const char* window : {"1080x1920", "1920x1080", "1280x720"}) {
        SCOPED_TRACE(window);
        fs::remove_all(dataDir);
        const fs::path assets = dataDir / "assets";
        // A recursive copy creates its target folder but not that folder's parent, so dataDir has
        // to exist first.
        fs::create_directories(dataDir);
        fs::copy(KEYLOOM_ASSETS_DIR, assets, fs::copy_options::recursive);
        nlohmann::json schemes = nlohmann::json::array();
        // Eight is more than the five that fit, so the last ones start out of view. The copied
        // assets are changed, not the originals.
        for (int i = 1; i <= 8; ++i)
            schemes.push_back({{"name", "SCHEME " + std::to_string(i)}, {"primary", "#33FF66"}, {"secondary", "#050A06"}});
        {
            // The inner block closes the file, so its contents are on disk before the program
            // reads them.
            std::ofstream file(assets / "ui" / "ColorSchemes.json");
            file << nlohmann::json{{"schemes", schemes}}.dump();
        }
        std::string out, err;
        ASSERT_EQ(Run({"--headless", "--window", window, "--assets-dir=" + assets.string()},
                      "wait 1\ntap SettingsButton\nwait 1\nstate\ntap SchemesDown\ntap SchemesDown\ntap SchemesDown\ntap SchemesDown\nwait 0.5\nstate\n"
                      "tap Scheme8\nwait 0.5\nstate\n",
                      out, err),
                  0)
            << err;
        std::istringstream lines(out);
        std::string line;
        std::vector<nlohmann::json> states;
        while (std::getline(lines, line)) {
            const auto answer = nlohmann::json::parse(line);
            // The taps themselves answer nothing when they succeed; an error here means that a
            // control could not be tapped, and the three state commands account for the three
            // answers expected below.
            ASSERT_FALSE(answer.contains("error")) << answer;
            states.push_back(answer);
        }
        ASSERT_EQ(states.size(), 3u);
        // The controls list is used as the measure of what can be pressed: a scheme scrolled out
        // of view must be missing from it.
        const auto reachable = [](const nlohmann::json& state, const std::string& name) {
            const auto& controls = state["controls"];
            return std::find(controls.begin(), controls.end(), name) != controls.end();
        };
        EXPECT_TRUE(reachable(states[0], "Scheme1"));
        EXPECT_FALSE(reachable(states[0], "Scheme8"));
        EXPECT_TRUE(reachable(states[1], "Scheme8")) << "scrolled to the end";
        EXPECT_FALSE(reachable(states[1], "Scheme1"));
        EXPECT_EQ(states[2]["clipboard"], nullptr) << "a tap meant for the list copied the version";
        // Each apart from every other control (the version's button and the sound row lie on top),
        // while it can be pressed.
        for (const auto& [name, state] : {std::pair{"SchemesDown", states[0]}, std::pair{"SchemesUp", states[1]}}) {
            const auto& rects = state["controlRects"];
            const auto a = rects[name];
            ASSERT_TRUE(a.is_array()) << rects.dump();
            for (const auto& [other, b] : rects.items()) {
                if (other == name)
                    continue;
                // Rectangles are x, y, width, height, and two are apart if one ends before the
                // other begins on either axis. Touching edges count as apart: [0,0,10,10] and
                // [10,0,5,5] pass since 0 + 10 <= 10, while [9,0,5,5] fails all four comparisons.
                const bool apart = a[0].get<double>() + a[2].get<double>() <= b[0].get<double>() || b[0].get<double>() + b[2].get<double>() <= a[0].get<double>() ||
                                   a[1].get<double>() + a[3].get<double>() <= b[1].get<double>() || b[1].get<double>() + b[3].get<double>() <= a[1].get<double>();
                EXPECT_TRUE(apart) << name << " " << a.dump() << " under " << other << " " << b.dump();
            }
        }
    }
}

TEST_F(ProgramTest, CorruptPreferenceFileIsMovedAsideAndTheGameStarts)
{
    fs::create_directories(dataDir);
    {
        std::FILE* f = std::fopen((dataDir / "preferences.db").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // A SQLite file begins with the text 'SQLite format 3', so these bytes cannot be taken for
        // a database.
        std::fputs("this is not a database, and it is long enough to look like a header.....", f);
        std::fclose(f);
    }
    std::string out, err;
    EXPECT_EQ(Run({"--headless", "--frames", "2"}, "", out, err), 0);
    int movedAside = 0;
    // The comparison with 0 accepts the text at the start of the name only, and adds 1 for each
    // match. A fresh preferences.db is not counted, as it lacks the '.corrupt-' part.
    for (const auto& entry : fs::directory_iterator(dataDir))
        movedAside += entry.path().filename().string().find("preferences.db.corrupt-") == 0;
    EXPECT_EQ(movedAside, 1);
    EXPECT_NE(err.find("WARNING - "), std::string::npos) << err;
}

// How often `text` occurs in `haystack`.
int Occurrences(const std::string& haystack, const std::string& text)
{
    // The search resumes one character after each hit, so overlapping matches count: 'aa' occurs
    // twice in 'aaa'. Case matters here.
    int count = 0;
    for (std::size_t at = haystack.find(text); at != std::string::npos; at = haystack.find(text, at + 1))
        ++count;
    return count;
}

// Times the saving problem is said, in any case, in what the program wrote to its error stream
// and what reached standard error's descriptor itself (the platform's log lines).
int SavingProblemLines(const std::string& err, const std::string& descriptor)
{
    std::string all = err + descriptor;
    // Occurrences compares case, so everything is lowered first and the phrase searched for must
    // stay in lower case. The parameter is unsigned char because tolower is undefined for negative
    // values other than EOF.
    std::transform(all.begin(), all.end(), all.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return Occurrences(all, "progress is not being saved");
}

// The driver's answers, one per line.
std::vector<nlohmann::json> Answers(const std::string& out)
{
    // A line that is not valid JSON, an empty one included, throws and so fails the calling test.
    std::vector<nlohmann::json> answers;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line))
        answers.push_back(nlohmann::json::parse(line));
    return answers;
}

// The answers of the driver that are errors.
std::vector<std::string> ErrorAnswers(const std::string& out)
{
    // The errors are returned as text, so that comparing with an empty list prints the offending
    // answers when it fails.
    std::vector<std::string> errors;
    for (const auto& answer : Answers(out))
        if (answer.contains("error"))
            errors.push_back(answer.dump());
    return errors;
}

TEST_F(ProgramTest, LongLinesAreRefusedWithAShortEchoAndTheDriverGoesOn)
{
    struct Case {
        const char* name;
        std::string input;
        const char* error;
    };
    // The sizes pick which check answers. 200 KB and 100 KB exceed the 65536 byte line limit, and
    // the second has no newline, so the end of input ends it. 60 KB is 61440 bytes, under the
    // limit, and gets as far as being an unknown command; 300 letters exceed the 256 allowed for
    // typing.
    const Case cases[] = {
        {"a line over the limit", std::string(200 * 1024, 'x') + "\nstate\n", "longer than 65536 bytes"},
        {"a line over the limit at the end of input", "state\n" + std::string(100 * 1024, 'y'), "longer than 65536 bytes"},
        {"an unknown command", std::string(60 * 1024, 'z') + "\nstate\n", "unknown command"},
        {"a long word to type", "type " + std::string(300, 'a') + "\nstate\n", "at most 256 letters"},
        {"a long control name", "tap " + std::string(30 * 1024, 'q') + "\nstate\n", "no control named"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out, err;
        ASSERT_EQ(Run({"--headless"}, c.input, out, err), 0);
        const auto answers = Answers(out);
        ASSERT_EQ(answers.size(), 2u) << out.substr(0, 300);
        // Answers come in input order. An input that begins with 'state' has its error second; in
        // the other cases the error is first and the state follows it.
        const auto& error = answers[c.input.rfind("state", 0) == 0 ? 1 : 0];
        ASSERT_TRUE(error.contains("error")) << error.dump().substr(0, 300);
        EXPECT_NE(error["error"].get<std::string>().find(c.error), std::string::npos) << error.dump().substr(0, 300);
        EXPECT_LT(error.dump().size(), 400u) << "only a short prefix of the input is echoed";
        EXPECT_TRUE(answers[c.input.rfind("state", 0) == 0 ? 0 : 1].contains("frame")) << "the driver went on";
    }
}

// Files of this process may not grow past `bytes` while it lives, as on a disk that is full;
// writes past it fail with EFBIG instead of killing the process.
class FileSizeLimit {
public:
    // By default SIGXFSZ ends the process, so it is ignored before the limit is lowered; only then
    // does a write past the limit return an error.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &_previous);
        _previousHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _previous;
        // Just the soft limit is lowered. An unprivileged process may raise that again up to its
        // hard limit, but could not raise a lowered hard limit, so the destructor depends on this.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone in reverse order: the limit is lifted before the signal gets its former handler back,
    // so no write can meet the limit with the default action in force.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &_previous);
        ::signal(SIGXFSZ, _previousHandler);
    }
    // A copy would restore the old limit when it is destroyed, while the first object is still
    // meant to hold it.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit _previous{};
    sighandler_t _previousHandler;
};

TEST_F(ProgramTest, AFullDiskNeverStopsPlayAndIsToldOnce)
{
    std::string out, err;
    // This run has room and leaves a working store, so the next one starts normally and meets the
    // limit while playing.
    ASSERT_EQ(Run({"--headless"}, "frames 2\n", out, err), 0);
    std::string games = "frames 10\n";
    // Repeated starts and aborts give the store enough to write to reach the 40000 byte limit
    // during the run.
    for (int i = 0; i < 12; ++i)
        games += "start\nwait 1\nabort\nwait 1\n";
    games += "start\nwait 1\nstate\n";
    {
        const FileSizeLimit full(40000);
        ASSERT_EQ(Run({"--headless"}, games, out, err), 0);
    }
    EXPECT_EQ(ErrorAnswers(out), std::vector<std::string>{}) << err;
    const auto answers = Answers(out);
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back()["puzzle"]["status"], "InProgress") << "the last game started";
    // The text includes '(the disk' to tell this cause from the data folder's, whose message
    // begins the same way.
    EXPECT_EQ(Occurrences(err, "progress is not being saved (the disk"), 1) << err;
}

// A disk too full for SQLite's -shm file fails the store's first read: the game reads what was
// saved, as with a read-only folder, rather than playing on an empty store, and says it is not saving.
TEST_F(ProgramTest, ADiskFullAtStartShowsWhatWasSavedAndSaysNothingIsSaved)
{
    std::string out, err;
    // Two games are started and aborted with room to write; they are the 2 looked for in the
    // statistics below.
    ASSERT_EQ(Run({"--headless"}, "frames 2\nstart\nwait 1\nabort\nwait 1\nstart\nwait 1\nabort\nwait 1\n", out, err), 0);
    // The test needs the limit to lie between the two sizes: above the store, so that it still
    // fits, and below the 32768 bytes of the -shm file. A store grown past 20000 bytes would no
    // longer test the start on a full disk.
    ASSERT_LT(fs::file_size(dataDir / "preferences.db"), 20000u);
    {
        // Room for the store, not for the 32 KB of its -shm file.
        const FileSizeLimit full(20000);
        // The first state catches the message window; OkButton then closes it so that StatsButton
        // can be reached.
        ASSERT_EQ(Run({"--headless"}, "frames 30\nstate\ntap OkButton\nwait 1\ntap StatsButton\nwait 1\nstate\n", out, err), 0)
            << err;
    }
    const auto answers = Answers(out);
    ASSERT_EQ(answers.size(), 2u) << out;
    EXPECT_EQ(answers[0]["modal"], "ModalWindow") << "the player is told at once";
    EXPECT_TRUE(std::find(answers[0]["texts"].begin(), answers[0]["texts"].end(), "NOT SAVED") != answers[0]["texts"].end());
    const std::vector<std::string> texts = answers[1]["texts"];
    const auto played = std::find(texts.begin(), texts.end(), "PLAYED");
    // The number of games stands three texts after its label, so this depends on the order in
    // which the statistics list their texts.
    ASSERT_LT(played + 3, texts.end()) << answers[1]["texts"];
    EXPECT_EQ(*(played + 3), "2") << "the two games saved before are shown: " << answers[1]["texts"];
    EXPECT_EQ(Occurrences(err, "progress is not being saved (the disk"), 1) << err;

    // With room again, the store is written as before.
    ASSERT_EQ(Run({"--headless"}, "frames 2\nstart\nwait 1\nabort\nwait 1\n", out, err), 0);
    EXPECT_EQ(Occurrences(err, "progress is not being saved"), 0) << err;
}

TEST_F(ProgramTest, AReadOnlyDataFolderPlaysAndSaysOnceThatNothingIsSaved)
{
    // The two passes differ in what can be read: first there is no store at all, then one that a
    // normal run made while the folder was writable.
    for (const bool withStore : {false, true}) {
        SCOPED_TRACE(withStore ? "a store from an earlier run" : "an empty folder");
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        std::string out, err;
        if (withStore) {
            ASSERT_EQ(Run({"--headless"}, "frames 2\n", out, err), 0);
        }
        // Everything that has to be written is in place before this line. The object lasts to the
        // end of the pass, so the folder is read-only for the whole run below.
        const Testing::ReadOnlyFolder readOnly(dataDir);
        // Permission bits do not stop a process running as root, for example. The skip leaves the
        // whole test, not just this pass.
        if (!readOnly.Works())
            GTEST_SKIP() << "cannot make a folder read-only here";
        ::testing::internal::CaptureStderr();
        // Two games are started, so a message repeated for each game or each write would be
        // counted more than once.
        const int status = Run({"--headless"}, "frames 30\nstate\ntap OkButton\nwait 1\nstart\nwait 1\nabort\nwait 1\nstart\nwait 1\nstate\n", out, err);
        const std::string descriptor = ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(status, 0) << err;
        // The stream handed to the program and the process's own standard error are counted
        // together: one message in each would be 2 and fail.
        EXPECT_EQ(SavingProblemLines(err, descriptor), 1) << "said once on standard error: " << err << descriptor;
        EXPECT_EQ(ErrorAnswers(out), std::vector<std::string>{}) << err;
        const auto answers = Answers(out);
        ASSERT_EQ(answers.size(), 2u);
        EXPECT_EQ(answers[0]["modal"], "ModalWindow") << "the player is told at once";
        EXPECT_EQ(answers[1]["puzzle"]["status"], "InProgress") << "a game is running";
        EXPECT_EQ(Occurrences(err, "progress is not being saved (the data folder cannot be written)"), 1) << err;
    }
}

// Where the data folder cannot be made at all, the game still plays, on values in memory, and
// says once that nothing is saved; it writes nothing anywhere else (not in the working folder).
TEST_F(ProgramTest, ADataFolderThatCannotBeMadePlaysInMemoryAndSaysSoOnce)
{
    // This makes dataDir as well, since create_directories also creates the missing parents.
    fs::create_directories(dataDir / "work");
    // A regular file cannot contain a folder, so creating a path below it fails, even for root.
    // The temporary stream is closed at the end of the statement.
    std::ofstream(dataDir / "file") << "not a folder";
    struct Case {
        const char* name;
        std::string dataDirFlag;  // empty: none given
        const char* xdgDataHome;
        const char* home;
    };
    // The table keeps pointers into this string, so it has to outlive the cases.
    const std::string file = (dataDir / "file").string();
    // HOME points at the file even where another setting is under test, so that falling back to
    // the home folder could not find a place to write either.
    const Case cases[] = {
        {"--data-dir below a file", "--data-dir=" + file + "/keyloom", nullptr, file.c_str()},
        {"--data-dir /dev/null", "--data-dir=/dev/null", nullptr, file.c_str()},
        {"XDG_DATA_HOME is a file", "", file.c_str(), file.c_str()},
        {"HOME unset", "", nullptr, nullptr},
    };
    const fs::path previous = fs::current_path();
    // The working folder is an empty one made for this test, so that a file written to a relative
    // path shows up in the check at the end of each case.
    fs::current_path(dataDir / "work");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A value inherited from the environment of whoever runs the tests could otherwise name a
        // usable folder. The three settings last for one case.
        const Engine::Testing::ScopedEnv noVariable("KEYLOOM_DATA_DIR", nullptr);
        const Engine::Testing::ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        const Engine::Testing::ScopedEnv home("HOME", c.home);
        // Run would add --data-dir with a folder that can be made, so the program is called
        // directly.
        std::vector<std::string> arguments{"--headless"};
        if (!c.dataDirFlag.empty())
            arguments.push_back(c.dataDirFlag);
        std::istringstream in("frames 30\nstate\ntap OkButton\nwait 1\nstart\nwait 1\nstate\n");
        std::ostringstream out, err;
        ::testing::internal::CaptureStderr();
        const int status = Keyloom::App::RunProgram(arguments, in, out, err);
        const std::string descriptor = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 0) << err.str();
        EXPECT_EQ(SavingProblemLines(err.str(), descriptor), 1) << "said once on standard error: " << err.str() << descriptor;
        EXPECT_EQ(ErrorAnswers(out.str()), std::vector<std::string>{}) << err.str();
        const auto answers = Answers(out.str());
        ASSERT_EQ(answers.size(), 2u) << err.str();
        EXPECT_EQ(answers[0]["modal"], "ModalWindow") << "the player is told at once";
        EXPECT_EQ(answers[1]["puzzle"]["status"], "InProgress") << "a game is running";
        EXPECT_EQ(Occurrences(err.str(), "progress is not being saved"), 1) << err.str();
        // The advice names the flag, so counting the flag's name counts the advice, whichever way
        // the folder was chosen.
        EXPECT_EQ(Occurrences(err.str(), "--data-dir"), 1) << "the advice once: " << err.str();
        EXPECT_TRUE(fs::is_empty(dataDir / "work")) << "nothing is written in the working folder";
    }
    // The working folder belongs to the whole process, so later tests would inherit it, and this
    // one lies inside the folder that TearDown removes.
    fs::current_path(previous);
}

}  // namespace
