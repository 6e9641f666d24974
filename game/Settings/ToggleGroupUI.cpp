/*
 * Keeps a set of toggles to a single choice by reacting to each one's change: on clears the
 * others, and off is undone if it would leave none on.
 */
#include "game/Settings/ToggleGroupUI.h"

namespace Keyloom::Settings {

void ToggleGroupUI::OnCreated()
{
    for (const auto& handle : toggles)
        if (Engine::Toggle* toggle = handle.Get())
            _subscriptions.push_back(toggle->OnValueChanged.SubscribeScoped([this, toggle](bool on) { OnToggleChanged(toggle, on); }));
}

void ToggleGroupUI::OnToggleChanged(Engine::Toggle* changed, bool on)
{
    if (on) {
        // Switching another toggle off can lead back into this method with `on` false; the search
        // below then finds the new choice on and changes nothing.
        for (const auto& handle : toggles)
            if (Engine::Toggle* other = handle.Get(); other && other != changed)
                other->SetIsOn(false);
        return;
    }
    for (const auto& handle : toggles)
        if (Engine::Toggle* other = handle.Get(); other && other->IsOn())
            return;
    // Nothing else is on: the choice stays where it was.
    changed->SetIsOn(true, Engine::Notify::No);
}

}  // namespace Keyloom::Settings
