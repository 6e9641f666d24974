/*
 * Links the three rating buttons to the feedback manager and slides the panel in and out. The
 * buttons are connected once on creation; each enabling puts the panel in its hidden state and
 * defers the choice to show it. A click sends the rating first and then hides the panel.
 */
#include "game/Feedback/PuzzleFeedbackPanelUI.h"

#include "engine/Core/Scene.h"
#include "game/Feedback/FeedbackManager.h"

namespace Keyloom::Feedback {

void PuzzleFeedbackPanelUI::OnCreated()
{
    _panelRect = &Object();
    // Builds one click handler per button, with its rating copied in. The panel hides even when
    // there is no manager to take the rating.
    const auto rate = [this](Feedback feedback) {
        return [this, feedback] {
            if (FeedbackManager* manager = ratings.Get())
                manager->SendFeedback(feedback);
            Hide();
        };
    };
    if (Engine::Button* button = positiveButton.Get())
        _subscriptions.push_back(button->OnClicked.SubscribeScoped(rate(Feedback::Positive)));
    if (Engine::Button* button = neutralButton.Get())
        _subscriptions.push_back(button->OnClicked.SubscribeScoped(rate(Feedback::Neutral)));
    if (Engine::Button* button = negativeButton.Get())
        _subscriptions.push_back(button->OnClicked.SubscribeScoped(rate(Feedback::Negative)));
}

void PuzzleFeedbackPanelUI::OnEnabled()
{
    // Until it decides, the panel sits below its place and takes no touches.
    if (Engine::SceneObject* rect = _panelRect.Get())
        rect->Layout().anchoredPosition = {0, Height()};
    SetButtonsInteractable(false);
    _shown = false;
    // The panel may be destroyed before the deferred call runs; the handle then gives null, where
    // a captured this would dangle.
    Engine::Handle<PuzzleFeedbackPanelUI> self(this);
    GetScene().Defer([self] {
        PuzzleFeedbackPanelUI* panel = self.Get();
        // Switched off again in the meantime, the panel must not slide in.
        if (!panel || !panel->IsActiveAndEnabled())
            return;
        FeedbackManager* manager = panel->ratings.Get();
        if (manager && manager->CanSendFeedback())
            panel->Show();
    });
}

float PuzzleFeedbackPanelUI::Height() const
{
    const Engine::SceneObject* rect = _panelRect.Get();
    if (!rect)
        return 0;
    // Before the first layout the rectangle can still have no height, so the configured size
    // stands in; otherwise the hidden offset would be zero.
    const float laidOut = rect->WorldRect().height;
    return laidOut > 0 ? laidOut : rect->Layout().sizeDelta.y;
}

void PuzzleFeedbackPanelUI::SetButtonsInteractable(bool interactable)
{
    for (auto* button : {positiveButton.Get(), neutralButton.Get(), negativeButton.Get()})
        if (button)
            button->interactable = interactable;
}

void PuzzleFeedbackPanelUI::Show()
{
    Engine::SceneObject* rect = _panelRect.Get();
    if (!rect)
        return;
    _shown = true;
    // Starts from the hidden place whatever the position was: a panel 200 high slides from y 200
    // to 0.
    rect->Layout().anchoredPosition = {0, Height()};
    SetButtonsInteractable(true);
    GetScene().Tweens().Slide(*rect, {0, 0}, transitionDuration);
}

void PuzzleFeedbackPanelUI::Hide()
{
    Engine::SceneObject* rect = _panelRect.Get();
    if (!rect)
        return;
    _shown = false;
    rect->Layout().anchoredPosition = {0, 0};
    // Refuses clicks before the slide starts, so a second tap during it sends nothing.
    SetButtonsInteractable(false);
    GetScene().Tweens().Slide(*rect, {0, Height()}, transitionDuration);
}

}  // namespace Keyloom::Feedback
