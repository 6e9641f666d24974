#pragma once
// Shows the application's version, as the platform reports it, between a prefix and a suffix with
// nothing in between: "v" and 2.0 read "v2.0".

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Label.h"

namespace Keyloom::Common::UI {

class VersionTextUI : public Engine::Component {
public:
    // Scene settings.
    std::string prefix = "v";
    std::string suffix;

protected:
    void OnCreated() override;

private:
    Engine::Handle<Engine::Label> _text;
};

}  // namespace Keyloom::Common::UI
