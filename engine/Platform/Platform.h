#pragma once
// What the game asks of the device it runs on: its own name and version, the platform, a stable
// device identifier, opening a web address, the clipboard and the system log. One implementation
// per target; game code only ever sees this interface.

#include <string>
#include <string_view>

namespace Engine {

enum class LogSeverity { Info, Warning, Error };

class Platform {
public:
    virtual ~Platform() = default;

    virtual std::string ProductName() const = 0;
    virtual std::string Version() const = 0;
    // "linux", "web", ... : what the build runs on.
    virtual std::string PlatformName() const = 0;
    // Random 128 bits as 32 lower-case hex digits, generated once and then kept.
    virtual std::string DeviceId() = 0;
    // Only http and https addresses are opened; returns false for anything else or on failure.
    virtual bool OpenUrl(std::string_view url) = 0;
    virtual void SetClipboardText(std::string_view text) = 0;
    virtual std::string GetClipboardText() const = 0;
    virtual void SystemLog(LogSeverity severity, std::string_view line) = 0;
};

}  // namespace Engine
