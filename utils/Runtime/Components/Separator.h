#pragma once
// A named marker that organises a long scene into sections ("--- Managers ---"). It does nothing
// at run time.

#include <string>

#include "engine/Core/Component.h"

namespace Ostrel::Utils {

class Separator : public Engine::Component {
public:
    std::string title = "Separator";
};

}  // namespace Ostrel::Utils
