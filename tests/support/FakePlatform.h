#pragma once
// The platform of the tests: names and a version the test may set, a fixed device id, opened
// addresses and the clipboard kept, and every system log line recorded with its severity. It
// never starts a program or writes a file. The fuzz targets have it keep nothing: a parser
// refusing bad input logs on nearly every run, and keeping those would grow without end.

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
    // Whether the log lines and opened addresses are kept.
    enum class Record { All, Nothing };
    // Which addresses OpenUrl says it opened; every address asked for is kept in `opened` either way.
    enum class Opens { Nothing, WebPages, Everything };

    explicit FakePlatform(Record record = Record::All) : _record(record) {}

    std::string productName = "Keyloom tests";
    std::string version = "0";
    std::string platformName = "test";
    std::string deviceId = "00000000000000000000000000000000";
    Opens opens = Opens::Nothing;
    std::vector<std::string> opened;
    // A refusing clipboard keeps what it held, as a browser without clipboard access does.
    bool clipboardWorks = true;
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
        if (_record == Record::All)
            opened.emplace_back(url);
        const bool webPage = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
        return opens == Opens::Everything || (opens == Opens::WebPages && webPage);
    }
    void SetClipboardText(std::string_view text) override
    {
        if (clipboardWorks)
            clipboard = text;
    }
    std::string GetClipboardText() const override { return clipboard; }
    void SystemLog(LogSeverity severity, std::string_view line) override
    {
        if (_record == Record::All)
            lines.push_back({severity, std::string(line)});
    }
    std::optional<bool> PrefersReducedMotion() const override { return reducedMotion; }
    std::optional<bool> PrefersHighContrast() const override { return highContrast; }

    // The texts of the lines logged at `severity`.
    std::vector<std::string> LinesAt(LogSeverity severity) const
    {
        std::vector<std::string> texts;
        for (const auto& kept : lines)
            if (kept.severity == severity)
                texts.push_back(kept.line);
        return texts;
    }

private:
    Record _record;
};

}  // namespace Engine::Testing
