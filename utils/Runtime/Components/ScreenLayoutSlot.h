#pragma once
// Gives its object the rectangle that a designer layout (Layout/ScreenLayout.h) holds under `key`
// for the canvas's orientation, and keeps the rectangle the code built it with for a key the
// layout lacks. Objects that animate their own rectangle (slides, scrolling cells) never carry a
// slot: their parents do, so a switch of layout never undoes a running slide.

#include <memory>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/SceneObject.h"
#include "utils/Runtime/Layout/ScreenLayout.h"

namespace Ostrel::Utils {

class ScreenLayoutSlot : public Engine::Component {
public:
    ScreenLayoutSlot(std::string key, std::shared_ptr<const ScreenLayout> layout, const Engine::RectLayout& builtIn)
        : _key(std::move(key)), _layout(std::move(layout)), _builtIn(builtIn)
    {
    }

    // Adds a slot to `object`, remembering its present rectangle as the built-in one, and applies
    // the layout for the scene's canvas at once.
    static ScreenLayoutSlot& Attach(Engine::SceneObject& object, std::string key, std::shared_ptr<const ScreenLayout> layout);

    const std::string& Key() const { return _key; }
    // Sets the object's anchors, pivot, position and size for `orientation`; its drawing rotation
    // and scale stay.
    void Apply(ScreenOrientation orientation);

private:
    std::string _key;
    std::shared_ptr<const ScreenLayout> _layout;
    Engine::RectLayout _builtIn;
};

}  // namespace Ostrel::Utils
