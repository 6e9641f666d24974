#include <gtest/gtest.h>

#include <algorithm>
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

namespace {

namespace fs = std::filesystem;

class ProgramTest : public ::testing::Test {
protected:
    fs::path dataDir;

    void SetUp() override
    {
        dataDir = fs::temp_directory_path() / ("keyloom-program-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }

    int Run(std::vector<std::string> arguments, const std::string& input, std::string& out, std::string& err)
    {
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
    EXPECT_EQ(Run({"--no-such-flag"}, "", out, err), 2);
    EXPECT_NE(err.find("unknown option '--no-such-flag'"), std::string::npos);
    EXPECT_NE(err.find("Usage"), std::string::npos);
}

TEST_F(ProgramTest, DriverAnswersStateAndRefusesBadCommandsWithoutStopping)
{
    std::string out, err;
    ASSERT_EQ(Run({"--headless"}, "frames 3\nwait 1\nbogus\nframes -2\nwait x\ntap Nothing\nstate\nquit\nstate\n", out, err), 0);
    std::istringstream lines(out);
    std::string line;
    std::vector<nlohmann::json> answers;
    while (std::getline(lines, line))
        answers.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(answers.size(), 5u) << out;
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(answers[i].contains("error")) << answers[i];
    EXPECT_EQ(answers[4]["frame"], 63) << "3 frames, then one second at 60 frames per second";
    EXPECT_EQ(answers[4]["panel"], "MenuPanel") << "the game opens on the main menu";
    EXPECT_TRUE(fs::exists(dataDir / "preferences.db"));
}

// Input that fails after a few commands, the way a broken pipe read with exceptions on does; before
// failing it gives the scene a component that logs as the scene is torn down.
class FailingInput final : public std::streambuf {
protected:
    int_type underflow() override
    {
        if (!_given) {
            _given = true;
            setg(_text.data(), _text.data(), _text.data() + _text.size());
            return traits_type::to_int_type(_text.front());
        }
        struct LogsWhenDestroyed : Engine::Component {
            void OnDestroyed() override { GetScene().Log(Engine::LogSeverity::Error, "a line from the teardown"); }
        };
        Engine::Scene* scene = Engine::Scene::Active();
        if (scene)
            scene->CreateNow(scene->CreateObject("Logs").AddComponent<LogsWhenDestroyed>());
        throw std::runtime_error("the input broke");
    }

private:
    std::string _text = "frames 2\nstate\n";
    bool _given = false;
};

// A run that ends with an exception tears the scene down after the driver is gone: the scene's
// lines must no longer reach the driver.
TEST_F(ProgramTest, ARunEndedByAnExceptionTearsDownWithoutTheDriver)
{
    FailingInput broken;
    std::istream in(&broken);
    in.exceptions(std::ios::badbit);
    std::ostringstream out, err;
    EXPECT_THROW(Keyloom::App::RunProgram({"--headless", "--data-dir=" + dataDir.string()}, in, out, err), std::runtime_error);
    EXPECT_NE(out.str().find("\"frame\""), std::string::npos) << "the commands before the failure ran";
}

// Every colour scheme of the designer file can be reached and picked in settings, however many
// there are: past six the list scrolls.
TEST_F(ProgramTest, EveryColourSchemeCanBeReachedAndPickedInSettings)
{
    const fs::path assets = dataDir / "assets";
    fs::create_directories(dataDir);
    fs::copy(KEYLOOM_ASSETS_DIR, assets, fs::copy_options::recursive);
    nlohmann::json schemes = nlohmann::json::array();
    for (int i = 1; i <= 8; ++i)
        schemes.push_back({{"name", "SCHEME " + std::to_string(i)}, {"primary", "#33FF66"}, {"secondary", "#050A06"}});
    {
        std::ofstream file(assets / "ui" / "ColorSchemes.json");
        file << nlohmann::json{{"schemes", schemes}}.dump();
    }
    std::string out, err;
    ASSERT_EQ(Run({"--headless", "--assets-dir=" + assets.string()},
                  "wait 1\ntap SettingsButton\nwait 1\nstate\ntap SchemesDown\ntap SchemesDown\ntap SchemesDown\nwait 0.5\nstate\n"
                  "tap Scheme8\nwait 0.5\nstate\n",
                  out, err),
              0)
        << err;
    std::istringstream lines(out);
    std::string line;
    std::vector<nlohmann::json> states;
    while (std::getline(lines, line)) {
        const auto answer = nlohmann::json::parse(line);
        ASSERT_FALSE(answer.contains("error")) << answer;
        states.push_back(answer);
    }
    ASSERT_EQ(states.size(), 3u);
    const auto reachable = [](const nlohmann::json& state, const std::string& name) {
        const auto& controls = state["controls"];
        return std::find(controls.begin(), controls.end(), name) != controls.end();
    };
    EXPECT_TRUE(reachable(states[0], "Scheme1"));
    EXPECT_FALSE(reachable(states[0], "Scheme8"));
    EXPECT_TRUE(reachable(states[1], "Scheme8")) << "scrolled to the end";
    EXPECT_FALSE(reachable(states[1], "Scheme1"));
}

TEST_F(ProgramTest, CorruptPreferenceFileIsMovedAsideAndTheGameStarts)
{
    fs::create_directories(dataDir);
    {
        std::FILE* f = std::fopen((dataDir / "preferences.db").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("this is not a database, and it is long enough to look like a header.....", f);
        std::fclose(f);
    }
    std::string out, err;
    EXPECT_EQ(Run({"--headless", "--frames", "2"}, "", out, err), 0);
    int movedAside = 0;
    for (const auto& entry : fs::directory_iterator(dataDir))
        movedAside += entry.path().filename().string().find("preferences.db.corrupt-") == 0;
    EXPECT_EQ(movedAside, 1);
    EXPECT_NE(err.find("warning"), std::string::npos) << err;
}

}  // namespace
