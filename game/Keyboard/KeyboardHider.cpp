/*
 * Animates the keyboard's vertical position and its group's opacity with separate tweens. Show and
 * Hide first bring a running tween to its recorded end and then start a new one, so _slideEnd and
 * _fadeEnd must be set whenever a tween starts. Touch handling switches at once, not at the end of
 * the fade.
 */
#include "game/Keyboard/KeyboardHider.h"

#include "engine/Core/Scene.h"
#include "game/Keyboard/RectHeight.h"

#include <cmath>

namespace Keyloom::Keyboard {

float KeyboardHider::InOutQuint(float t)
{
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    // Both halves meet at 0.5 and mirror each other: 0.25 gives 16 / 1024 = 0.015625, and 0.75
    // gives 1 - 0.5^5 / 2 = 0.984375.
    return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.f) / 2;
}

void KeyboardHider::Hide()
{
    CompleteSlide();
    CompleteFade();
    if (const Engine::SceneObject* rect = keyboardRect.Get())
        SlideTo(RectHeight(*rect), hideDuration, hideEase);
    if (Engine::PanelGroup* group = panelGroup.Get()) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    FadeTo(0);
}

bool KeyboardHider::IsShown() const
{
    const Engine::PanelGroup* group = panelGroup.Get();
    // The touch flag doubles as the shown state; without a group the answer is false.
    return group && group->interactable;
}

void KeyboardHider::Show()
{
    CompleteSlide();
    SlideTo(0, showDuration, showEase);
    CompleteFade();
    if (Engine::PanelGroup* group = panelGroup.Get()) {
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    FadeTo(1);
}

void KeyboardHider::CompleteSlide()
{
    Engine::SceneObject* rect = keyboardRect.Get();
    if (!rect)
        return;
    // A count of 0 means no slide was running, so a position set by other code since the last one
    // is kept.
    if (GetScene().Tweens().Kill(*rect) > 0 && _slideEnd)
        rect->Layout().anchoredPosition.y = *_slideEnd;
    _slideEnd.reset();
}

void KeyboardHider::CompleteFade()
{
    Engine::PanelGroup* group = panelGroup.Get();
    if (!group)
        return;
    if (GetScene().Tweens().Kill(*group) > 0 && _fadeEnd)
        group->alpha = *_fadeEnd;
    _fadeEnd.reset();
}

void KeyboardHider::SlideTo(float y, float duration, EaseCurve ease)
{
    Engine::SceneObject* rect = keyboardRect.Get();
    if (!rect)
        return;
    const float from = rect->Layout().anchoredPosition.y;
    const EaseCurve curve = ease ? ease : &InOutQuint;
    Engine::Handle<Engine::SceneObject> target(rect);
    _slideEnd = y;
    // The tween runs linearly from 0 to 1 because the curve shapes the progress itself; another
    // ease here would distort it.
    GetScene()
        .Tweens()
        .Value(*rect, 0, 1, duration,
               [target, from, y, curve](float t) {
                   if (Engine::SceneObject* moving = target.Get())
                       moving->Layout().anchoredPosition.y = from + (y - from) * curve(t);
               })
        .SetEase(Engine::Ease::Linear);
}

void KeyboardHider::FadeTo(float alpha)
{
    Engine::PanelGroup* group = panelGroup.Get();
    if (!group)
        return;
    _fadeEnd = alpha;
    GetScene().Tweens().Fade(*group, alpha, fadeDuration);
}

}  // namespace Keyloom::Keyboard
