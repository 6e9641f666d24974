#include "engine/Platform/web/WebPlatform.h"

#include <algorithm>
#include <random>
#include <utility>

#include "engine/Core/Ascii.h"
#include "engine/Core/LogLine.h"
#include "engine/Prefs/PreferenceStore.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <unistd.h>
#include <cstdlib>
#endif

namespace Engine {
namespace {

constexpr std::size_t DeviceIdBytes = 16;

#ifdef __EMSCRIPTEN__

EM_JS(char*, KeyloomQueryParameter, (const char* name), {
    const value = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    if (value === null)
        return 0;
    return allocateUTF8(value);
});

// noopener keeps the opened page from reaching back into the game's; with it window.open always
// answers null, so only an exception tells of a failure.
EM_JS(int, KeyloomOpenUrl, (const char* url), {
    try {
        window.open(UTF8ToString(url), "_blank", "noopener");
        return 1;
    } catch (e) {
        return 0;
    }
});

// 1 when the browser says the text went to the clipboard. The copy command answers at once
// (during the press that asked, or the moment after it); the clipboard API answers only later,
// when the dialog has long said what happened, so it is not used: a copy is claimed only once the
// browser has said yes, and otherwise the game shows the text for the player to copy.
EM_JS(int, KeyloomSetClipboard, (const char* text), {
    const value = UTF8ToString(text);
    try {
        const area = document.createElement("textarea");
        area.value = value;
        area.setAttribute("readonly", "");
        area.style.position = "fixed";
        area.style.opacity = "0";
        const focused = document.activeElement;
        document.body.appendChild(area);
        area.select();
        const copied = document.execCommand && document.execCommand("copy");
        document.body.removeChild(area);
        if (focused && focused.focus)
            focused.focus();
        return copied ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// 1 when the share sheet opened (it answers later; a refusal then is only logged, since the press
// that asked is over); 0 when the page has none.
EM_JS(int, KeyloomShareText, (const char* text, const char* refused), {
    const refusal = UTF8ToString(refused);
    try {
        if (navigator.share) {
            navigator.share({text: UTF8ToString(text)}).catch(function(e) { if (Module.keyloomDebug) console.warn(refusal + e); });
            return 1;
        }
    } catch (e) {
    }
    return 0;
});

EM_JS(void, KeyloomAnnounce, (const char* text), {
    if (Module.onKeyloomAnnounce)
        Module.onKeyloomAnnounce(UTF8ToString(text));
});

// 1 when the first query matches, 0 when the second does, -1 when the browser knows neither.
EM_JS(int, KeyloomMediaPrefers, (const char* yes, const char* no), {
    if (!window.matchMedia)
        return -1;
    if (matchMedia(UTF8ToString(yes)).matches)
        return 1;
    return matchMedia(UTF8ToString(no)).matches ? 0 : -1;
});

// Claims between tabs: "keyloom-claims/<name>" holds the holding tab's id and when it last said it
// was alive. A tab refreshes its claims every 5 s and drops them when the page goes; a claim not
// refreshed for 90 s (a tab the browser discarded, or one throttled to a timer a minute in the
// background) is free again. 1 when this tab holds `name` (or, `hold` 0, has let it go); where the
// page has no storage nothing is kept, so every claim is granted.
EM_JS(int, KeyloomClaim, (int hold, const char* name), {
    if (!Module.keyloomClaims) {
        const claims = {tab: Date.now().toString(36) + Math.random().toString(36).slice(2), held: new Set()};
        claims.key = function(n) { return "keyloom-claims/" + n; };
        claims.mark = function(n) { localStorage.setItem(claims.key(n), claims.tab + " " + Date.now()); };
        setInterval(function() {
            claims.held.forEach(function(n) { try { claims.mark(n); } catch (e) {} });
        }, 5000);
        window.addEventListener("pagehide", function() {
            claims.held.forEach(function(n) { try { localStorage.removeItem(claims.key(n)); } catch (e) {} });
        });
        window.addEventListener("pageshow", function() {
            claims.held.forEach(function(n) { try { claims.mark(n); } catch (e) {} });
        });
        Module.keyloomClaims = claims;
    }
    const claims = Module.keyloomClaims;
    const n = UTF8ToString(name);
    try {
        if (!hold) {
            if (claims.held.delete(n))
                localStorage.removeItem(claims.key(n));
            return 1;
        }
        if (claims.held.has(n))
            return 1;
        const found = localStorage.getItem(claims.key(n));
        if (found) {
            const parts = found.split(" ");
            const age = Date.now() - Number(parts[1]);
            if (parts[0] !== claims.tab && age >= 0 && age < 90000)
                return 0;
        }
        claims.mark(n);
        claims.held.add(n);
        return 1;
    } catch (e) {
        return 1;
    }
});

// Errors always reach the console; the rest of the log (the password of every game among it)
// only with ?debug in the page's address.
EM_JS(void, KeyloomConsole, (int severity, const char* line), {
    const text = UTF8ToString(line);
    if (severity == 2)
        console.error(text);
    else if (!Module.keyloomDebug)
        return;
    else if (severity == 1)
        console.warn(text);
    else
        console.log(text);
});

#endif

void RandomBytes(unsigned char* bytes, std::size_t count)
{
#ifdef __EMSCRIPTEN__
    // Emscripten's getentropy draws on crypto.getRandomValues.
    if (getentropy(bytes, count) == 0)
        return;
#endif
    std::random_device device;
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<unsigned char>(device());
}

}  // namespace

WebPlatform::WebPlatform(PreferenceStore& store, Options options) : _store(store), _options(std::move(options)) {}

bool WebPlatform::IsDeviceId(std::string_view id)
{
    return id.size() == DeviceIdBytes * 2 &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string WebPlatform::DeviceId()
{
    std::string id = _store.GetString(DeviceIdKey, "");
    if (IsDeviceId(id))
        return id;
    unsigned char bytes[DeviceIdBytes];
    RandomBytes(bytes, sizeof bytes);
    static constexpr char Hex[] = "0123456789abcdef";
    id.clear();
    for (unsigned char byte : bytes) {
        id += Hex[byte >> 4];
        id += Hex[byte & 0xf];
    }
    _store.SetString(DeviceIdKey, id);
    return id;
}

bool WebPlatform::HoldClaim(std::string_view name)
{
#ifdef __EMSCRIPTEN__
    return KeyloomClaim(1, std::string(name).c_str()) != 0;
#else
    (void)name;
    return true;
#endif
}

void WebPlatform::ReleaseClaim(std::string_view name)
{
#ifdef __EMSCRIPTEN__
    KeyloomClaim(0, std::string(name).c_str());
#else
    (void)name;
#endif
}

bool WebPlatform::IsOpenableUrl(std::string_view url)
{
    if (url.size() > MaximumUrlLength)
        return false;
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; }))
        return false;
    const auto startsWith = [&](std::string_view prefix) {
        return url.size() > prefix.size() && Ascii::StartsWithIgnoreCase(url, prefix);
    };
    return startsWith("http://") || startsWith("https://");
}

bool WebPlatform::OpenUrl(std::string_view url)
{
    if (!IsOpenableUrl(url))
        return false;
#ifdef __EMSCRIPTEN__
    return KeyloomOpenUrl(std::string(url).c_str()) != 0;
#else
    return false;
#endif
}

void WebPlatform::SetClipboardText(std::string_view text)
{
    std::string copy(text);
#ifdef __EMSCRIPTEN__
    if (KeyloomSetClipboard(copy.c_str()) == 0) {
        // What the clipboard holds now is unknown: no earlier copy is claimed either.
        _clipboard.clear();
        _lastCopied.reset();
        SystemLog(LogSeverity::Warning,
                  LogLine::Format(LogSeverity::Warning, "WebPlatform", "the browser refused to copy to the clipboard"));
        return;
    }
#endif
    _clipboard = std::move(copy);
    _lastCopied = _clipboard;
}

ShareOutcome WebPlatform::ShareText(std::string_view text)
{
#ifdef __EMSCRIPTEN__
    if (KeyloomShareText(std::string(text).c_str(), LogText(LogSeverity::Warning, "the share sheet refused: ").c_str()) != 0) {
        _clipboard = std::string(text);
        _lastCopied = _clipboard;
        return ShareOutcome::Shared;
    }
#endif
    SetClipboardText(text);
    return _lastCopied == text ? ShareOutcome::Copied : ShareOutcome::Failed;
}

std::string WebPlatform::LogText(LogSeverity severity, std::string_view message) const
{
    return _options.productName + ": " + LogLine::Format(severity, "WebPlatform", message);
}

void WebPlatform::SystemLog(LogSeverity severity, std::string_view line)
{
#ifdef __EMSCRIPTEN__
    KeyloomConsole(static_cast<int>(severity), (_options.productName + ": " + std::string(line)).c_str());
#else
    (void)severity;
    (void)line;
#endif
}

void WebPlatform::Announce(std::string_view text)
{
#ifdef __EMSCRIPTEN__
    KeyloomAnnounce(std::string(text).c_str());
#else
    (void)text;
#endif
}

#ifdef __EMSCRIPTEN__
namespace {
std::optional<bool> MediaPrefers(const char* yes, const char* no)
{
    const int answer = KeyloomMediaPrefers(yes, no);
    return answer < 0 ? std::nullopt : std::optional<bool>(answer == 1);
}
}  // namespace
#endif

std::optional<bool> WebPlatform::PrefersReducedMotion() const
{
#ifdef __EMSCRIPTEN__
    return MediaPrefers("(prefers-reduced-motion: reduce)", "(prefers-reduced-motion: no-preference)");
#else
    return std::nullopt;
#endif
}

std::optional<bool> WebPlatform::PrefersHighContrast() const
{
#ifdef __EMSCRIPTEN__
    // A system high-contrast theme (forced colours) asks for it too, without saying prefers-contrast.
    return MediaPrefers("(prefers-contrast: more), (forced-colors: active)", "(prefers-contrast: no-preference), (prefers-contrast: less)");
#else
    return std::nullopt;
#endif
}

std::string WebPlatform::QueryParameter(std::string_view name)
{
#ifdef __EMSCRIPTEN__
    char* value = KeyloomQueryParameter(std::string(name).c_str());
    if (!value)
        return {};
    std::string text(value);
    std::free(value);
    return text;
#else
    (void)name;
    return {};
#endif
}

}  // namespace Engine
