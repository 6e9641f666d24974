#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/Program.h"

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
    EXPECT_NE(err.find("WARNING - "), std::string::npos) << err;
}

}  // namespace
