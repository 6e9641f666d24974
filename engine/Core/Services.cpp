/*
 * Keeps the installed preference store, the platform and two listeners in file-local variables
 * shared by the static methods. The getters throw while their pointer is null, whereas logging and
 * announcing also work without a platform.
 */
#include "engine/Core/Services.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

namespace Engine {
namespace {
PreferenceStore* installedPreferences = nullptr;
Platform* installedPlatform = nullptr;
Services::LogListener logListener;
Services::AnnouncementListener announcementListener;
}  // namespace

PreferenceStore& Services::Preferences()
{
    if (!installedPreferences)
        throw std::logic_error("no preference store installed: install one with Engine::Services::Install");
    return *installedPreferences;
}

Platform& Services::GetPlatform()
{
    if (!installedPlatform)
        throw std::logic_error("no platform installed: install one with Engine::Services::Install");
    return *installedPlatform;
}

bool Services::HasPreferences() { return installedPreferences != nullptr; }
bool Services::HasPlatform() { return installedPlatform != nullptr; }

void Services::Log(LogSeverity severity, const std::string& line)
{
    if (installedPlatform)
        installedPlatform->SystemLog(severity, line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
    // A copy: the listener may replace itself.
    if (LogListener listener = logListener)
        listener(severity, line);
}

void Services::SetLogListener(LogListener listener) { logListener = std::move(listener); }

void Services::Announce(std::string_view text)
{
    if (installedPlatform)
        installedPlatform->Announce(text);
    // Copied for the same reason as in Log; an empty listener tests false and is skipped.
    if (AnnouncementListener listener = announcementListener)
        listener(text);
}

void Services::SetAnnouncementListener(AnnouncementListener listener) { announcementListener = std::move(listener); }

// Both pointers are overwritten on each call, so passing null for one uninstalls it rather than
// leaving it as it was.
void Services::Install(PreferenceStore* preferences, Platform* platform)
{
    installedPreferences = preferences;
    installedPlatform = platform;
}

// The initialisers save the current pointers before the body replaces them.
ScopedServices::ScopedServices(PreferenceStore* preferences, Platform* platform)
    : _previousPreferences(installedPreferences), _previousPlatform(installedPlatform)
{
    Services::Install(preferences, platform);
}

// Nested scopes must end in reverse order, or an older pair would be put back too early. Listeners
// are not restored.
ScopedServices::~ScopedServices() { Services::Install(_previousPreferences, _previousPlatform); }

}  // namespace Engine
