// The whole program, in-process, against an assets and configuration server the test starts on the
// loopback address: the next puzzle's password comes from the remote word list and its try budget
// from the remote configuration; with the server down the game plays on its built-in data, or on
// the cached copies of the last good run.
//
// The driver's frames take no wall-clock time, while the server answers on a thread of its own; so
// the commands come from a scripted input that, each time the driver asks for a line, looks
// whether the remote answers have arrived and otherwise sleeps briefly and runs one more frame,
// with a watchdog that ends the run rather than hang.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "app/Program.h"
#include "support/PngBytes.h"
#include "app/support/LogLines.h"
#include "support/LoopbackServer.h"
#include "game/Collection/CollectionsRemoteDatabase.h"
#include "utils/Runtime/DebugX.h"
#include "utils/Runtime/ILoggerCallbacks.h"

namespace {

namespace fs = std::filesystem;
using Engine::Testing::LoopbackServer;
using KeyloomTests::LogLines;

// Not in the built-in puzzle list, so a password of it can only have come from the server.
constexpr const char* remoteWord = "abuzz";
constexpr const char* remoteList = R"({"words": ["abuzz"], "locked": false})";
constexpr const char* remotePicturePath = "collections/remote/relay.png";
constexpr const char* remoteCollections =
    R"({"collections": [{"name": "Remote", "size": {"x": 1, "y": 1},
        "collectibles": [{"name": "Relay", "picture": "collections/remote/relay.png"}]}]})";

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ConfigDocument(int maxTries)
{
    return nlohmann::json{{"maxTries", maxTries}}.dump();
}

// Input that hands the driver "frames 1" until `ready` holds, then `script`, then the end.
class ScriptedInput final : public std::streambuf {
public:
    ScriptedInput(std::function<bool()> ready, std::string script) : _ready(std::move(ready)), _script(std::move(script)) {}

    bool TimedOut() const { return _timedOut; }

protected:
    int_type underflow() override
    {
        if (_done)
            return traits_type::eof();
        if (_ready()) {
            _buffer = _script;
            _done = true;
        } else if (++_waits > maxWaits || std::chrono::steady_clock::now() > _deadline) {
            _timedOut = true;
            _buffer = _script;
            _done = true;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            _buffer = "frames 1\n";
        }
        setg(_buffer.data(), _buffer.data(), _buffer.data() + _buffer.size());
        return traits_type::to_int_type(_buffer.front());
    }

private:
    static constexpr int maxWaits = 10000;
    std::function<bool()> _ready;
    std::string _script;
    std::string _buffer;
    std::chrono::steady_clock::time_point _deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int _waits = 0;
    bool _done = false;
    bool _timedOut = false;
};

struct Puzzle {
    std::string solution;
    int maxTries = 0;
};

constexpr const char* startPuzzle = "start\nframes 30\nstate\nquit\n";

class RemoteServicesTest : public ::testing::Test {
protected:
    fs::path root;
    LoopbackServer server;
    std::string picture = ReadFile(fs::path(KEYLOOM_ASSETS_DIR) / "collections" / "circuits" / "relay.png");

