#pragma once
// A platform that records the lines of its system log; everything else does nothing.

#include "engine/Platform/Platform.h"

#include <string>
#include <vector>

namespace Ostrel::Utils::Tests {

struct SystemLogLine {
    Engine::LogSeverity severity;
    std::string line;

    friend bool operator==(const SystemLogLine&, const SystemLogLine&) = default;
};

class RecordingPlatform final : public Engine::Platform {
public:
    std::string ProductName() const override { return "Keyloom tests"; }
    std::string Version() const override { return "0"; }
    std::string PlatformName() const override { return "test"; }
    std::string DeviceId() override { return "00000000000000000000000000000000"; }
    bool OpenUrl(std::string_view) override { return false; }
    void SetClipboardText(std::string_view text) override { _clipboard = text; }
    std::string GetClipboardText() const override { return _clipboard; }
    void SystemLog(Engine::LogSeverity severity, std::string_view line) override
    {
        lines.push_back({severity, std::string(line)});
    }

    std::vector<SystemLogLine> lines;

private:
    std::string _clipboard;
};

}  // namespace Ostrel::Utils::Tests
