// The driver's contract as an outside script meets it: the built executable behind pipes, each
// command answered as it arrives, refusals that keep the driver going, and the exit status.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/support/DriverProcess.h"
#include "engine/Platform/desktop/SqlitePreferenceStore.h"
#include "support/LoopbackServer.h"

namespace {

namespace fs = std::filesystem;
using KeyloomTests::DriverProcess;
using nlohmann::json;

class DriverSubprocessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dataDir = fs::temp_directory_path() / ("keyloom-subprocess-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dataDir);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(dataDir, ignored);
    }

    std::vector<std::string> Arguments() const { return {"--headless", "--seed", "7", "--data-dir", dataDir.string()}; }

    // Sends `command` and reads the one line it answers, parsed; null when the answer is missing or
    // is not JSON.
    static json Ask(DriverProcess& driver, const std::string& command)
    {
        std::string line;
        if (!driver.Send(command) || !driver.ReadLine(line)) {
            ADD_FAILURE() << "no answer to '" << command << "'";
            return nullptr;
        }
        json answer = json::parse(line, nullptr, false);
        EXPECT_TRUE(answer.is_object()) << "'" << command << "' answered: " << line;
        return answer;
    }

    fs::path dataDir;
};

TEST_F(DriverSubprocessTest, EveryCommandThatCannotBeCarriedOutAnswersOneErrorAndTheDriverGoesOn)
{
    DriverProcess driver(KEYLOOM_BINARY, Arguments());
    const std::vector<std::string> refused{
        "bogus",
        "STATE",
        "frames",
        "frames x",
        "frames -1",
        "frames 2.5",
        "frames 1e99",
        "wait nan",
        "wait 1e400",
        "wait -0.5",
        "timescale 101",
        "timescale inf",
        "key",
        "key a",
        "key KeyA",
        "key Enter",
        "physical Nope",
        "tap",
        "tap NoSuchControl",
        "type",
        "type cr4ne",
        "screenshot",
        "\xff\xfe",
        "key \xff",
        std::string("tap \0x", 6),
        std::string(100000, 'z'),
    };
    for (const auto& command : refused) {
        const json answer = Ask(driver, command);
        ASSERT_TRUE(answer.is_object()) << "the driver stopped at '" << command.substr(0, 40) << "'";
        EXPECT_EQ(answer.size(), 1u) << answer;
        EXPECT_TRUE(answer.contains("error") && answer["error"].is_string()) << command.substr(0, 40) << ": " << answer;
    }
    // A wait that would take more frames than the driver runs at once is refused too, rather than
    // running for hours at a tiny time scale.
    EXPECT_TRUE(driver.Send("timescale 0.0001"));
    EXPECT_TRUE(Ask(driver, "wait 100").contains("error"));
    EXPECT_TRUE(driver.Send("timescale 1"));

    const json state = Ask(driver, "state");
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["frame"], 0) << "no refused command moved time";
    EXPECT_EQ(state["terminal"]["program"], "Default");

    driver.CloseInput();
    EXPECT_EQ(driver.Wait(), 0);
}

TEST_F(DriverSubprocessTest, AGuessIsJudgedColouredAndReprinted)
{
    DriverProcess driver(KEYLOOM_BINARY, Arguments());
    for (const char* command : {"start", "type crane", "key Return", "wait 1"})
        ASSERT_TRUE(driver.Send(command));
    const json state = Ask(driver, "state");
    ASSERT_TRUE(state.is_object());
    ASSERT_TRUE(state["puzzle"].is_object()) << state;
    ASSERT_NE(state["puzzle"]["solution"], "crane") << "the seed no longer gives a password other than the guess";
    EXPECT_EQ(state["frame"], 5 + 1 + 60) << "a frame per letter, one for Return, a second at 60 frames per second";
    EXPECT_EQ(state["puzzle"]["tries"], 1);
    EXPECT_EQ(state["terminal"]["input"], "");
    EXPECT_EQ(state["terminal"]["output"], "Password:\n_____\n\nTries: 5\n\nCRANE\n");
    for (const char* letter : {"C", "R", "A", "N", "E"})
        EXPECT_NE(state["keyboard"]["keys"][letter], "Normal") << letter;
    EXPECT_EQ(state["keyboard"]["keys"]["Q"], "Normal");

    driver.CloseInput();
    EXPECT_EQ(driver.Wait(), 0);
}

// A setting changed in the frame before the quit is on disk when the next run opens the store:
// the exit waits for nothing else, but never skips the store's last commit.
TEST_F(DriverSubprocessTest, ASettingChangedRightBeforeQuittingIsStoredForTheNextRun)
{
    DriverProcess driver(KEYLOOM_BINARY, Arguments());
    for (const char* command : {"wait 5", "tap SettingsButton", "wait 1", "tap MuteToggle", "quit"})
        ASSERT_TRUE(driver.Send(command));
    driver.CloseInput();
    ASSERT_EQ(driver.Wait(), 0);
    const Engine::SqlitePreferenceStore store(dataDir / "preferences.db", [](std::string_view line) { ADD_FAILURE() << line; });
    EXPECT_EQ(store.GetInt("IsAudioMute", -1), 1) << "the mute toggled just before quitting";
}

// libcurl and the thirty libraries it brings are loaded only when a remote service is set; a run
// without one never maps them.
TEST_F(DriverSubprocessTest, LoadsLibcurlOnlyWhenARemoteServiceIsSet)
{
    Engine::Testing::LoopbackServer server;
    for (const bool remote : {false, true}) {
        SCOPED_TRACE(remote ? "a configuration address" : "no remote service");
        std::vector<std::string> arguments = Arguments();
        if (remote) {
            arguments.push_back("--config-url");
            arguments.push_back(server.Url("/config.json"));
        }
        DriverProcess driver(KEYLOOM_BINARY, arguments);
        ASSERT_TRUE(Ask(driver, "state").is_object());
        std::ifstream maps("/proc/" + std::to_string(driver.Pid()) + "/maps");
        const std::string mapped((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(mapped.empty());
        EXPECT_EQ(mapped.find("libcurl") != std::string::npos, remote);
        driver.CloseInput();
        EXPECT_EQ(driver.Wait(), 0);
    }
}

struct EndingCase {
    const char* name;
    const char* lastLines;  // sent before standard input is closed
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class DriverEndingTest : public DriverSubprocessTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(DriverEndingTest, ExitsWithStatusZeroAndAnswersNothingAfterQuitting)
{
    DriverProcess driver(KEYLOOM_BINARY, Arguments());
    ASSERT_TRUE(driver.Send("start"));
    ASSERT_TRUE(Ask(driver, "state").is_object());
    driver.Send(GetParam().lastLines);
    driver.CloseInput();
    std::string line;
    EXPECT_FALSE(driver.ReadLine(line)) << "answered after the end: " << line;
    EXPECT_EQ(driver.Wait(), 0);
}

INSTANTIATE_TEST_SUITE_P(Endings, DriverEndingTest,
                         ::testing::Values(EndingCase{"EndOfInputMidGame", "type cra"},
                                           EndingCase{"QuitWithCommandsAfterIt", "quit\nstate\nbogus"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
