#pragma once
// The platform of the tests: names and a version the test may set, a fixed device id, opened
// addresses and the clipboard kept, and every system log line recorded with its severity. It
// never starts a program or writes a file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Platform/Platform.h"

namespace Engine::Testing {

struct SystemLogLine {
    LogSeverity severity;
    std::string line;

    friend bool operator==(const SystemLogLine&, const SystemLogLine&) = default;
};

class FakePlatform : public Platform {
public:
    std::string productName = "Keyloom tests";
    std::string version = "0";
    std::string platformName = "test";
    std::string deviceId = "00000000000000000000000000000000";
    // What OpenUrl answers; every address asked for is kept in `opened` either way.
    bool opensUrls = false;
    std::vector<std::string> opened;
    std::string clipboard;
    std::vector<SystemLogLine> lines;
    // What the system says the player asked for; none: nothing.
    std::optional<bool> reducedMotion;
    std::optional<bool> highContrast;

    std::string ProductName() const override { return productName; }
    std::string Version() const override { return version; }
    std::string PlatformName() const override { return platformName; }
    std::string DeviceId() override { return deviceId; }
    bool OpenUrl(std::string_view url) override
    {
        opened.emplace_back(url);
        return opensUrls;
    }
    void SetClipboardText(std::string_view text) override { clipboard = text; }
    std::string GetClipboardText() const override { return clipboard; }
    void SystemLog(LogSeverity severity, std::string_view line) override { lines.push_back({severity, std::string(line)}); }
    std::optional<bool> PrefersReducedMotion() const override { return reducedMotion; }
    std::optional<bool> PrefersHighContrast() const override { return highContrast; }
};

}  // namespace Engine::Testing
