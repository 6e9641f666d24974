#pragma once
// The fixture of the remote-service tests: a scene whose log lines are kept, a temporary data
// folder, and a frame loop that runs until a condition holds, with a watchdog that fails the test
// rather than hang when a callback never comes.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/TemporaryDirectory.h"
#include "engine/Core/Scene.h"
#include "engine/Remote/HttpClient.h"

namespace Engine::Testing {

class RemoteTest : public ::testing::Test {
protected:
    // Short enough that a hung server costs little, long enough for a TLS handshake under the
    // sanitizers.
    static HttpClient::Options QuickHttpOptions()
    {
        HttpClient::Options options;
        options.connectTimeout = std::chrono::seconds(2);
        options.totalTimeout = std::chrono::seconds(2);
        return options;
    }

    std::vector<std::string> log;
    TemporaryDirectory dataDir;
    Scene scene{[this](LogSeverity, const std::string& line) { log.push_back(line); }};

    // Runs frames until `done` holds; false (with a failure) when the watchdog ran out first.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds watchdog = std::chrono::seconds(10))
    {
        const auto deadline = std::chrono::steady_clock::now() + watchdog;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "watchdog: the remote call never completed";
                return false;
            }
            scene.RunFrame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i) {
            scene.RunFrame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::vector<std::string> LinesContaining(std::string_view text) const
    {
        std::vector<std::string> found;
        for (const auto& line : log)
            if (line.find(text) != std::string::npos)
                found.push_back(line);
        return found;
    }
};

}  // namespace Engine::Testing
