#pragma once
// Holds the credits that the credits panel lists; filled in the scene from designer data, and
// handed to the panel when the scene is assembled.

#include <vector>

#include "engine/Core/Component.h"
#include "game/Credits/CreditsEntryData.h"

namespace Keyloom::Credits {

class CreditsManager : public Engine::Component {
public:
    std::vector<CreditsEntryData> CreditsEntries;
};

}  // namespace Keyloom::Credits
