// The real scene, built from the designer data in assets/ with no remote service set, says only
// what a player without servers should hear: one warning per unset service, and nothing else at
// WARNING or ERROR. A designer file that stops parsing, or a part that complains at start-up,
// shows up here first; so does a file read twice, whose problems are then told twice.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Program.h"
#include "support/ScopedEnv.h"
#include "support/TemporaryDirectory.h"

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Runs the program without any remote setting and returns every line it wrote to standard error.
std::string ProgramLog(std::vector<std::string> arguments, int expectedStatus, const std::string& input)
{
    const char* settings[] = {"KEYLOOM_ASSETS_DIR", "KEYLOOM_ASSETS_URL", "KEYLOOM_CONFIG_URL", "KEYLOOM_PLAYFAB_TITLE_ID",
                              "KEYLOOM_PLAYFAB_URL", "KEYLOOM_CA_FILE", "KEYLOOM_BACKEND"};
    std::vector<std::unique_ptr<Engine::Testing::ScopedEnv>> unset;
    for (const char* name : settings)
        unset.push_back(std::make_unique<Engine::Testing::ScopedEnv>(name, nullptr));
    Engine::Testing::TemporaryDirectory dataDir;
    if (std::find(arguments.begin(), arguments.end(), "--assets-dir") == arguments.end())
        arguments.insert(arguments.end(), {"--assets-dir", KEYLOOM_ASSETS_DIR});
    arguments.insert(arguments.end(), {"--data-dir", dataDir.Path().string()});

    std::istringstream in(input);
    std::ostringstream out, err;
    ::testing::internal::CaptureStderr();
    const int status = Keyloom::App::RunProgram(arguments, in, out, err);
    const std::string text = ::testing::internal::GetCapturedStderr() + err.str();
    EXPECT_EQ(status, expectedStatus) << text;
    return text;
}

// The headless driver through two seconds of frames.
std::string StartUpLog(std::vector<std::string> arguments)
{
    arguments.push_back("--headless");
    return ProgramLog(std::move(arguments), 0, "frames 120\nstate\nquit\n");
}

// A copy of assets/ whose keyboard file has one bad setting.
class BrokenKeyboardAssets {
public:
    BrokenKeyboardAssets()
    {
        std::filesystem::copy(KEYLOOM_ASSETS_DIR, _assets.Path(), std::filesystem::copy_options::recursive);
        const auto file = _assets.Path() / "keyboard" / "Keyboard.json";
        std::ifstream original(file);
        auto design = nlohmann::json::parse(original);
        original.close();
        design["timeBetweenWritingCharacters"] = "fast";
        std::ofstream(file, std::ios::trunc) << design.dump();
    }
    std::string Path() const { return _assets.Path().string(); }

private:
    Engine::Testing::TemporaryDirectory _assets;
};

// Source of each warning: how many times it spoke. Error lines fail the test.
std::map<std::string, int> WarningsBySource(const std::string& log)
{
    std::map<std::string, int> warnings;
    for (const std::string& line : Lines(log)) {
        EXPECT_EQ(line.find("ERROR - "), std::string::npos) << line;
        const auto at = line.find("WARNING - ");
        if (at == std::string::npos)
            continue;
        const auto source = line.substr(at + 10, line.find(" - ", at + 10) - (at + 10));
        ++warnings[source];
    }
    return warnings;
}

const std::map<std::string, int> UnsetServices{{"OfflineAssetLoader", 1}, {"OfflineRemoteConfigService", 1}, {"PlayFabManager", 1}};

TEST(StartUpLogTest, OnlyOneWarningPerUnsetServiceAndNoErrors)
{
    const std::string log = StartUpLog({});
    EXPECT_EQ(WarningsBySource(log), UnsetServices) << log;
}

TEST(StartUpLogTest, ADesignerFileIsReadOnceSoItsProblemIsToldOnce)
{
    // The keyboard's file is used by the keyboard and by the help dialog's example keys.
    const BrokenKeyboardAssets assets;
    const std::string log = StartUpLog({"--assets-dir", assets.Path()});
    auto expected = UnsetServices;
    expected["DesignFile"] = 1;
    EXPECT_EQ(WarningsBySource(log), expected) << log;
}

TEST(StartUpLogTest, TheTextFrontEndReadsNoDesignerFileAgain)
{
    // The text front end silences the key clicks named in the designer files; without a terminal
    // it stops right after choosing them.
    const BrokenKeyboardAssets assets;
    const std::string log = ProgramLog({"--tui", "--assets-dir", assets.Path()}, 1, "");
    const auto lines = Lines(log);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& line) { return line.find("WARNING - DesignFile - ") != std::string::npos; }), 1) << log;
    EXPECT_NE(log.find("ERROR - TuiFrontEnd - --tui needs a terminal"), std::string::npos) << log;
}

}  // namespace
