#pragma once
// Every line the game logs through DebugX while an instance lives.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "utils/Runtime/DebugX.h"
#include "utils/Runtime/ILoggerCallbacks.h"

namespace KeyloomTests {

class LogLines final : public Ostrel::Utils::ILoggerCallbacks {
public:
    LogLines() { Ostrel::Utils::DebugX::AddListener(*this); }
    ~LogLines() override { Ostrel::Utils::DebugX::RemoveListener(*this); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    void OnLog(std::string_view line) override { lines.emplace_back(line); }
    void OnLogWarning(std::string_view line) override { lines.emplace_back(line); }
    void OnLogError(std::string_view line) override { lines.emplace_back(line); }

    // How many lines hold `text`.
    std::size_t Count(std::string_view text) const
    {
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(), [text](const std::string& line) { return line.find(text) != std::string::npos; }));
    }
    bool Has(std::string_view text) const { return Count(text) > 0; }

    std::vector<std::string> lines;
};

}  // namespace KeyloomTests
