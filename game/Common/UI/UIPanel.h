#pragma once
// The base of every panel of the game: the full-screen screens, the summary's new-collectible
// banner, the credits and the modal window. A panel fades its own panel group in and out and takes
// touches only while it is fully shown: it stops taking them the moment it starts to hide, and a
// Show that interrupts a Hide cancels the pending deactivation (and the other way round), because
// both first kill the group's running fade without completing it.
//
// A panel needs a PanelGroup on its own object; without one, Show and Hide only switch the
// object on and off.

#include "engine/Core/Component.h"
#include "engine/UI/PanelGroup.h"

namespace Keyloom::Common::UI {

class UIPanel : public Engine::Component {
public:
    static constexpr float DefaultDuration = 0.3f;

    virtual void Show(float duration = DefaultDuration);
    virtual void Hide(float duration = DefaultDuration);

    // Shown, or fading in; false once a Hide has begun.
    bool IsShowing() const { return _showing; }

protected:
    // Looked up on each use, so a group added after the panel still counts.
    Engine::PanelGroup* PanelGroup() const;

    // The component's creation hook runs this once; subclasses wire their buttons here.
    void OnCreated() override {}

private:
    bool _showing = false;
};

}  // namespace Keyloom::Common::UI
