#pragma once
// The platform services the engine offers to code that has no scene at hand (static helpers,
// preference values, the log): the preference store and the platform. The application installs
// them once at start-up, before the scene exists; tests install their own (an in-memory store,
// a fake platform) through ScopedServices. Reaching for one that is not installed is a
// programming error and throws std::logic_error.

#include <functional>
#include <string>
#include <string_view>

#include "engine/Platform/Platform.h"
#include "engine/Prefs/PreferenceStore.h"

namespace Engine {

class Services {
public:
    static PreferenceStore& Preferences();
    static Platform& GetPlatform();
    static bool HasPreferences();
    static bool HasPlatform();

    // Either may be null to uninstall. The caller keeps ownership and outlives the installation.
    static void Install(PreferenceStore* preferences, Platform* platform);

    // The one sink of finished log lines (LogLine.h): the platform's log when one is installed,
    // else standard error, the line alone; then the listener, if one is set.
    static void Log(LogSeverity severity, const std::string& line);
    // One listener hears every line (the headless driver reports them); empty to remove it.
    using LogListener = std::function<void(LogSeverity severity, const std::string& line)>;
    static void SetLogListener(LogListener listener);

    // A text for the screen reader (Platform::Announce), when a platform is installed; then the
    // listener, if one is set (the headless driver reports them).
    static void Announce(std::string_view text);
    using AnnouncementListener = std::function<void(std::string_view text)>;
    static void SetAnnouncementListener(AnnouncementListener listener);
};

// Installs services for one scope and restores the previous ones at its end.
class ScopedServices {
public:
    ScopedServices(PreferenceStore* preferences, Platform* platform);
    ~ScopedServices();
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    PreferenceStore* _previousPreferences;
    Platform* _previousPlatform;
};

}  // namespace Engine
