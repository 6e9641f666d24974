#pragma once
// Holds the credits that the credits panel lists; filled in the scene from designer data.

#include <string_view>
#include <vector>

#include "game/Credits/CreditsEntryData.h"
#include "utils/Runtime/SingletonComponent.h"

namespace Keyloom::Credits {

class CreditsManager : public Ostrel::Utils::SingletonComponent<CreditsManager> {
public:
    static constexpr std::string_view SingletonName = "CreditsManager";

    std::vector<CreditsEntryData> CreditsEntries;
};

}  // namespace Keyloom::Credits
