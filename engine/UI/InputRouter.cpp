/*
 * Resolves points to controls and turns each pointer's down, move and up into handler calls.
 * ControlAt finds what lies under a point, HitTest filters that by whether it takes input, and
 * IsReachable, Tap and the touch path build on HitTest. Hit tests read rectangles as they stand,
 * so Tap, ReachableControls and touch down and up run UpdateLayout first; direct callers of
 * HitTest or IsReachable must see to that themselves. Between events, `_pressed` and `_lastTouch`
 * carry the pressed control and last position, keyed by pointer.
 */
#include "engine/UI/InputRouter.h"

#include <algorithm>
#include <memory>

#include "engine/Core/Scene.h"
#include "engine/UI/Control.h"
#include "engine/UI/DrawOrder.h"
#include "engine/UI/FocusRing.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/PanelGroup.h"

namespace Engine {
InputRouter& InputRouter::Of(Scene& scene)
{
    if (auto* router = dynamic_cast<InputRouter*>(scene.Touches()))
        return *router;
    auto router = std::make_unique<InputRouter>(scene);
    // Taken before the move, which leaves `router` null.
    InputRouter& installed = *router;
    scene.SetTouches(std::move(router));
    return installed;
}

Control* InputRouter::ControlAt(Vec2 p) const
{
    // The top-most hit object is the last one in draw order.
    SceneObject* top = nullptr;
    DrawOrder::VisitObjects(_scene, [&](SceneObject& o, float) {
        if (!o.WorldRect().Contains(p) || !PanelGroup::AllowsHits(o))
            return;
        bool catches = false;
        for (auto& c : o.Components()) {
            if (!c->IsActiveAndEnabled())
                continue;
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget)
                catches = true;
            if (dynamic_cast<Control*>(c.get()))
                catches = true;
        }
        // Later objects overwrite earlier ones, so the last catcher visited wins.
        if (catches)
            top = &o;
    });
    // Only ancestors of the top object are tried: a catching graphic with no enabled control at or
    // above it yields null, even with a control drawn beneath.
    for (SceneObject* o = top; o; o = o->Parent()) {
        if (auto* control = o->GetComponent<Control>(); control && control->IsActiveAndEnabled())
            return control;
    }
    return nullptr;
}

Control* InputRouter::HitTest(Vec2 p) const
{
    Control* control = ControlAt(p);
    // A control that refuses input still hides those under it, since the search does not go on
    // past it.
    return control && control->interactable && PanelGroup::AllowsInput(control->Object()) ? control : nullptr;
}

bool InputRouter::IsReachable(const Control& control) const
{
    if (!control.IsActiveAndEnabled() || !control.interactable)
        return false;
    const SceneObject& o = control.Object();
    if (!PanelGroup::AllowsInput(o) || !PanelGroup::AllowsHits(o))
        return false;
    const Rect& r = o.WorldRect();
    if (r.width <= 0 || r.height <= 0)
        return false;
    // Only the centre counts: a rectangle at (10, 20) sized 40 by 10 is probed at (30, 25), so a
    // control covered just there is unreachable though its edges show.
    return HitTest({r.x + r.width / 2, r.y + r.height / 2}) == &control;
}

std::vector<Control*> InputRouter::ReachableControls()
{
    _scene.UpdateLayout();
    std::vector<Control*> reachable;
    for (auto* control : _scene.FindComponents<Control>())
        if (IsReachable(*control))
            reachable.push_back(control);
    return reachable;
}

bool InputRouter::Tap(SceneObject& object)
{
    _scene.UpdateLayout();
    auto* control = object.GetComponent<Control>();
    if (!control || !IsReachable(*control))
        return false;
    Press(*control);
    return true;
}

void InputRouter::Press(Control& control)
{
    const Rect& r = control.Object().WorldRect();
    const Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    // A handler may destroy the control, so the handle is tested again before each later call.
    Handle<Control> handle(&control);
    _scene.Guarded("a touch handler", [&] {
        handle->OnPointerDown(centre);
        if (handle)
            handle->OnPointerUp(centre);
        if (handle)
            handle->OnClick();
    });
}

FocusRing& InputRouter::Ring()
{
    if (FocusRing* ring = _ring.Get())
        return *ring;
    FocusRing& made = FocusRing::MakeFor(_scene);
    _ring = &made;
    return made;
}

bool InputRouter::DispatchKey(KeyCode key) { return Ring().TakeKey(key); }

void InputRouter::DispatchTouch(const InputEvent& event)
{
    switch (event.kind) {
    case InputEvent::Kind::TouchDown: {
        // Reads `_ring` directly, as Ring() would create a ring merely to hide it.
        if (FocusRing* ring = _ring.Get())
            ring->Hide();
        _scene.UpdateLayout();
        Control* target = HitTest(event.position);
        // Drops entries left by a press that never saw its up, keeping one per pointer.
        std::erase_if(_pressed, [&](const auto& p) { return p.first == event.pointer; });
        std::erase_if(_lastTouch, [&](const auto& p) { return p.first == event.pointer; });
        _lastTouch.emplace_back(event.pointer, event.position);
        if (target) {
            _pressed.emplace_back(event.pointer, Handle<Control>(target));
            Handle<Control> handle(target);
            _scene.Guarded("a touch handler", [&] { handle->OnPointerDown(event.position); });
        }
        break;
    }
    case InputEvent::Kind::TouchMove: {
        for (auto& [pointer, last] : _lastTouch) {
            if (pointer != event.pointer)
                continue;
            // From (100, 50) to (110, 45) the delta is (10, -5). The last position moves on even
            // when no control is pressed.
            const Vec2 delta = event.position - last;
            last = event.position;
            for (auto& [p, handle] : _pressed)
                if (p == event.pointer && handle) {
                    // Copied because `handle` refers into `_pressed`, which a handler that
                    // dispatches touches could change.
                    Handle<Control> target = handle;
                    _scene.Guarded("a drag handler", [&] { target->OnDrag(event.position, delta); });
                    break;
                }
        }
        break;
    }
    case InputEvent::Kind::TouchUp: {
        Handle<Control> pressed;
        for (auto& [p, handle] : _pressed)
            if (p == event.pointer)
                pressed = handle;
        // Forgotten before the handlers run, so the press is over even if one throws.
        std::erase_if(_pressed, [&](const auto& p) { return p.first == event.pointer; });
        std::erase_if(_lastTouch, [&](const auto& p) { return p.first == event.pointer; });
        if (!pressed)
            break;
        _scene.UpdateLayout();
        // Decided before OnPointerUp, whose effects therefore cannot change whether this counts as
        // a click, short of destroying the control.
        const bool click = HitTest(event.position) == pressed.Get();
        _scene.Guarded("a touch handler", [&] {
            pressed->OnPointerUp(event.position);
            if (click && pressed)
                pressed->OnClick();
        });
        break;
    }
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp:
        break;
    }
}

}  // namespace Engine
