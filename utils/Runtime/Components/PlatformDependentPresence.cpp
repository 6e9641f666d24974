/*
 * Reduces the platform's name and the kind of build to one flag and acts on it once, at creation.
 * OnCreated() fetches the name, IsPresentOn() picks the flag, and CheckPlatform() removes or
 * deactivates the object when it is false.
 */
#include "utils/Runtime/Components/PlatformDependentPresence.h"

#include <string>

#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"
#include "engine/Core/Services.h"
#include "utils/Runtime/ArgumentErrors.h"

namespace Ostrel::Utils {

bool PlatformDependentPresence::IsPresentOn(std::string_view platformName, bool developmentBuild) const
{
    // Tested before the names, so the platform flags have no say in a development build: with
    // `editor` on and `linux` off the object still stays on Linux.
    if (developmentBuild)
        return editor;
    if (platformName == "linux")
        return linux;
    if (platformName == "web")
        return webGl;
    if (platformName == "windows")
        return windows;
    if (platformName == "macos" || platformName == "osx")
        return osX;
    if (platformName == "ios")
        return ios;
    if (platformName == "android")
        return android;
    // An empty name also ends here, so outside development builds a missing platform is a
    // mismatch.
    return false;
}

void PlatformDependentPresence::OnCreated()
{
    // Without a platform nothing says where the game runs: that is a platform it does not know.
    const std::string platform = Engine::Services::HasPlatform() ? Engine::Services::GetPlatform().PlatformName() : std::string();
    CheckPlatform(IsPresentOn(platform, IsDevelopmentBuild()));
}

void PlatformDependentPresence::CheckPlatform(bool shouldBeEnabled)
{
    if (shouldBeEnabled)
        return;
    switch (onMismatchAction) {
    case PlatformMismatchAction::Disable:
        Object().SetActive(false);
        return;
    case PlatformMismatchAction::Destroy:
        GetScene().Destroy(Object());
        return;
    }
    throw ArgumentOutOfRangeError("not a PlatformMismatchAction", "onMismatchAction");
}

}  // namespace Ostrel::Utils
