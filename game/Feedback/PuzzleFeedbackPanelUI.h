#pragma once
// The sliding panel with the three ratings. It decides whether to show when it becomes enabled:
// only with a game waiting for a rating. It slides in from just below its place (canvas y grows
// downward, so below is +height) and slides back after any rating, with its buttons refusing
// touches from the moment it starts to go, so one showing sends at most one rating.
//
// The decision waits for the next frame after the panel became enabled: after a lost
// game the summary (and with it this panel) opens before the game-ended event is raised, and
// deciding at once would offer, and send, a rating for an older game instead of the one on screen.

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/Button.h"

namespace Keyloom::Feedback {

class FeedbackManager;

class PuzzleFeedbackPanelUI : public Engine::Component {
public:
    // Scene settings.
    float transitionDuration = 0.3f;
    Engine::Handle<Engine::Button> positiveButton;
    Engine::Handle<Engine::Button> neutralButton;
    Engine::Handle<Engine::Button> negativeButton;
    // What takes the rating.
    Engine::Handle<FeedbackManager> ratings;

    void Show();
    void Hide();
    bool IsShown() const { return _shown; }

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    void SetButtonsInteractable(bool interactable);
    float Height() const;

    Engine::Handle<Engine::SceneObject> _panelRect;
    std::vector<Engine::Subscription> _subscriptions;
    bool _shown = false;
};

}  // namespace Keyloom::Feedback
