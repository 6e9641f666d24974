#pragma once
// Shows the product name, as the platform reports it, in the label on its own object.

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Label.h"

namespace Keyloom::Common::UI {

class NameTextUI : public Engine::Component {
protected:
    void OnCreated() override;

private:
    Engine::Handle<Engine::Label> _nameText;
};

}  // namespace Keyloom::Common::UI
