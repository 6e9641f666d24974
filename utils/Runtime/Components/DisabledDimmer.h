#pragma once
// Makes a control that takes no touches look it: every frame the panel group on the control's
// object is at full opacity while the control is interactable and at `disabledAlpha` while it is
// not. Opacity, not colour, so it reads the same in every colour scheme.

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/UI/Control.h"
#include "engine/UI/PanelGroup.h"

namespace Ostrel::Utils {

class DisabledDimmer : public Engine::Component {
public:
    Engine::Handle<Engine::Control> control;
    Engine::Handle<Engine::PanelGroup> group;
    float disabledAlpha = 0.35f;

    // Sets the group's opacity from the control now.
    void Apply();

protected:
    void OnEnabled() override { Apply(); }
    void OnUpdate(float) override { Apply(); }
};

}  // namespace Ostrel::Utils
