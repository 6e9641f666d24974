#pragma once
// The platform services of the browser build: the device id kept in the preference store (the
// browser's storage), addresses opened in a new tab through window.open, the clipboard through
// the browser's clipboard API, and the system log on the browser's console.
//
// Clipboard: browsers only read the clipboard asynchronously and after asking the player, so
// GetClipboardText returns what the game itself last copied. SetClipboardText hands the text to
// navigator.clipboard (a secure context, during a touch or key press) or, without it, to the copy
// command; when the browser refuses both, nothing is kept, so reading back tells of it.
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

    // `store` keeps the device id and must outlive the platform.
    explicit WebPlatform(PreferenceStore& store);

    std::string ProductName() const override { return "Keyloom"; }
    std::string Version() const override;
    std::string PlatformName() const override { return "web"; }
    std::string DeviceId() override;
    bool OpenUrl(std::string_view url) override;
    void SetClipboardText(std::string_view text) override;
    std::string GetClipboardText() const override { return _clipboard; }
    void SystemLog(LogSeverity severity, std::string_view line) override;

    // The value of one parameter of the page's query string, decoded; empty when absent.
    static std::string QueryParameter(std::string_view name);
    // True for an http or https address of sane length with no control characters or spaces.
    static bool IsOpenableUrl(std::string_view url);
    // True for 32 lower-case hex digits.
    static bool IsDeviceId(std::string_view id);

private:
    PreferenceStore& _store;
    std::string _clipboard;
};

}  // namespace Engine
