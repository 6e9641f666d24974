#pragma once
// The height of a layout rectangle for the keyboard's slides. The last layout pass knows it; before
// the first pass (a slide asked for at start-up) the rectangle's own size stands in.

#include "engine/Core/SceneObject.h"

namespace Keyloom::Keyboard {

inline float RectHeight(const Engine::SceneObject& rect)
{
    const float laidOut = rect.WorldRect().height;
    return laidOut > 0 ? laidOut : rect.Layout().sizeDelta.y;
}

}  // namespace Keyloom::Keyboard
