/*
 * Attach copies the object's present rectangle into a new slot, then overwrites that rectangle
 * through Apply, which picks either the designer's rectangle or the copy.
 */
#include "utils/Runtime/Components/ScreenLayoutSlot.h"

#include "engine/Core/Scene.h"

namespace Ostrel::Utils {

ScreenLayoutSlot& ScreenLayoutSlot::Attach(Engine::SceneObject& object, std::string key, std::shared_ptr<const ScreenLayout> layout)
{
    auto& slot = object.AddComponent<ScreenLayoutSlot>(std::move(key), std::move(layout), object.Layout());
    slot.Apply(OrientationOf(object.GetScene().CanvasSize()));
    return slot;
}

void ScreenLayoutSlot::Apply(ScreenOrientation orientation)
{
    // A missing layout and a key it lacks both end at the built-in rectangle, so a designer
    // rectangle from the previous orientation does not linger.
    const Engine::RectLayout* designed = _layout ? _layout->Find(_key, orientation) : nullptr;
    const Engine::RectLayout& rect = designed ? *designed : _builtIn;
    Engine::RectLayout& own = Object().Layout();
    own.anchorMin = rect.anchorMin;
    own.anchorMax = rect.anchorMax;
    own.pivot = rect.pivot;
    own.anchoredPosition = rect.anchoredPosition;
    own.sizeDelta = rect.sizeDelta;
}

}  // namespace Ostrel::Utils
