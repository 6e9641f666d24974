/*
 * Flips the stored hard-mode switch on a tap and redraws the row from the stored value, when the
 * row is enabled and after each successful flip.
 */
#include "game/Settings/HardModeToggleUI.h"

#include "game/Common/UI/IScreenNavigator.h"
#include "game/Settings/HardModeSetting.h"
#include "game/Session/GameSession.h"

namespace Keyloom::Settings {

void HardModeToggleUI::OnCreated()
{
    if (Engine::Button* target = button.Get())
        target->OnClicked.Subscribe([this] { Flip(); });
}

void HardModeToggleUI::Flip()
{
    const Session::GameSession* game = session.Get();
    // A running puzzle whose status is no longer InProgress does not block the switch.
    if (game && game->Running() && game->Running()->Status() == Puzzle::PuzzleStatus::InProgress) {
        // Without a navigator the tap is still refused, only without the dialog.
        if (Common::UI::IScreenNavigator* navigator = screens.Get())
            navigator->Tell(MidGameMessage, "HARD MODE");
        return;
    }
    HardModeSetting::HardModePref.Value(!HardModeSetting::HardModePref.Value());
    Show();
}

void HardModeToggleUI::Show()
{
    const bool on = HardModeSetting::HardModePref.Value();
    if (Engine::Label* label = valueText.Get())
        label->text = on ? "[X] ON" : "[ ] OFF";
    if (Engine::Button* target = button.Get())
        target->pressed = on;
}

}  // namespace Keyloom::Settings
