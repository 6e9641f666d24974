#pragma once
// Switches every ScreenLayoutSlot of the scene to the layout of the canvas's orientation when the
// canvas changes size: a window turned or resized takes its new arrangement in the same frame,
// before anything updates or is laid out, and nothing else of the running game changes.

#include <optional>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Math.h"
#include "utils/Runtime/Layout/ScreenLayout.h"

namespace Ostrel::Utils {

class ScreenLayoutSwitcher : public Engine::Component {
public:
    // Applies the layout for the present canvas to every slot now.
    void ApplyAll();
    std::optional<ScreenOrientation> Orientation() const { return _orientation; }

    // Raised after a switch of orientation, with the new one.
    Engine::Event<ScreenOrientation> OnSwitched;

protected:
    // Listens to the scene's canvas while enabled, and catches up with a change it missed.
    void OnEnabled() override;
    void OnDisabled() override { _resized.Reset(); }

private:
    Engine::Subscription _resized;
    std::optional<Engine::Vec2> _appliedCanvas;
    std::optional<ScreenOrientation> _orientation;
};

}  // namespace Ostrel::Utils
