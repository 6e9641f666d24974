#pragma once
// One row of on-screen keys laid out across whatever width the keyboard has: a key `widths[i]`
// units wide takes that many letter keys' width and the spaces between them, and the unit is the
// one at which the widest row of the keyboard (`widestRow` units) fills the row. Rows of fewer
// units are centred as `childAlignment` says. A portrait phone and a landscape half-screen keep
// the same key shapes relative to each other, with no fixed canvas width anywhere.

#include <vector>

#include "engine/UI/LayoutGroup.h"

namespace Keyloom::Keyboard {

class KeyboardRowLayout : public Engine::LayoutGroup {
public:
    // Scene settings.
    std::vector<float> widths;  // per child in order; a child beyond the list is one unit wide
    float widestRow = 10;       // at least 1
    float spacing = 0;

    std::vector<Engine::Rect> Arrange(const Engine::Rect& own, const std::vector<const Engine::SceneObject*>& children) const override;
};

}  // namespace Keyloom::Keyboard