    void SetUp() override
    {
        root = fs::temp_directory_path() / ("keyloom-remote-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        ASSERT_FALSE(picture.empty());
        server.Serve("/PuzzleWordList.json", 200, remoteList);
        server.Serve("/GameCollectionDatabase.json", 200, remoteCollections);
        server.Serve(std::string("/") + remotePicturePath, [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(picture, "image/png");
        });
        ServeConfig(9);
    }
    void TearDown() override { fs::remove_all(root); }

    void ServeConfig(int maxTries) { ServeConfigDocument(ConfigDocument(maxTries)); }
    void ServeConfigDocument(std::string document)
    {
        _servedConfig = std::move(document);
        server.Serve("/config.json", 200, _servedConfig);
    }
    // The configuration client writes its cache before it applies the document, in one callback.
    bool ConfigApplied(const fs::path& dataDir) const
    {
        return ReadFile(dataDir / "cache" / "config" / "remote-config.json") == _servedConfig;
    }

    // What the driver answered in the last run, one parsed line each.
    std::vector<nlohmann::json> states;

    // Runs the program until `ready`, then carries out `commands`; the last state the driver reported.
    nlohmann::json Play(const fs::path& dataDir, const std::function<bool(const LogLines&)>& ready,
                        const std::string& commands = startPuzzle)
    {
        LogLines log;
        ScriptedInput script([&] { return ready(log); }, commands);
        std::istream in(&script);
        std::ostringstream out, err;
        const int status = Keyloom::App::RunProgram({"--headless", "--seed", "7", "--data-dir", dataDir.string(),
                                                     "--assets-url", server.Url(), "--config-url", server.Url("/config.json")},
                                                    in, out, err);
        EXPECT_EQ(status, 0) << err.str();
        EXPECT_FALSE(script.TimedOut()) << "watchdog: the remote answers never came; log:\n"
                                        << ::testing::PrintToString(log.lines);
        std::istringstream answers(out.str());
        std::string line, last;
        states.clear();
        while (std::getline(answers, line)) {
            last = line;
            states.push_back(nlohmann::json::parse(line, nullptr, false));
        }
        auto state = nlohmann::json::parse(last, nullptr, false);
        if (state.is_discarded() || !state.is_object()) {
            ADD_FAILURE() << "no state line at the end: " << last;
            return nlohmann::json::object();
        }
        return state;
    }

    // The puzzle a run started.
    Puzzle PlayPuzzle(const fs::path& dataDir, const std::function<bool(const LogLines&)>& ready)
    {
        const auto state = Play(dataDir, ready);
        if (!state.contains("puzzle") || !state["puzzle"].is_object()) {
            ADD_FAILURE() << "no puzzle in the last state: " << state.dump();
            return {};
        }
        return {state["puzzle"]["solution"].get<std::string>(), state["puzzle"]["maxTries"].get<int>()};
    }

    static std::set<std::string> BuiltInPuzzleWords()
    {
        const auto document = nlohmann::json::parse(ReadFile(fs::path(KEYLOOM_ASSETS_DIR) / "words" / "PuzzleWordList.json"));
        return document["words"].get<std::set<std::string>>();
    }
    static int BuiltInMaxTries()
    {
        const auto document =
            nlohmann::json::parse(ReadFile(fs::path(KEYLOOM_ASSETS_DIR) / "config" / "RemoteConfigDefaults.json"));
        return document["maxTries"].get<int>();
    }

private:
    std::string _servedConfig;
};

TEST_F(RemoteServicesTest, TheNextPuzzleTakesItsPasswordAndTryBudgetFromTheServer)
{
    const fs::path dataDir = root / "data";
    ASSERT_NE(BuiltInMaxTries(), 9);
    ASSERT_EQ(BuiltInPuzzleWords().count(remoteWord), 0u);

    auto online = [&](const LogLines& log) { return log.Has("Fetched database of 1 words") && ConfigApplied(dataDir); };
    Puzzle puzzle = PlayPuzzle(dataDir, online);
    EXPECT_EQ(puzzle.solution, remoteWord);
    EXPECT_EQ(puzzle.maxTries, 9);

    // A new budget on the server shows in the next run's puzzle, not the cached one.
    ServeConfig(4);
    puzzle = PlayPuzzle(dataDir, online);
    EXPECT_EQ(puzzle.solution, remoteWord);
    EXPECT_EQ(puzzle.maxTries, 4);
}

TEST_F(RemoteServicesTest, WithTheServerDownTheGamePlaysOnBuiltInDataOrOnTheLastGoodCopies)
{
    const fs::path visited = root / "visited";
    const fs::path fresh = root / "fresh";
    Puzzle puzzle = PlayPuzzle(visited, [&](const LogLines& log) {
        return log.Has("Fetched database of 1 words") && ConfigApplied(visited);
    });
    ASSERT_EQ(puzzle.solution, remoteWord);

    server.Stop();
    auto failed = [](const LogLines& log) {
        return log.Has("Failed to load the word list from the cloud!") || log.Has("Fetched database of 1 words");
    };
    auto configFailed = [](const LogLines& log) { return log.Has("The configuration could not be fetched"); };

    puzzle = PlayPuzzle(fresh, [&](const LogLines& log) { return failed(log) && configFailed(log); });
    EXPECT_EQ(BuiltInPuzzleWords().count(puzzle.solution), 1u) << puzzle.solution;
    EXPECT_EQ(puzzle.maxTries, BuiltInMaxTries());

    puzzle = PlayPuzzle(visited, [&](const LogLines& log) { return failed(log) && configFailed(log); });
    EXPECT_EQ(puzzle.solution, remoteWord) << "the cached word list";
    EXPECT_EQ(puzzle.maxTries, 9) << "the cached configuration";
}

// A budget of no tries, or of more than the screens show, from the server is refused with one line;
// the game plays on the budget in force, leaving it leads back to the menu, and the statistics
// open on that budget (a budget of 2147483647 drew rows until memory ran out).
TEST_F(RemoteServicesTest, AFetchedTryBudgetOutOfRangeIsRefusedAndTheGamePlaysOnTheOneInForce)
{
    for (const int maxTries : {0, -2, 11, 100, 2147483647}) {
        SCOPED_TRACE(maxTries);
        const fs::path dataDir = root / ("data" + std::to_string(maxTries));
        ServeConfig(maxTries);
        const auto stats = Play(dataDir, [&](const LogLines&) { return ConfigApplied(dataDir); },
                                "frames 30\nstart\nframes 30\nstate\ntap EscapeButton\nwait 0.5\ntap YesButton\nwait 1\n"
                                "state\ntap StatsButton\nwait 1\nstate\nquit\n");
        ASSERT_EQ(states.size(), 3u) << "three states and no errors";
        const auto& playing = states.front();
        ASSERT_TRUE(playing["puzzle"].is_object()) << playing.dump();
        EXPECT_EQ(playing["puzzle"]["maxTries"], BuiltInMaxTries());
        EXPECT_EQ(playing["puzzle"]["status"], "InProgress");
        int refusals = 0;
        for (const auto& line : playing["log"])
            refusals += line.get<std::string>().find("Config key maxTries is " + std::to_string(maxTries)) != std::string::npos;
        EXPECT_EQ(refusals, 1) << playing["log"].dump();
        EXPECT_EQ(states[1]["panel"], "MenuPanel");
        EXPECT_EQ(stats["panel"], "StatsPanel");
        const std::string title = "GUESS DISTRIBUTION (" + std::to_string(BuiltInMaxTries()) + " TRIES)";
        EXPECT_NE(std::find(stats["texts"].begin(), stats["texts"].end(), title), stats["texts"].end()) << stats["texts"].dump();
    }
}

// Above the top that the saved game and the daily record were read with, a game was kept but
// refused at the next start: a killed game was lost and never counted.
TEST_F(RemoteServicesTest, AGameKilledUnderAFetchedBudgetIsOfferedAgain)
{
    for (const int maxTries : {10, 100}) {
        SCOPED_TRACE(maxTries);
        const fs::path dataDir = root / ("data" + std::to_string(maxTries));
        ServeConfig(maxTries);
        const auto playing = Play(dataDir, [&](const LogLines&) { return ConfigApplied(dataDir); },
                                  "frames 30\nstart\nframes 30\ntype crane\nkey Return\nwait 2\nstate\n");
        ASSERT_TRUE(playing["puzzle"].is_object()) << playing.dump();
        ASSERT_EQ(playing["puzzle"]["tries"], 1);
        const int budget = playing["puzzle"]["maxTries"].get<int>();
        EXPECT_EQ(budget, maxTries <= 10 ? maxTries : BuiltInMaxTries());

        const auto offered = Play(dataDir, [&](const LogLines&) { return ConfigApplied(dataDir); }, "frames 30\nstate\nquit\n");
        EXPECT_EQ(offered["modalTitle"], "RESUME") << offered.dump();
        for (const auto& line : offered["log"])
            EXPECT_EQ(line.get<std::string>().find("dropped"), std::string::npos) << line;
    }
}

// The entries answer their defaults until the run's first fetch completes, even with a cached copy
// of a document at hand: a puzzle started before the server answers has the default budget.
TEST_F(RemoteServicesTest, ACachedConfigurationWaitsForTheFirstFetchToComplete)
{
    const fs::path dataDir = root / "data";
    const auto online = [&](const LogLines&) { return ConfigApplied(dataDir); };
    ASSERT_EQ(PlayPuzzle(dataDir, online).maxTries, 9);

    server.Serve("/config.json", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content(ConfigDocument(4), "application/json");
    });
    const Puzzle early = PlayPuzzle(dataDir, [](const LogLines&) { return true; });
    EXPECT_EQ(early.maxTries, BuiltInMaxTries()) << "the cached 9 applied before the fetch completed";
}

