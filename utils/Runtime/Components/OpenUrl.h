#pragma once
// Opens a fixed web address when scene wiring asks (a store page button, a licence link), through
// the platform, which opens only http and https addresses.

#include <string>
#include <string_view>

#include "engine/Core/Component.h"

namespace Ostrel::Utils {

class OpenUrl : public Engine::Component {
public:
    std::string url;

    void OpenLink() const { Open(url); }

    // Asks the platform to open `address`; false, with a logged line that says why, when there is
    // no address, no platform, or the platform refused it.
    static bool Open(std::string_view address);
};

}  // namespace Ostrel::Utils
