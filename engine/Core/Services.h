#pragma once
// The platform services the engine offers to code that has no scene at hand (static helpers,
// preference values, the log): the preference store and the platform. The application installs
// them once at start-up, before the scene exists; tests install their own (an in-memory store,
// a fake platform) through ScopedServices. Reaching for one that is not installed is a
// programming error and throws std::logic_error.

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
