#pragma once
// Makes a set of toggles behave as one choice: switching one on switches the others off, and the
// one that is on cannot be switched off by tapping it again.

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Toggle.h"

namespace Keyloom::Settings {

class ToggleGroupUI : public Engine::Component {
public:
    // Scene setting.
    std::vector<Engine::Handle<Engine::Toggle>> toggles;

protected:
    void OnCreated() override;

private:
    void OnToggleChanged(Engine::Toggle* changed, bool on);

    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Keyloom::Settings
