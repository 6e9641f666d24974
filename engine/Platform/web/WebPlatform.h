#pragma once
// The platform services of the browser build: the device id kept in the preference store (the
// browser's storage), addresses opened in a new tab through window.open, the clipboard through
// the browser's clipboard API, and the system log on the browser's console.
//
// Clipboard: browsers only read the clipboard asynchronously and after asking the player, so
// GetClipboardText returns what the game itself last copied. SetClipboardText hands the text to
// the browser's copy command, which says at once whether it copied; when the browser refuses,
// nothing is kept, so reading back tells of it and the game shows the text instead. The clipboard
// API would answer only after the game had told the player something.
//
// Announce hands the text to the page, whose live region (aria-live) has the screen reader read it.
// PrefersReducedMotion and PrefersHighContrast ask the browser's media queries
// (prefers-reduced-motion, prefers-contrast, and forced-colors for a high-contrast theme); none
// where the browser does not know them.
//
// Claims (another tab playing the kept game) are entries of localStorage that the holding tab
// refreshes on a timer and drops when the page goes; one not refreshed for 90 s is free again.
//
// Settings: QueryParameter reads the page's query string (?assets-url=...&config-url=...),
// the only place the web build takes settings from.

#include <functional>
#include <string>
#include <string_view>

#include "engine/Platform/Platform.h"

namespace Engine {

class PreferenceStore;

class WebPlatform final : public Platform {
public:
    static constexpr std::string_view DeviceIdKey = "Engine.DeviceId";
    static constexpr std::size_t MaximumUrlLength = 8192;

    struct Options {
        // The program's name and version, as ProductName and Version report them; the name also
        // opens every console line.
        std::string productName;
        std::string version;
    };

    // `store` keeps the device id and must outlive the platform.
    WebPlatform(PreferenceStore& store, Options options);

    std::string ProductName() const override { return _options.productName; }
    std::string Version() const override { return _options.version; }
    std::string PlatformName() const override { return "web"; }
    std::string DeviceId() override;
    bool OpenUrl(std::string_view url) override;
    void SetClipboardText(std::string_view text) override;
    std::string GetClipboardText() const override { return _clipboard; }
    // The share sheet where the browser has navigator.share, else the clipboard.
    ShareOutcome ShareText(std::string_view text) override;
    std::optional<std::string> LastCopiedText() const override { return _lastCopied; }
    void SystemLog(LogSeverity severity, std::string_view line) override;
    void Announce(std::string_view text) override;
    // Claims between tabs of the page, kept in localStorage (see KeyloomClaim); natively every
    // claim is granted.
    bool HoldClaim(std::string_view name) override;
    void ReleaseClaim(std::string_view name) override;
    std::optional<bool> PrefersReducedMotion() const override;
    std::optional<bool> PrefersHighContrast() const override;

    // The value of one parameter of the page's query string, decoded; empty when absent.
    static std::string QueryParameter(std::string_view name);
    // True for an http or https address of sane length with no control characters or spaces.
    static bool IsOpenableUrl(std::string_view url);
    // True for 32 lower-case hex digits.
    static bool IsDeviceId(std::string_view id);

private:
    // A whole log line as the console shows it: the program's name, then the one line form.
    std::string LogText(LogSeverity severity, std::string_view message) const;

    PreferenceStore& _store;
    Options _options;
    std::string _clipboard;
    std::optional<std::string> _lastCopied;
};

}  // namespace Engine
