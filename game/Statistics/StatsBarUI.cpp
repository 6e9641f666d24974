/*
 * Turns one count into a bar length and writes it, with its texts and look, to whichever scene
 * parts are set.
 */
#include "game/Statistics/StatsBarUI.h"

#include <string>

namespace Keyloom::Statistics {

void StatsBarUI::Set(std::int32_t tries, std::int32_t count, std::int32_t largest, bool highlighted)
{
    _highlighted = highlighted;
    // A largest of 0 would divide by zero, so it gives share 0.
    const float share = largest > 0 && count > 0 ? static_cast<float>(count) / static_cast<float>(largest) : 0.f;
    // Count 3 of largest 4 gives 0.08 + 0.92 * 0.75 = 0.77.
    _length = minimumLength + (1 - minimumLength) * share;
    if (Engine::Label* label = triesText.Get())
        label->text = std::to_string(tries);
    if (Engine::SceneObject* object = bar.Get()) {
        // A vertical bar moves its minimum y instead: length 0.77 puts it at 0.23.
        if (vertical)
            object->Layout().anchorMin.y = 1 - _length;
        else
            object->Layout().anchorMax.x = _length;
    }
    const std::string countText = std::to_string(count);
    if (Engine::Label* label = normalCount.Get())
        label->text = countText;
    if (Engine::Label* label = highlightCount.Get())
        label->text = countText;
    if (Engine::SceneObject* look = normalLook.Get())
        look->SetActive(!highlighted);
    if (Engine::SceneObject* look = highlightLook.Get())
        look->SetActive(highlighted);
}

}  // namespace Keyloom::Statistics
