/*
 * Keeps track of the control the keyboard acts on and frames it. TakeKey turns a key into Move,
 * Press or Hide; a move chooses among Candidates and ends in Land, which stores the control and
 * calls Refresh. Sync has to run before the focus is read or moved, because it settles which
 * dialog, if any, CanHold and Candidates work in. Refresh stores the result of Focused in _framed,
 * and Arrange places the eight bands from it during layout.
 */
#include "engine/UI/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Core/Scene.h"
#include "engine/Core/Services.h"
#include "engine/UI/Control.h"
#include "engine/UI/DrawOrder.h"
#include "engine/UI/FocusScope.h"
#include "engine/UI/Image.h"
#include "engine/UI/InputRouter.h"
#include "engine/UI/PanelGroup.h"

namespace Engine {
namespace {

// The frame's bands, outer then inner, each top, bottom, left, right.
constexpr std::size_t BandCount = 8;

Vec2 Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// Reading order: rows first (controls whose tops are close share a row), then left to right.
bool ReadsBefore(const Control* a, const Control* b)
{
    const Rect& ra = a->Object().WorldRect();
    const Rect& rb = b->Object().WorldRect();
    const float rowTolerance = std::min(ra.height, rb.height) / 2;
    if (std::fabs(ra.y - rb.y) > rowTolerance)
        return ra.y < rb.y;
    return ra.x < rb.x;
}

// The nearest control in a direction: distance along it, with sideways distance weighing more,
// so that "down" from a key picks the key below rather than a far one diagonally.
Control* Nearest(const std::vector<Control*>& controls, const Control& from, FocusRing::Step step)
{
    const Vec2 origin = Centre(from.Object().WorldRect());
    Control* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Control* candidate : controls) {
        if (candidate == &from)
            continue;
        const Vec2 c = Centre(candidate->Object().WorldRect());
        const float dx = c.x - origin.x;
        const float dy = c.y - origin.y;
        float along = 0;
        float across = 0;
        switch (step) {
        case FocusRing::Step::Up: along = -dy, across = dx; break;
        case FocusRing::Step::Down: along = dy, across = dx; break;
        case FocusRing::Step::Left: along = -dx, across = dy; break;
        case FocusRing::Step::Right: along = dx, across = dy; break;
        // Next and Previous have no direction; Move deals with them by index and never asks for
        // them here.
        default: return nullptr;
        }
        // Controls level with the origin or behind it are out; the margin of one unit keeps a tiny
        // difference in position from counting as a direction.
        if (along <= 1)
            continue;
        // Going down, a control 50 below and straight in line scores 50, while one 40 below and 30
        // to the side scores 40 + 60 = 100 and loses. On a tie the earlier control in the list
        // stays.
        const float score = along + 2 * std::fabs(across);
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

// An object counts as below itself, so a control on the dialog's own object belongs to the dialog.
bool IsBelow(const SceneObject& object, const SceneObject& ancestor)
{
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (o == &ancestor)
            return true;
    return false;
}

bool HasRoom(const Control& control)
{
    const Rect& r = control.Object().WorldRect();
    return r.width > 0 && r.height > 0;
}

}  // namespace

FocusRing& FocusRing::Of(Scene& scene) { return InputRouter::Of(scene).Ring(); }

FocusRing& FocusRing::MakeFor(Scene& scene)
{
    SceneObject& object = scene.CreateObject("FocusRing");
    object.SetKeepAcrossScenes(true);
    object.Layout() = RectLayout::Stretch();
    // Bands are known by child index alone: 0 to 3 are the outer frame, 4 to 7 the inner one.
    // Refresh colours them and Arrange places them by that order, so other children must not be
    // put before them.
    for (std::size_t i = 0; i < BandCount; ++i) {
        auto& band = object.CreateChild("FocusBand");
        auto& image = band.AddComponent<Image>();
        // The ring is drawn last and would otherwise be the first thing a touch reaches.
        image.raycastTarget = false;
    }
    return object.AddComponent<FocusRing>();
}

void FocusRing::Register(FocusScope& scope)
{
    // Handles of destroyed dialogs are dropped here, so the list does not grow as dialogs come and
    // go. Registering a scope twice has no effect.
    std::erase_if(_scopes, [](const Handle<FocusScope>& s) { return !s; });
    for (const auto& s : _scopes)
        if (s.Is(&scope))
            return;
    _scopes.emplace_back(&scope);
}

FocusScope* FocusRing::TopScope() const
{
    // The last open one in draw order; dialogs are few, and seldom more than one is open.
    std::vector<const SceneObject*> open;
    for (const auto& handle : _scopes)
        if (FocusScope* scope = handle.Get(); scope && scope->IsOpen())
            open.push_back(&scope->Object());
    if (open.empty())
        return nullptr;
    // With a single open dialog the walk over the scene is skipped. With several, each match
    // overwrites the one before, so the last in draw order remains.
    const SceneObject* top = open.front();
    if (open.size() > 1)
        DrawOrder::VisitObjects(GetScene(), [&](SceneObject& o, float) {
            if (std::find(open.begin(), open.end(), &o) != open.end())
                top = &o;
        });
    return top->GetComponent<FocusScope>();
}

void FocusRing::Sync()
{
    FocusScope* top = TopScope();
    // The openings count tells a dialog that closed and opened again between two calls from one
    // that stayed open. _inScope is compared as well because the handle of a destroyed dialog
    // reads as null, just like no dialog, and the outside focus would then not be restored.
    if (top == _scope.Get() && _inScope == (top != nullptr) && (!top || top->Openings() == _scopeOpenings))
        return;
    // Saved only on the step from no dialog to a dialog. When a second dialog opens over the
    // first, the focus from outside both is kept.
    if (top && !_inScope) {
        _outsideFocus = _focus;
        _outsideShown = _shown;
    } else if (!top && _inScope) {
        _focus = _outsideFocus;
        _shown = _outsideShown;
    }
    // These members must be up to date before Land, which comes back here through Refresh and
    // Focused; the nested call then finds nothing changed and returns instead of recursing.
    _scope = top;
    _inScope = top != nullptr;
    if (!top)
        return;
    _scopeOpenings = top->Openings();
    if (Control* preferred = top->defaultControl.Get(); preferred && preferred->IsActiveAndEnabled()) {
        Land(*preferred);
        return;
    }
    // Without a usable default control, a focus already inside the dialog stays; any other is
    // cleared, so the next move starts at the dialog's first or last control.
    if (Control* current = _focus.Get(); !current || !IsBelow(current->Object(), top->Object())) {
        _focus = nullptr;
        _shown = false;
    }
}

// `interactable` is left out on purpose of the tests, since an unavailable control may hold the
// focus and say why. The tests read WorldRect, so Candidates and Press update the layout before
// they get here.
bool FocusRing::CanHold(const Control& control)
{
    if (!control.focusable || !control.IsActiveAndEnabled() || !HasRoom(control) || !PanelGroup::AllowsInput(control.Object()))
        return false;
    if (FocusScope* scope = _scope.Get(); scope && _inScope)
        return IsBelow(control.Object(), scope->Object());
    return PanelGroup::AllowsHits(control.Object()) &&
           InputRouter::Of(GetScene()).ControlAt(Centre(control.Object().WorldRect())) == &control;
}

std::vector<Control*> FocusRing::Candidates()
{
    GetScene().UpdateLayout();
    std::vector<Control*> found;
    FocusScope* scope = _inScope ? _scope.Get() : nullptr;
    const std::vector<Control*> all = scope ? scope->Object().GetComponentsInChildren<Control>() : GetScene().FindComponents<Control>();
    for (Control* control : all)
        if (CanHold(*control))
            found.push_back(control);
    std::sort(found.begin(), found.end(), ReadsBefore);
    return found;
}

void FocusRing::SayUnavailable(Control& control)
{
    Services::Announce(Describe(control));
    // A handle rather than the reference, so the event is skipped if the control is gone by the
    // time it would be raised.
    Handle<Control> said(&control);
    GetScene().Guarded("a focus handler", [&] {
        if (said)
            OnUnavailableFocused.Raise(*said);
    });
}

void FocusRing::Land(Control& control)
{
    // Worked out before the members change. Landing again on a control already shown stays silent,
    // as when Next wraps round to the only control there is; landing on it after Hide speaks
    // again.
    const bool moved = !_focus.Is(&control) || !_shown;
    _focus = &control;
    _shown = true;
    Refresh();
    if (moved && !control.interactable)
        SayUnavailable(control);
}

bool FocusRing::Move(Step step)
{
    Sync();
    const std::vector<Control*> controls = Candidates();
    if (controls.empty()) {
        _focus = nullptr;
        _shown = false;
        Refresh();
        return false;
    }
    Control* current = _focus.Get();
    const auto at = std::find(controls.begin(), controls.end(), current);
    if (at == controls.end()) {
        // From nothing (or a control gone with its screen), every step starts at the beginning.
        Land(step == Step::Previous ? *controls.back() : *controls.front());
        return true;
    }
    if (!_shown) {
        Land(*current);
        return true;
    }
    const std::size_t index = static_cast<std::size_t>(at - controls.begin());
    switch (step) {
    case Step::Next: Land(*controls[(index + 1) % controls.size()]); break;
    // The size is added before the subtraction because the index is unsigned: from 0 of 5, (0 + 5
    // - 1) % 5 gives 4, the last.
    case Step::Previous: Land(*controls[(index + controls.size() - 1) % controls.size()]); break;
    default:
        if (Control* next = Nearest(controls, *current, step))
            Land(*next);
        break;
    }
    // An arrow with nothing in its direction leaves the focus in place but still counts as
    // handled, so the game does not see the key.
    return true;
}

Control* FocusRing::Focused()
{
    Sync();
    Control* control = _focus.Get();
    // A control that cannot hold the focus now is only reported as none; _focus and _shown stay,
    // so it is focused again once it can be reached.
    if (!_shown || !control || !CanHold(*control))
        return nullptr;
    return control;
}

bool FocusRing::Press()
{
    GetScene().UpdateLayout();
    Control* control = Focused();
    if (!control)
        return false;
    if (!control->interactable) {
        SayUnavailable(*control);
        return true;
    }
    InputRouter::Of(GetScene()).Press(*control);
    // The press may have opened or closed a dialog or removed the control, so the frame is worked
    // out afresh and `control` is not used again.
    Refresh();
    return true;
}

void FocusRing::Hide()
{
    Sync();
    if (_inScope)
        return;
    _shown = false;
    // Clears the frame at once, so a layout pass before the next Refresh gives the bands no size.
    _framed = nullptr;
}

bool FocusRing::TakeKey(KeyCode key)
{
    Sync();
    switch (key) {
    case KeyCode::Tab: return Move(Step::Next);
    case KeyCode::BackTab: return Move(Step::Previous);
    case KeyCode::Up: return Move(Step::Up);
    case KeyCode::Down: return Move(Step::Down);
    case KeyCode::Left: return Move(Step::Left);
    case KeyCode::Right: return Move(Step::Right);
    case KeyCode::Return:
    // With no focus showing, Press returns false and the key goes on to the game.
    case KeyCode::Space: return Press();
    case KeyCode::Escape: {
        if (!_inScope) {
            Hide();
            return false;
        }
        FocusScope* scope = _scope.Get();
        if (Control* cancel = scope ? scope->cancelControl.Get() : nullptr;
            cancel && cancel->IsActiveAndEnabled() && cancel->interactable && PanelGroup::AllowsInput(cancel->Object()))
            InputRouter::Of(GetScene()).Press(*cancel);
        Refresh();
        // Inside a dialog Escape is taken even when there is no cancel control that can be
        // pressed, so it does not reach the game behind.
        return true;
    }
    default:
        // Other keys are passed on. Inside a dialog Hide leaves the focus showing.
        Hide();
        return false;
    }
}

std::string FocusRing::Describe(const Control& control)
{
    if (control.interactable)
        return control.AccessibleLabel();
    if (!control.unavailableText.empty())
        return control.unavailableText;
    return control.AccessibleLabel() + ": not available";
}

bool FocusRing::IsBand(const Image& image)
{
    const SceneObject* parent = image.Object().Parent();
    return parent && parent->GetComponent<FocusRing>();
}

void FocusRing::OnUpdate(float)
{
    Refresh();
}

void FocusRing::Refresh()
{
    Control* focused = Focused();
    _framed = focused;
    // Last among the top-level objects, so drawn over everything. Never moved while the scene
    // walks its top-level objects: this runs from key dispatch and updates only.
    SceneObject& object = Object();
    const std::size_t last = GetScene().Roots().size() - 1;
    if (!object.Parent() && object.SiblingIndex() != last)
        object.SetSiblingIndex(last);
    // The frame fades with what holds the control (a dialog fading in), but not with the control's
    // own faintness (a switch drawn faint while out of reach is still clearly focused).
    const SceneObject* holder = focused ? focused->Object().Parent() : nullptr;
    const float alpha = !focused ? 0 : holder ? PanelGroup::EffectiveAlpha(*holder) : 1;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (auto* image = object.Child(i).GetComponent<Image>()) {
            // With nothing focused alpha is 0, which makes all the bands clear; otherwise a holder
            // at 0.5 halves the opacity set in outerColor and innerColor.
            const Color& band = i < BandCount / 2 ? outerColor : innerColor;
            image->color = {band.r, band.g, band.b, band.a * alpha};
        }
}

std::vector<Rect> FocusRing::Arrange(const Rect&, const std::vector<const SceneObject*>& children) const
{
    // Empty rectangles are the answer when there is nothing to frame. Fewer children than bands
    // also ends here, as the copies below write eight entries.
    std::vector<Rect> rects(children.size(), Rect{0, 0, 0, 0});
    const Control* focused = _framed.Get();
    if (!focused || !focused->Object().IsActiveInHierarchy() || rects.size() < BandCount)
        return rects;
    const Rect& r = focused->Object().WorldRect();
    const float b = bandWidth;
    // For a control at (100, 100) sized 80 by 40 and a width of 6, a gap of 6 gives a frame at
    // (88, 88) sized 104 by 64, and a gap of 0 one at (94, 94) sized 92 by 52, which fits exactly
    // inside it. The side bands are shortened by 2 * b so that corners are not drawn twice, which
    // would show in a half-clear colour.
    const auto bands = [&](float gap) {
        const float x = r.x - gap - b;
        const float y = r.y - gap - b;
        const float w = r.width + 2 * (gap + b);
        const float h = r.height + 2 * (gap + b);
        return std::vector<Rect>{{x, y, w, b}, {x, y + h - b, w, b}, {x, y + b, b, h - 2 * b}, {x + w - b, y + b, b, h - 2 * b}};
    };
    const std::vector<Rect> outer = bands(b);
    const std::vector<Rect> inner = bands(0);
    std::copy(outer.begin(), outer.end(), rects.begin());
    std::copy(inner.begin(), inner.end(), rects.begin() + 4);
    return rects;
}

}  // namespace Engine
