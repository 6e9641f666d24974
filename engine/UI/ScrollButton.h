#pragma once
// A button inside a Scroller (a page of a strip, say): a press on it still drags the strip, and a
// press that became a drag does not click. Outside any scroller it is a plain button.

#include "engine/UI/Button.h"

namespace Engine {

class Scroller;

class ScrollButton : public Button {
public:
    void OnPointerDown(Vec2 position) override;
    void OnDrag(Vec2 position, Vec2 delta) override;
    void OnPointerUp(Vec2 position) override;
    void OnClick() override;

private:
    Scroller* FindScroller() const;
    bool _dragged = false;
};

}  // namespace Engine
