#pragma once
// Slides and fades the on-screen keyboard in when the game screen opens and out when the menu
// opens. `keyboardRect` must be anchored so that a vertical anchored position of 0 is its shown
// place; hidden is one height further down (canvas y grows downward, so hidden is +height).
//
// Show or Hide first completes any running slide or fade of the keyboard at once, jumping it to
// where that animation was heading, then animates from there: a Show right after a Hide makes the
// keyboard jump to its hidden, transparent state and slide and fade back in. Hide stops the
// keyboard from taking touches from the moment it is called; Show gives them back at once.
// Everything runs on the scaled game clock.

#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/PanelGroup.h"

#include <optional>

namespace Keyloom::Keyboard {

class KeyboardHider : public Engine::Component {
public:
    // An easing curve: eased progress for a linear progress in 0..1.
    using EaseCurve = float (*)(float);

    // The quintic ease-in-out curve.
    static float InOutQuint(float t);

    // Scene settings.
    Engine::Handle<Engine::PanelGroup> panelGroup;
    float fadeDuration = 0.3f;
    Engine::Handle<Engine::SceneObject> keyboardRect;
    float hideDuration = 0.3f;
    EaseCurve hideEase = &InOutQuint;
    float showDuration = 0.3f;
    EaseCurve showEase = &InOutQuint;

    void Show();
    void Hide();
    // Whether the last call was Show (the keyboard is in, or sliding in).
    bool IsShown() const;

private:
    void CompleteSlide();
    void CompleteFade();
    void SlideTo(float y, float duration, EaseCurve ease);
    void FadeTo(float alpha);

    std::optional<float> _slideEnd;
    std::optional<float> _fadeEnd;
};

}  // namespace Keyloom::Keyboard
