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

// Starts the program without any remote setting, runs two seconds of frames and returns every
// line it wrote to standard error.
std::string StartUpLog(std::vector<std::string> arguments)
{
    const char* settings[] = {"KEYLOOM_ASSETS_DIR", "KEYLOOM_ASSETS_URL", "KEYLOOM_CONFIG_URL", "KEYLOOM_PLAYFAB_TITLE_ID",
                              "KEYLOOM_PLAYFAB_URL", "KEYLOOM_CA_FILE", "KEYLOOM_BACKEND"};
    std::vector<std::unique_ptr<Engine::Testing::ScopedEnv>> unset;
    for (const char* name : settings)
        unset.push_back(std::make_unique<Engine::Testing::ScopedEnv>(name, nullptr));
    Engine::Testing::TemporaryDirectory dataDir;
    if (std::find(arguments.begin(), arguments.end(), "--assets-dir") == arguments.end())
        arguments.insert(arguments.end(), {"--assets-dir", KEYLOOM_ASSETS_DIR});
    arguments.insert(arguments.end(), {"--headless", "--data-dir", dataDir.Path().string()});

    std::istringstream in("frames 120\nstate\nquit\n");
    std::ostringstream out, err;
    ::testing::internal::CaptureStderr();
    const int status = Keyloom::App::RunProgram(arguments, in, out, err);
    const std::string text = ::testing::internal::GetCapturedStderr() + err.str();
    EXPECT_EQ(status, 0) << text;
    return text;
}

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
    Engine::Testing::TemporaryDirectory assets;
    std::filesystem::copy(KEYLOOM_ASSETS_DIR, assets.Path(), std::filesystem::copy_options::recursive);
    const auto file = assets.Path() / "keyboard" / "Keyboard.json";
    std::ifstream original(file);
    auto design = nlohmann::json::parse(original);
    original.close();
    design["timeBetweenWritingCharacters"] = "fast";
    std::ofstream(file, std::ios::trunc) << design.dump();

    const std::string log = StartUpLog({"--assets-dir", assets.Path().string()});
    auto expected = UnsetServices;
    expected["DesignFile"] = 1;
    EXPECT_EQ(WarningsBySource(log), expected) << log;
}

}  // namespace
