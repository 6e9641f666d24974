#pragma once
// Keeps the terminal's bottom edge at the keyboard's top edge, frame by frame, while the keyboard
// slides: the bottom inset of the terminal's layout group is the part of the keyboard's height
// that is on screen, height minus the keyboard's vertical anchored position (canvas y grows
// downward, so the hidden keyboard sits at +height), truncated toward zero and never negative.
// Updates run before the frame's tweens, so the inset trails a slide by at most one frame.

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/LayoutGroup.h"

namespace Keyloom::Keyboard {

class TerminalKeyboardResizerUI : public Engine::Component {
public:
    // Scene settings.
    Engine::Handle<Engine::SceneObject> keyboard;
    Engine::Handle<Engine::LayoutGroup> terminalLayoutGroup;

protected:
    void OnUpdate(float deltaTime) override;
};

}  // namespace Keyloom::Keyboard