TEST_F(RemoteServicesTest, TheCollectionsAndTheirPicturesComeFromTheServerAndStayCached)
{
    const fs::path dataDir = root / "data";
    const fs::path cached =
        Keyloom::Collection::CollectionsRemoteDatabase::CachedPicturePath(dataDir / "cache" / "pictures", remotePicturePath);
    auto fetched = [](const LogLines& log) { return log.Has("Fetched collection database of 1 collections"); };

    // A fresh store's countdown has run out, so the first puzzle carries a piece, and the only
    // collection it can come from is the remote one.
    const auto won = Play(dataDir, fetched, "start\nframes 30\ntype abuzz\nkey Return\nframes 600\nstate\nquit\n");
    const std::string terminal = won.value("terminal", nlohmann::json::object()).value("output", "");
    EXPECT_NE(terminal.find("LOGGED IN"), std::string::npos) << terminal;
    EXPECT_NE(terminal.find("Remote"), std::string::npos) << terminal;
    EXPECT_EQ(ReadFile(cached), picture);

    server.Stop();
    fs::remove(cached);
    Play(dataDir, fetched);
    EXPECT_EQ(ReadFile(cached), picture) << "the picture comes back from the last good copy";

    // Offline with nothing kept of the picture: one line says how many stayed built in, and why.
    fs::remove_all(dataDir / "cache" / "assets" / "files");
    fs::remove(cached);
    const auto offline = Play(dataDir, fetched, "state\nquit\n");
    std::vector<std::string> aboutPictures;
    for (const auto& line : offline.value("log", nlohmann::json::array()))
        if (line.get<std::string>().find("relay.png") != std::string::npos || line.get<std::string>().find("pictures") != std::string::npos)
            aboutPictures.push_back(line.get<std::string>());
    ASSERT_EQ(aboutPictures.size(), 1u) << offline["log"].dump();
    EXPECT_NE(aboutPictures.front().find("1 of the 1 pictures"), std::string::npos) << aboutPictures.front();
    EXPECT_NE(aboutPictures.front().find("(the first: file 'collections/remote/relay.png'"), std::string::npos) << aboutPictures.front();
}

// Only the chunk structure was checked: a picture that did not decode was cached and drawn blank.
TEST_F(RemoteServicesTest, APictureThatDoesNotDecodeIsNeitherCachedNorUsed)
{
    std::string brokenStream = picture;
    const std::size_t idat = brokenStream.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    for (std::size_t i = idat + 8; i < idat + 40 && i < brokenStream.size(); ++i)
        brokenStream[i] = static_cast<char>(brokenStream[i] ^ 0x5a);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a header and no image data", Engine::Testing::PngHeader(64, 64)},
        {"a broken image stream", brokenStream},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        picture = c.bytes;
        const fs::path dataDir = root / c.name;
        const fs::path cached =
            Keyloom::Collection::CollectionsRemoteDatabase::CachedPicturePath(dataDir / "cache" / "pictures", remotePicturePath);
        Play(dataDir, [](const LogLines& log) { return log.Has("Fetched collection database of 1 collections"); });
        EXPECT_FALSE(fs::exists(cached));
    }
}

}  // namespace
