#pragma once
// Switches every ScreenLayoutSlot of the scene to the layout of the canvas's orientation when the
// canvas changes shape: a window turned or resized takes its new arrangement in the same frame,
// before the frame's layout pass, and nothing else of the running game changes. Put one on a
// long-lived object created before the screens, so its update runs before theirs.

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

    // Raised after a switch, with the new orientation.
    Engine::Event<ScreenOrientation> OnSwitched;

protected:
    void OnUpdate(float deltaTime) override;

private:
    std::optional<Engine::Vec2> _appliedCanvas;
    std::optional<ScreenOrientation> _orientation;
};

}  // namespace Ostrel::Utils
