#pragma once
// Tells the scene when an object appears and disappears. The enabled event is raised on every
// enable. The disabled event is raised only when the object goes away (it or a parent is
// deactivated, or it is destroyed) while this component itself stays switched on: switching the
// component off is how wiring silences it.

#include "engine/Core/Component.h"
#include "utils/Runtime/Components/SceneEvent.h"

namespace Ostrel::Utils {

class EnableDisableEventTrigger : public Engine::Component {
public:
    SceneEvent<>& EnabledEvent() { return _enabledEvent; }
    SceneEvent<>& DisabledEvent() { return _disabledEvent; }

protected:
    void OnEnabled() override { _enabledEvent.Invoke(); }
    void OnDisabled() override
    {
        if (IsEnabled())
            _disabledEvent.Invoke();
    }

private:
    SceneEvent<> _enabledEvent;
    SceneEvent<> _disabledEvent;
};

}  // namespace Ostrel::Utils
