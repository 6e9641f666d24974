/*
 * Opens the help and abort dialogs on a click, and rewrites the daily's name from the running
 * puzzle on every update, so the label needs no notice of a game starting or ending.
 */
#include "game/Shell/GamePanelUI.h"

#include "game/Daily/DailyArchive.h"
#include "game/Daily/DailyCalendar.h"
#include "game/Daily/DailyManager.h"
#include "game/Modal/ModalWindowManager.h"
#include "game/Session/GameSession.h"

namespace Keyloom::Shell {

void GamePanelUI::OnCreated()
{
    if (Engine::Button* button = helpButton.Get())
        _subscriptions.push_back(button->OnClicked.SubscribeScoped([this] {
            if (Modal::ModalWindowManager* modals = dialogs.Get())
                modals->ShowHelp();
        }));
    if (Engine::Button* button = escapeButton.Get())
        _subscriptions.push_back(button->OnClicked.SubscribeScoped([this] {
            if (Modal::ModalWindowManager* modals = dialogs.Get())
                modals->ShowAbortDialog();
        }));
}

void GamePanelUI::OnUpdate(float)
{
    Engine::Label* label = dailyText.Get();
    if (!label)
        return;
    const Session::GameSession* games = session.Get();
    const Daily::DailyManager* days = daily.Get();
    const Puzzle::Puzzle* running = games ? games->Running() : nullptr;
    // The daily manager is asked first and the archive only when it gives no day; without a
    // running puzzle neither is asked.
    std::optional<std::int32_t> day = running && days ? days->DailyDayOf(*running) : std::nullopt;
    if (!day && running && archive)
        day = archive->ArchiveDayOf(*running);
    // An empty day clears the name left by an earlier daily.
    label->text = day ? Daily::DailyCalendar::DailyName(*day) : std::string();
}

}  // namespace Keyloom::Shell
