/*
 * Opens the help and abort dialogs from the game screen's buttons and keeps the daily's name
 * current. The label is worked out anew on each update from the session's running puzzle, so no
 * start or end of a game has to be reported to this panel.
 */
#include "game/Common/UI/GamePanelUI.h"

#include "game/Common/Game.h"
#include "game/Common/UI/UIManager.h"
#include "game/Daily/DailyManager.h"
#include "game/Modal/ModalWindowManager.h"
#include "game/Session/GameSession.h"

#include <fmt/format.h>

namespace Keyloom::Common::UI {

void GamePanelUI::OnCreated()
{
    if (Engine::Button* button = helpButton.Get())
        _subscriptions.push_back(button->OnClicked.SubscribeScoped([] {
            // The managers are looked up at the click, not at creation, so this panel does not
            // depend on being created after them.
            if (auto* ui = Game::UI(); ui && ui->Modals())
                ui->Modals()->ShowHelp();
        }));
    if (Engine::Button* button = escapeButton.Get())
        _subscriptions.push_back(button->OnClicked.SubscribeScoped([] {
            if (auto* ui = Game::UI(); ui && ui->Modals())
                ui->Modals()->ShowAbortDialog();
        }));
}

std::string GamePanelUI::DailyName(std::int32_t day) { return fmt::format("DAILY #{}", day); }

void GamePanelUI::OnUpdate(float)
{
    Engine::Label* label = dailyText.Get();
    if (!label)
        return;
    const Session::GameSession* games = session.Get();
    const Daily::DailyManager* days = daily.Get();
    const Puzzle::Puzzle* running = games ? games->Running() : nullptr;
    const auto day = running && days ? days->DailyDayOf(*running) : std::nullopt;
    // Writing an empty string clears the name once the running puzzle is no longer a daily, or no
    // game runs.
    label->text = day ? DailyName(*day) : std::string();
}

}  // namespace Keyloom::Common::UI
