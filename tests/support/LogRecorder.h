/*
 * Collects the errors, warnings and plain lines DebugX reports into one vector, in the order they
 * arrive, and lets a test search it by substring.
 */
#pragma once
// Every line DebugX writes while a recorder lives, for tests that check what was told.

#include "utils/Runtime/DebugX.h"
#include "utils/Runtime/ILoggerCallbacks.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace KeyloomTests {

class LogRecorder final : public Ostrel::Utils::ILoggerCallbacks {
public:
    LogRecorder() { Ostrel::Utils::DebugX::AddListener(*this); }
    ~LogRecorder() override { Ostrel::Utils::DebugX::RemoveListener(*this); }
    // DebugX was given this very object as its listener, so a copy would not be listening.
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    void OnLogError(std::string_view line) override { lines.emplace_back(line); }
    void OnLog(std::string_view line) override { lines.emplace_back(line); }
    void OnLogWarning(std::string_view line) override { lines.emplace_back(line); }

    // The lines that contain `text`.
    std::vector<std::string> Matching(std::string_view text) const
    {
        std::vector<std::string> found;
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos)
                found.push_back(line);
        return found;
    }
    // Counts lines, so one line with `text` in it twice adds 1.
    std::size_t Count(std::string_view text) const { return Matching(text).size(); }
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    bool Has(std::string_view text) const { return Contains(text); }

    // Built before the constructor's body registers the recorder and destroyed after the
    // destructor's body removes it, so a callback in between finds it alive.
    std::vector<std::string> lines;
};

}  // namespace KeyloomTests
