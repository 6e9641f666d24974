#pragma once
// What the game asks of the device it runs on: its own name and version, the platform, a stable
// device identifier, opening a web address, the clipboard, the system log, the screen reader and
// what the player asked the system for (reduced motion, high contrast). One implementation per
// target; game code only ever sees this interface.

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogSeverity { Info, Warning, Error };

// Where a shared text went: the device's share sheet, the clipboard, sent to a clipboard that
// never answers (a terminal's: whether it took the text cannot be known), or nowhere.
enum class ShareOutcome { Shared, Copied, Sent, Failed };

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

    // Hands a text to the player to send on: the share sheet where the device has one, else the
    // clipboard. The answer says which, so the game never claims a copy that did not happen.
    virtual ShareOutcome ShareText(std::string_view text)
    {
        SetClipboardText(text);
        return ShareOutcome::Copied;
    }
    // Puts a text on the clipboard and says where it went, as ShareText does, never through a
    // share sheet: Copied once the clipboard reads it back.
    virtual ShareOutcome CopyText(std::string_view text)
    {
        SetClipboardText(text);
        return GetClipboardText() == text ? ShareOutcome::Copied : ShareOutcome::Failed;
    }
    // The last text the game put on the clipboard, none before the first; for scripts and tests.
    virtual std::optional<std::string> LastCopiedText() const { return std::nullopt; }
    // The last address the game asked to open, none before the first; for scripts and tests.
    virtual std::optional<std::string> LastOpenedUrl() const { return std::nullopt; }
    // Hands a short text to the device's screen reader, to be read out when it is free: what a
    // sighted player sees change, spelled out. A platform without a screen reader drops it.
    virtual void Announce(std::string_view text) { (void)text; }

    // Claims tell copies of the program apart that share their saved data (two processes on
    // one data folder, two tabs of one page): a claim is a name that one running copy holds at
    // a time. HoldClaim takes the claim, or keeps it, and is true then; false while another
    // running copy holds it. A claim ends with ReleaseClaim or with the copy that holds it, however
    // that ends (killed too). Names are 1 to 64 lower-case letters and digits; a platform that
    // cannot see other copies grants every claim.
    virtual bool HoldClaim(std::string_view name)
    {
        (void)name;
        return true;
    }
    virtual void ReleaseClaim(std::string_view name) { (void)name; }

    // What the player asked the system for: fewer animations, stronger contrast. None when the
    // system does not say (the desktop), and the game's own default applies. The game reads these
    // only for a setting the player has not stored; a stored choice always wins.
    virtual std::optional<bool> PrefersReducedMotion() const { return std::nullopt; }
    virtual std::optional<bool> PrefersHighContrast() const { return std::nullopt; }
};

}  // namespace Engine
