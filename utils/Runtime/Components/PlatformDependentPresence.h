#pragma once
// Keeps an object only on the platforms it is meant for (desktop key hints on Linux, a debug
// panel in development builds). When created it picks the flag of the running platform and, if
// that flag is off or the platform is none it knows, deactivates or destroys its object as
// `onMismatchAction` says.
//
// The running platform is the installed platform's name: "linux", "web", "windows", "macos" (or
// "osx"), "ios" and "android". A development build (compiled with KEYLOOM_DEVELOPMENT_BUILD)
// answers to `editor` on every platform, as a designer's working copy should show everything
// meant for development whatever machine it runs on.

#include <string_view>

#include "engine/Core/Component.h"

namespace Ostrel::Utils {

enum class PlatformMismatchAction { Disable = 0, Destroy = 1 };

class PlatformDependentPresence : public Engine::Component {
public:
    bool editor = true;
    bool ios = false;
    bool android = false;
    bool osX = false;
    bool windows = false;
    bool linux = false;
    bool webGl = false;
    // A value outside the two raises ArgumentOutOfRangeError when a mismatch is handled.
    PlatformMismatchAction onMismatchAction = PlatformMismatchAction::Destroy;

    // With `shouldBeEnabled` false, handles the mismatch now; with true, does nothing.
    void CheckPlatform(bool shouldBeEnabled);
    // The flag that decides for a platform name in a development or other build; false for a
    // platform it does not know.
    bool IsPresentOn(std::string_view platformName, bool developmentBuild) const;

    static constexpr bool IsDevelopmentBuild()
    {
#ifdef KEYLOOM_DEVELOPMENT_BUILD
        return true;
#else
        return false;
#endif
    }

protected:
    void OnCreated() override;
};

}  // namespace Ostrel::Utils
