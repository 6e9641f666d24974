// The real scene, built from the designer data in assets/ with no remote service set, says only
// what a player without servers should hear: one warning per unset service, and nothing else at
// WARNING or ERROR. A designer file that stops parsing, or a part that complains at start-up,
// shows up here first.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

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

TEST(StartUpLogTest, OnlyOneWarningPerUnsetServiceAndNoErrors)
{
    const char* settings[] = {"KEYLOOM_ASSETS_DIR", "KEYLOOM_ASSETS_URL", "KEYLOOM_CONFIG_URL", "KEYLOOM_PLAYFAB_TITLE_ID",
                              "KEYLOOM_PLAYFAB_URL", "KEYLOOM_CA_FILE", "KEYLOOM_BACKEND"};
    std::vector<std::unique_ptr<Engine::Testing::ScopedEnv>> unset;
    for (const char* name : settings)
        unset.push_back(std::make_unique<Engine::Testing::ScopedEnv>(name, nullptr));
    Engine::Testing::TemporaryDirectory dataDir;

    std::istringstream in("frames 120\nstate\nquit\n");
    std::ostringstream out, err;
    ::testing::internal::CaptureStderr();
    const int status = Keyloom::App::RunProgram({"--headless", "--data-dir", dataDir.Path().string()}, in, out, err);
    const std::string stderrText = ::testing::internal::GetCapturedStderr() + err.str();
    ASSERT_EQ(status, 0) << stderrText;

    // Source of each warning: how many times it spoke.
    std::map<std::string, int> warnings;
    for (const std::string& line : Lines(stderrText)) {
        EXPECT_EQ(line.find("ERROR - "), std::string::npos) << line;
        const auto at = line.find("WARNING - ");
        if (at == std::string::npos)
            continue;
        const auto source = line.substr(at + 10, line.find(" - ", at + 10) - (at + 10));
        ++warnings[source];
    }
    const std::map<std::string, int> expected{{"OfflineAssetLoader", 1}, {"OfflineRemoteConfigService", 1}, {"PlayFabManager", 1}};
    EXPECT_EQ(warnings, expected) << stderrText;
}

}  // namespace
