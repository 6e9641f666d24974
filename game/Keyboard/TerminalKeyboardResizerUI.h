#pragma once
// Keeps the terminal's bottom edge at the keyboard's top edge, frame by frame, while the keyboard
// slides: the bottom inset of the terminal's layout group is the part of the keyboard's height
// that is on screen, height minus the keyboard's vertical anchored position (canvas y grows
// downward, so the hidden keyboard sits at +height), truncated toward zero and never negative.
// Updates run before the frame's tweens, so the inset trails a slide by at most one frame.
//
// Two things the terminal also keeps clear of: a keyboard beside the terminal rather than under
// it (a landscape arrangement) takes no room from it, and an active `floors` rectangle under the
// terminal (the menu's and the summary's bottom sheets) holds the inset at its height at least, so
// the last lines never hide behind a sheet while the keyboard is away. `spacing` is added to the
// inset as the room between the terminal's text and what lies below it. "Under" and "beside" go
// by the objects' own rectangles and their parents' on this frame's canvas (layout groups aside,
// which none of them sits in), so a turned window moves the terminal's edge in the same frame.

#include <vector>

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
    std::vector<Engine::Handle<Engine::SceneObject>> floors;
    float spacing = 0;

protected:
    void OnUpdate(float deltaTime) override;
};

}  // namespace Keyloom::Keyboard
