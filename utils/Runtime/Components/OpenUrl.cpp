/*
 * Tests the address, then the platform, then hands the address over; each failure is logged before
 * false is returned.
 */
#include "utils/Runtime/Components/OpenUrl.h"

#include <string>

#include "engine/Core/Services.h"
#include "utils/Runtime/DebugX.h"

namespace Ostrel::Utils {

bool OpenUrl::Open(std::string_view address)
{
    if (address.empty()) {
        DebugX::LogError("There is no web address to open; set the url in the scene.");
        return false;
    }
    // Has to come before GetPlatform() below, which is called only once a platform is known to be
    // installed.
    if (!Engine::Services::HasPlatform()) {
        DebugX::LogError("Cannot open " + std::string(address) + ": no platform is installed.");
        return false;
    }
    if (!Engine::Services::GetPlatform().OpenUrl(address)) {
        DebugX::LogWarning("The platform could not open " + std::string(address) + " (only http and https addresses are opened).");
        return false;
    }
    return true;
}

}  // namespace Ostrel::Utils
