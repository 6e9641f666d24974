#pragma once
// One bar of the guess distribution: the number of tries, a bar as long as its share of the
// largest count, and the count on the bar. The last won game's bar is drawn solid, the others
// faint, each with its count in the colour that reads on it. A vertical bar (the summary's small
// distribution) grows up from the bottom of its area instead of rightwards.

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/Label.h"

#include <cstdint>

namespace Keyloom::Statistics {

class StatsBarUI : public Engine::Component {
public:
    // The shortest bar, as a share of the full length, so a count of 0 still has room.
    static constexpr float minimumLength = 0.08f;

    // Scene settings.
    bool vertical = false;
    Engine::Handle<Engine::Label> triesText;
    Engine::Handle<Engine::SceneObject> bar;  // stretched to its share of the row's bar area
    Engine::Handle<Engine::SceneObject> normalLook;
    Engine::Handle<Engine::SceneObject> highlightLook;
    Engine::Handle<Engine::Label> normalCount;
    Engine::Handle<Engine::Label> highlightCount;

    // `largest` is the largest count of the distribution (0 when there are none).
    void Set(std::int32_t tries, std::int32_t count, std::int32_t largest, bool highlighted);

    bool IsHighlighted() const { return _highlighted; }
    float Length() const { return _length; }

private:
    bool _highlighted = false;
    float _length = 0;
};

}  // namespace Keyloom::Statistics
