#pragma once
// Puts a scroll bar's handle back where it belongs when it is created: a layout group or a scroll
// view that took the handle over may have left it anywhere. Anchors, pivot and the offsets of the
// rectangle's corners from its anchors (in canvas units: the first corner is the top-left one)
// come from the settings, and the offsets fix its position as well.

#include "engine/Core/Component.h"
#include "engine/Core/Math.h"

namespace Ostrel::Utils {

class ScrollbarHandleFixer : public Engine::Component {
public:
    Engine::Vec2 anchorMin{0.8f, 0};
    Engine::Vec2 anchorMax{1, 1};
    Engine::Vec2 pivot{0.5f, 0.5f};
    Engine::Vec2 offsetMin{-10, -10};
    Engine::Vec2 offsetMax{10, 10};

    void Fix();

protected:
    void OnCreated() override { Fix(); }
};

}  // namespace Ostrel::Utils
