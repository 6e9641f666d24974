/*
 * Shows a message at full opacity and leaves its disappearance to a delayed fade tween, so nothing
 * here counts time. Placement is separate from showing: PlaceOver moves the banner and remembers
 * the shift, and OnUpdate repeats the move when the canvas size changes. OnCreated has to run
 * before Show, which reaches the alpha only through the panel group stored there.
 */
#include "game/Terminal/TerminalPopup.h"

#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"
#include "game/ScreenReader/Announcements.h"

#include <string>

namespace Keyloom::Terminal {

void TerminalPopup::OnCreated()
{
    Engine::PanelGroup* group = Object().GetComponent<Engine::PanelGroup>();
    if (!group)
        group = &Object().AddComponent<Engine::PanelGroup>();
    group->alpha = 0;
    _panelGroup = group;
}

float TerminalPopup::Alpha() const
{
    const Engine::PanelGroup* group = _panelGroup.Get();
    return group ? group->alpha : 0.f;
}

void TerminalPopup::SetColor(Engine::Color color)
{
    if (Engine::Label* title = titleText.Get())
        title->color = Engine::Color{0, 0, 0, 1};
    if (Engine::Image* band = titleBackground.Get())
        band->color = color;
    if (Engine::Label* body = bodyText.Get())
        body->color = color;
    if (Engine::Image* border = frame.Get())
        border->color = color;
    for (const auto& side : frameSides)
        if (Engine::Image* piece = side.Get())
            piece->color = color;
}

void TerminalPopup::ShowEnd(std::string_view body, Engine::Color color)
{
    PlaceOver(endPlace.Get());
    Show("ACCESS", body, color);
}

void TerminalPopup::OnUpdate(float)
{
    if (_place && GetScene().CanvasSize() != _placedCanvas)
        PlaceOver(_place.Get());
}

// Takes back the previous shift first, so repeated calls start from the banner's own place instead
// of adding up.
void TerminalPopup::PlaceOver(Engine::SceneObject* place)
{
    Engine::Vec2& at = Object().Layout().anchoredPosition;
    // Since the last move the layout may have put the banner back at its own place (a new canvas).
    if (at == _placedAt)
        at = {at.x - _shift.x, at.y - _shift.y};
    _shift = {};
    _place = place;
    _placedCanvas = GetScene().CanvasSize();
    _placedAt = at;
    // With no active place the banner stays where the undo above left it.
    if (!place || !place->IsActiveInHierarchy())
        return;
    // The rectangles must reflect the position just restored, or the shift would be measured from
    // the old one.
    GetScene().UpdateLayout();
    const Engine::Rect& from = Object().WorldRect();
    const Engine::Rect& to = place->WorldRect();
    if (!(to.width > 0 && to.height > 0))
        return;
    // Centre to centre: a banner at x 50, width 100, and a place at x 100, width 200, give 200 -
    // 100 = 100.
    _shift = {(to.x + to.width / 2) - (from.x + from.width / 2), (to.y + to.height / 2) - (from.y + from.height / 2)};
    at = {at.x + _shift.x, at.y + _shift.y};
    _placedAt = at;
}

void TerminalPopup::Show(std::string_view title, std::string_view body, Engine::Color color)
{
    if (Engine::Label* label = titleText.Get())
        label->text = std::string(title);
    if (Engine::Label* label = bodyText.Get())
        label->text = std::string(body);
    SetColor(color);

    Engine::PanelGroup* group = _panelGroup.Get();
    if (!group)
        return;  // not created yet, or its group is gone: there is nothing to show the banner with
    group->alpha = 1;
    ScreenReader::Announcements::Say(ScreenReader::Announcements::Banner(title, body));
    Engine::TweenManager& tweens = GetScene().Tweens();
    // A fade still running from an earlier banner would pull the new one's alpha down early.
    tweens.Kill(*group);
    tweens.Fade(*group, 0, fadeOutDuration).SetDelay(fadeOutDelay);
}

}  // namespace Keyloom::Terminal
