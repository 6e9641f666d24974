#pragma once
// The platform services of the Linux desktop build (SDL window and headless driver alike):
// product name and version, a device id kept in the data directory, opening web addresses
// through xdg-open, an in-memory clipboard and the system log on standard error. Tests use it
// with a temporary data directory and a launcher script in place of xdg-open.
//
// Device id: 128 random bits as 32 lower-case hex digits, made on the first call to DeviceId
// and kept in `<data directory>/device-id` (written to a temporary file, synced, then renamed
// into place). A file that does not hold 32 hex digits is replaced by a fresh id, with a
// warning. When the file cannot be written the id still holds for this run (with a warning);
// the next run makes a new one.
//
// Opening addresses: see IsOpenableUrl for what is accepted. Without a launcher (the headless
// driver) an accepted address is only noted. The launcher is started with
// posix_spawnp and the address as its only argument — never through a shell — with standard
// input from /dev/null (the headless driver reads commands there) and in its own process group
// (so Ctrl+C in the game's terminal does not take the browser with it). OpenUrl does not wait
// for it: finished launchers are reaped without blocking by the next OpenUrl, by
// ReapLaunchers, and by the destructor. One still running when the object dies is left to be
// reaped by init when the game exits.
//
// Clipboard: the system clipboard once a backend hands one over (UseClipboard: the SDL window, the
// text terminal's), else kept in this object (the headless driver). Either way the last text put there is kept for
// LastCopiedText.
//
// Claims: an exclusive flock on `<data directory>/claims/<name>.lock`, which the kernel drops
// when the process ends, however it ends. Released claims remove their file. Where no lock file
// can be made (no data folder, a read-only one) every claim is granted: nothing is saved there.
//
// System log: each line goes to standard error as "<product name>: <line>" in one write. The severity
// is not printed: lines arrive already carrying their label (LogLine.h).

#include "engine/Platform/Clipboard.h"
#include "engine/Platform/Platform.h"

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class LinuxPlatform final : public Platform {
public:
    struct Options {
        // The program's name and version, as ProductName and Version report them.
        std::string productName;
        std::string version;
        // Where `device-id` is kept; normally DataDirectory::Prepare(...). Must exist, or be empty
        // when there is none (the id then holds for one run).
        std::filesystem::path dataDirectory;
        // The program that opens addresses: searched in PATH unless it holds a '/'. Empty opens
        // nothing: a scripted run only notes the address (LastOpenedUrl), it never starts a browser.
        std::string launcher = "xdg-open";
        // Receives the platform's own warnings; when empty they go to SystemLog.
        std::function<void(std::string_view)> warn;
        // What the system is taken to ask for (the desktop has no one answer; a flag says it).
        std::optional<bool> prefersReducedMotion;
        std::optional<bool> prefersHighContrast;
    };

    static constexpr std::string_view DeviceIdFileName = "device-id";
    // Longer addresses are refused; no link the game shows comes near it.
    static constexpr std::size_t MaximumUrlLength = 8192;

    explicit LinuxPlatform(Options options);
    ~LinuxPlatform() override;
    LinuxPlatform(const LinuxPlatform&) = delete;
    LinuxPlatform& operator=(const LinuxPlatform&) = delete;

    std::string ProductName() const override { return _options.productName; }
    std::string Version() const override { return _options.version; }
    std::string PlatformName() const override { return "linux"; }
    std::string DeviceId() override;
    // True when the launcher was started (not whether a browser appeared); false when the
    // address is refused or the launcher cannot be started (a warning says why).
    bool OpenUrl(std::string_view url) override;
    void SetClipboardText(std::string_view text) override;
    std::string GetClipboardText() const override;
    // A desktop has no share sheet: the clipboard (Sent for one that never answers), or Failed
    // when the system refuses the text.
    ShareOutcome ShareText(std::string_view text) override;
    ShareOutcome CopyText(std::string_view text) override { return ShareText(text); }
    std::optional<std::string> LastCopiedText() const override { return _lastCopied; }
    // The last address accepted by OpenUrl, whether or not a launcher was started for it.
    std::optional<std::string> LastOpenedUrl() const override { return _lastOpened; }
    // The system clipboard to use from now on; null goes back to the one in memory. The caller
    // keeps it alive until it hands over another or null.
    void UseClipboard(Clipboard* clipboard) { _systemClipboard = clipboard; }
    void SystemLog(LogSeverity severity, std::string_view line) override;
    bool HoldClaim(std::string_view name) override;
    void ReleaseClaim(std::string_view name) override;
    std::optional<bool> PrefersReducedMotion() const override { return _options.prefersReducedMotion; }
    std::optional<bool> PrefersHighContrast() const override { return _options.prefersHighContrast; }

    // Accepted: an http:// or https:// address (scheme in any case) with a host part, of at
    // most MaximumUrlLength printable ASCII characters: no spaces, no control characters, no
    // bytes above 0x7e (non-ASCII must be percent-encoded).
    static bool IsOpenableUrl(std::string_view url);

    // Collects launchers that have exited, without blocking. The frame loop may call it too.
    void ReapLaunchers();
    // Launchers started and not yet reaped.
    std::size_t PendingLaunchers() const { return _launchers.size(); }

private:
    void Warn(std::string_view line);

    Options _options;
    std::string _deviceId;
    bool PutOnClipboard(std::string_view text);

    std::string _clipboard;
    std::optional<std::string> _lastCopied;
    std::optional<std::string> _lastOpened;
    Clipboard* _systemClipboard = nullptr;
    std::vector<pid_t> _launchers;
    // Held claims by name: the open, locked descriptor of each one's file.
    std::map<std::string, int, std::less<>> _claims;
};

}  // namespace Engine
