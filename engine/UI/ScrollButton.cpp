/*
 * Hands a press, its moves and its release to the Scroller found above the button, and on release
 * keeps whether the press was a drag, so the click that follows can be dropped.
 */
#include "engine/UI/ScrollButton.h"

#include "engine/Core/SceneObject.h"
#include "engine/UI/Scroller.h"

namespace Engine {

Scroller* ScrollButton::FindScroller() const
{
    const SceneObject* parent = Object().Parent();
    return parent ? parent->GetComponentInParent<Scroller>() : nullptr;
}

void ScrollButton::OnPointerDown(Vec2 position)
{
    _dragged = false;
    if (Scroller* scroller = FindScroller())
        scroller->BeginDrag(position);
}

void ScrollButton::OnDrag(Vec2, Vec2 delta)
{
    if (Scroller* scroller = FindScroller())
        scroller->Drag(delta);
}

void ScrollButton::OnPointerUp(Vec2)
{
    if (Scroller* scroller = FindScroller()) {
        _dragged = scroller->PressWasDrag();
        scroller->EndDrag();
    }
}

// OnPointerUp must run first, since it sets _dragged.
void ScrollButton::OnClick()
{
    if (_dragged)
        return;
    Button::OnClick();
}

}  // namespace Engine
